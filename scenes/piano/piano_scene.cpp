/*
 * Builds the piano scene and carries it through to clean-up. create makes the shared state, the
 * stage, staff and keyboard, and then either the guided part or the octave button and tune
 * recorder, depending on the mode. Played keys come back through onKeyPlayed to the staff and to
 * whichever of those parts exists, while a MIDI key enters through onMidi and goes to the
 * keyboard. The MIDI listener lives from didShow to willHide, and the scene's own two layers go in
 * didHide.
 */
#include "scenes/piano/piano_scene.h"

#include "common/context.h"
#include "common/parent_area.h"
#include "engine/core/engine.h"
#include "scenes/piano/midi_keys.h"

namespace tobbelkin {

void registerPianoScene(Context& ctx) {
  ctx.engine.scenes.registerScene("piano",
                                  [&ctx] { return std::make_shared<piano::PianoScene>(ctx); });
}

namespace piano {
namespace {

constexpr double kButtonScale = 0.3;

}  // namespace

PianoScene::PianoScene(Context& ctx) : ctx_(ctx) {}

void PianoScene::create() {
  // Entering: several fingers at once, fresh layers and state.
  ctx_.engine.input.setMultitouch(true);
  // Comes first, since the parts below are built with a reference to it; the guided part and the
  // recorder also take the keyboard and stage, so they come after those.
  shared_ = std::make_unique<PianoShared>(ctx_, *this);
  shared_->penta_group = ctx_.engine.display.newGroup(ctx_.engine.stage());
  shared_->libro_group = ctx_.engine.display.newGroup(ctx_.engine.stage());
  // Baby mode counts in guided learning alone: with the parents' setting on, free play still gets
  // false here and keeps its sound button.
  shared_->baby = shared_->guiado && parentSettings(ctx_).babyMode;
  shared_->shapes = parentSettings(ctx_).noteShapes;
  shared_->penta_group->name = "penta_group";
  shared_->libro_group->name = "libro_group";

  ctx_.engine.backgroundColor = engine::Color::rgb(171, 225, 251);
  stage_ = std::make_unique<Stage>(*shared_);
  staff_ = std::make_unique<Staff>(*shared_);
  stage_->build();
  keyboard_ =
      std::make_unique<Keyboard>(*shared_, [this](const std::string& p) { onKeyPlayed(p); });
  keyboard_->build();
  if (shared_->guiado) {
    guided_ = std::make_unique<Guided>(*shared_, *keyboard_, *stage_);
    guided_->buildLabels();
    if (shared_->baby) guided_->enterBabyMode();
  }
  ctx_.interfaz_group->toFront();
  ctx_.common.cargando(true);
  stage_->buildBird();
  // A baby gets the keys and the song: no sound button, no exit (leaving asks the gate).
  if (!shared_->baby) buildSoundButton();
  ctx_.common.setExitThroughGate(shared_->baby);
  if (shared_->guiado) {
    guided_->buildButtons(stage_->wallY());
  } else {
    buildOctaveButton();
    tunes_ = std::make_unique<TuneRecorder>(*shared_, *keyboard_, *stage_);
    tunes_->build(stage_->wallY() - 105);
    stage_->startBirdTimer();
  }
  stage_->buildHornMushroom();
}

void PianoScene::willShow() {
  ctx_.common.setClickListening(false);
  ctx_.common.cargando(false);
  staff_->draw();
  if (guided_) {
    guided_->buildSongBar();
    shared_->libro_group->toFront();
  }
}

void PianoScene::didShow() {
  // In baby mode buildSoundButton has not run, so the two images are null and must not be touched.
  if (!shared_->baby) {
    auto exit = ctx_.common.interfaz2();
    // The sound button stands 6 right of the exit button, 105 above the wall's centre.
    const double x = exit ? exit->x + 6 : shared_->area.left + 51;
    for (engine::Image* image : {catButton_.get(), pianoButton_.get()}) {
      image->x = x;
      image->y = stage_->wallY() - 105;
    }
  }
  // Like every mode scene: sound goes on once shown, and stops when the scene is left.
  ctx_.engine.services.audio.resumeAll();
  stage_->start();
  if (guided_) guided_->appeared();
  // Takes off an earlier listener first, so a second didShow cannot leave two that each play the
  // same MIDI key.
  ctx_.engine.input.removeListener(midiListener_);
  midiListener_ = ctx_.engine.input.addMidiListener([this](const engine::MidiNote& n) { return onMidi(n); });
}

void PianoScene::willHide() {
  ctx_.common.setExitThroughGate(false);
  if (tunes_) tunes_->leave();  // keeps a recording that was running
  ctx_.engine.input.removeListener(midiListener_);
  // With the listener gone no release will arrive for keys still held, so their entries are
  // dropped.
  midiHeld_.clear();
  ctx_.common.restart();
  ctx_.common.setClickListening(true);
  ctx_.engine.services.audio.stopAll();
}

// These two layers were made straight on the stage, so the scene takes them down itself.
void PianoScene::didHide() {
  for (auto* layer : {shared_->penta_group.get(), shared_->libro_group.get()})
    if (layer) layer->removeSelf();
}

void PianoScene::onKeyPlayed(const std::string& played) {
  staff_->addNote(played);
  if (guided_) guided_->check(played);
  if (tunes_) tunes_->keyPlayed(played);
}

// A MIDI key plays as a finger on its key: the same sound (at the key's loudness), the
// same head on the staff, the same check in guided learning.
bool PianoScene::onMidi(const engine::MidiNote& note) {
  // Releases come before the pause check, so a key let go during a pause still comes up. A release
  // whose press was ignored in a pause has no entry and does nothing.
  if (!note.on) {
    if (auto held = midiHeld_.find(note.key); held != midiHeld_.end()) {
      keyboard_->release(held->second);
      midiHeld_.erase(held);
    }
    return true;
  }
  if (ctx_.game.pause) return true;
  const MidiKeyTarget target = midiKeyTarget(note.key, shared_->modoAgudo, !shared_->guiado);
  // In guided learning midiKeyTarget hands the mode back unchanged, so tapOctave is not reached;
  // it needs octaveDown_, which free play alone builds.
  if (target.modoAgudo != shared_->modoAgudo) tapOctave();
  midiHeld_[note.key] = keyboard_->press(target.numero, engine::velocityVolume(note.velocity));
  return true;
}

void PianoScene::buildSoundButton() {
  engine::Display& display = ctx_.engine.display;
  catButton_ = display.newImage(*ctx_.interfaz_group, "assets/img/piano/cat_btn.png");
  pianoButton_ = display.newImage(*ctx_.interfaz_group, "assets/img/piano/piano_btn.png");
  for (engine::Image* image : {catButton_.get(), pianoButton_.get()}) {
    image->xScale = image->yScale = kButtonScale;
    image->addTapListener([this](const engine::TapEvent&) { return tapSound(); });
  }
  pianoButton_->alpha = 0.01;
}

bool PianoScene::tapSound() {
  ctx_.common.printdebug("modo gato");
  if (shared_->voices.modoSonido() == "gato") {
    shared_->voices.setModoSonido("piano");
    pianoButton_->alpha = 1;
    ctx_.common.alerta("PIANO MODE");
  } else {
    shared_->voices.setModoSonido("gato");
    pianoButton_->alpha = 0;
    ctx_.common.alerta("CAT MODE");
  }
  return true;
}

void PianoScene::buildOctaveButton() {
  engine::Display& display = ctx_.engine.display;
  const double x = shared_->area.left + 112, y = stage_->wallY() - 105;
  auto up = display.newImage(*ctx_.interfaz_group, "assets/img/piano/8up_btn.png", x, y);
  octaveDown_ = display.newImage(*ctx_.interfaz_group, "assets/img/piano/8down_btn.png", x, y);
  for (engine::Image* image : {up.get(), octaveDown_.get()}) {
    image->xScale = image->yScale = kButtonScale;
    image->addTapListener([this](const engine::TapEvent&) { return tapOctave(); });
  }
  // Both pictures share one spot and one toggle; tapOctave changes this one's alpha alone, and 0
  // matches modoAgudo starting as false.
  octaveDown_->alpha = 0;
}

bool PianoScene::tapOctave() {
  if (ctx_.game.pause) return true;
  shared_->modoAgudo = !shared_->modoAgudo;
  octaveDown_->alpha = shared_->modoAgudo ? 1 : 0;
  ctx_.common.printdebug(shared_->modoAgudo ? "modo agudo ON" : "modo agudo OFF");
  ctx_.common.alerta(shared_->modoAgudo ? "SHARP MODE" : "DEEP MODE");
  return true;
}

}  // namespace piano
}  // namespace tobbelkin
