/*
 * Assembles the room's parts and ties them to the stages of a visit. create makes the parts and
 * stacks their pictures, willShow adds the sparkle stars, didShow attaches the touch and MIDI
 * listeners, and willHide takes the MIDI listener off again and stops the audio. The listen calls
 * work on objects the build calls made, so create has to come before didShow.
 */
#include "scenes/purrbox/purrbox_scene.h"

#include <string>

#include "common/context.h"
#include "engine/core/engine.h"
#include "scenes/purrbox/room_sounds.h"

namespace tobbelkin {

void registerPurrboxScene(Context& ctx) {
  ctx.engine.scenes.registerScene("purrbox",
                                  [&ctx] { return std::make_shared<purrbox::PurrboxScene>(ctx); });
}

namespace purrbox {

void PurrboxScene::create() {
  ctx_.common.cargando(true);
  loadRoomSounds(ctx_);
  ctx_.engine.backgroundColor = engine::Color::rgb(62, 40, 40);
  // The order is fixed by the constructors, which take references to parts made above them: using
  // *choir_ or *props_ any earlier would dereference a null pointer.
  room_ = std::make_unique<Room>(ctx_, *this);
  choir_ = std::make_unique<Choir>(*room_);
  light_ = std::make_unique<RoomLight>(*room_, *choir_);
  props_ = std::make_unique<Props>(*room_, *light_);
  mouse_ = std::make_unique<MouseTrip>(*room_);
  things_ = std::make_unique<RoomThings>(*room_, *props_, *light_);
  buildRoom();
  choir_->buildBar();
}

// Back to front; the foreground frames the room and takes no touches: the things each
// picture draws take them on hot spots just in front of it. The effects come last.
void PurrboxScene::buildRoom() {
  layer(4);
  layer(3);
  props_->buildVase();
  light_->buildLampLight();
  choir_->buildCat(0);
  layer(2);
  choir_->buildCat(1);
  props_->buildBallTvGlowPhone();
  mouse_->build();
  props_->buildGlassBoxClockHands();
  light_->buildSpots();
  props_->buildFlowerTvPictureScratch();
  light_->buildOwl();
  props_->buildWoolClockPots();
  for (int cat = 2; cat < 8; ++cat) choir_->buildCat(cat);
  props_->buildChair();
  layer(1);
  // buildSparkleStars dereferences this group in willShow, so it has to exist by then; made after
  // layer(1), it lies over the foreground.
  room_->effects = ctx_.engine.display.newGroup(*ctx_.items_group);
  light_->buildNightSky();
}

// asset-paths: assets/img/purrbox_{1..4}.png
void PurrboxScene::layer(int number) {
  const std::string path = "assets/img/purrbox_" + std::to_string(number) + ".png";
  auto image = ctx_.engine.display.newImage(*ctx_.items_group, path, kB.x, kB.y);
  image->xScale = image->yScale = kRoomScale;
  things_->build(number);
}

void PurrboxScene::willShow() {
  ctx_.common.cargando(false);
  ctx_.common.setClickListening(false);
  props_->buildSparkleStars();
}

void PurrboxScene::didShow() {
  ctx_.common.interfaz2();
  choir_->listen();
  props_->listen();
  light_->listen();
  mouse_->listen();
  things_->listen();
  ctx_.engine.services.audio.resumeAll();
  choir_->chooseByChance();
  // Dropping the earlier id first keeps a second didShow from leaving two listeners that would
  // both pass a note to the choir.
  ctx_.engine.input.removeListener(midiListener_);
  midiListener_ = ctx_.engine.input.addMidiListener(
      [this](const engine::MidiNote& note) { return choir_->midiNote(note); });
}

void PurrboxScene::willHide() {
  ctx_.engine.input.removeListener(midiListener_);
  ctx_.common.restart();
  ctx_.common.setClickListening(true);
  ctx_.engine.services.audio.stopAll();
}

}  // namespace purrbox
}  // namespace tobbelkin
