/*
 * Moves the room between lit, lamp off and dark, and keeps the owl in step. The state is
 * room_.light: tapSwitch() and tapLamp() change it, showLight() turns it into visible pictures,
 * and owlSettles() reads it when one of the owl's turns ends. buildSpots() and buildOwl() must run
 * before listen(), which attaches to what they made.
 */
#include "scenes/purrbox/light.h"

#include "assets/sprites/animations.h"
#include "engine/core/engine.h"
#include "scenes/purrbox/choir.h"

namespace tobbelkin::purrbox {
namespace {

// The owl's passing actions, as against its resting "sleep" and "idle". tapOwl() will not
// interrupt them, and owlSettles() follows them with a rest.
bool isOwlTurn(const std::string& sequence) {
  return sequence == "rotate" || sequence == "flap" || sequence == "flap-2";
}

}  // namespace

void RoomLight::buildLampLight() {
  lampLight_ = room_.display().newImage(room_.items(), "assets/img/purrbox_luz_lampara.png",
                                        kLampLight.x, kLampLight.y);
  lampLight_->anchorY = 1;  // it shines up from the lampshade
  lampLight_->xScale = lampLight_->yScale = kLampLightScale;
  // The lamp off: its shade goes dull and the wall about it dims.
  lampOff_ = room_.display().newImage(room_.items(), "assets/img/purrbox_lampara_apagada.png",
                                      kLampOff.x, kLampOff.y);
  lampOff_->xScale = lampOff_->yScale = kLampLightScale;
  lampOff_->isVisible = false;
}

// The window's night sky with its moon shines above the night shade.
void RoomLight::buildNightSky() {
  nightSky_ = room_.display().newImage(*room_.effects, "assets/img/purrbox_noche.png", kNightSky.x,
                                       kNightSky.y);
  nightSky_->xScale = nightSky_->yScale = kNightSkyScale;
  nightSky_->isVisible = false;
}

// Lit shows the lamp's light, lamp off only the dull shade, and dark the dull shade with the night
// sky. Call it after room_.light has changed; pictures not built yet are skipped.
void RoomLight::showLight() {
  if (auto* light = lampLight_.get()) light->isVisible = room_.light == Light::lit;
  if (auto* off = lampOff_.get()) off->isVisible = room_.light != Light::lit;
  if (auto* sky = nightSky_.get()) sky->isVisible = room_.light == Light::dark;
}

void RoomLight::buildSpots() {
  switch_ = room_.hotSpot(kSwitchSpot);
  switch_->name = "switch";
  lamp_ = room_.hotSpot(kLampSpot);
  lamp_->name = "lamp";
}

void RoomLight::buildOwl() {
  owl_ = room_.items().insert(sprites::owl_sprite_anim::crearBuho(room_.ctx.sprite_library));
  owl_->x = kOwl.x;
  owl_->y = kOwl.y;
  owl_->xScale = owl_->yScale = kOwlScale;
  Room::fitToFrame(*owl_, true);
  room_.play(*owl_, "sleep");
}

void RoomLight::listen() {
  room_.onTap(*switch_, [this] { tapSwitch(); });
  room_.onTap(*lamp_, [this] { tapLamp(); });
  room_.onTap(*owl_, [this] { tapOwl(); });
  owl_->addSpriteListener([this](const engine::SpriteEvent& event) { owlSettles(event); });
}

void RoomLight::tapSwitch() {
  // Lamp off still counts as day, so from there the switch leads to dark.
  if (room_.light == Light::dark) {
    switchOn();
  } else {
    switchOff();
  }
}

void RoomLight::switchOn() {
  if (auto* shade = shade_.get()) shade->removeSelf();
  room_.light = Light::lit;  // with the lamp on, whatever it was before
  showLight();
  room_.debug("encendiendo luces");
  room_.sound("switch_fx");
  if (auto* owl = owl_.get()) room_.play(*owl, "sleep");
}

void RoomLight::switchOff() {
  room_.debug("apagando luces");
  Context& ctx = room_.ctx;
  // Square, so that it covers the whole visible room on every screen shape.
  const double side = 1.2 * (ctx.absolute_x1 - ctx.absolute_x0);
  // With a visible width of 1000 the side is 1200, enough for any height up to that.
  shade_ = room_.display().newRect(room_.items(), kC.x, kC.y, side, side);
  shade_->setFillColor(engine::Color{0, 0, 0, 1});
  shade_->alpha = 0.7;
  shade_->toFront();
  // Must follow the shade's toFront(), or the shade would cover the effects, the night sky among
  // them.
  room_.effectsToFront();  // what comes and goes looks the same before and after the shade
  room_.light = Light::dark;
  showLight();
  room_.sound("switch_fx");
  choir_.fallAsleep();
  if (auto* owl = owl_.get()) room_.play(*owl, "idle");
}

void RoomLight::tapLamp() {
  room_.debug("apagando lampara");
  if (room_.light == Light::dark) return;
  // Dark has already returned, so this swaps just the two day states.
  room_.light = room_.light == Light::lit ? Light::lampOff : Light::lit;
  showLight();
  room_.sound("switch_fx");
}

void RoomLight::tapOwl() {
  engine::Sprite& owl = *owl_;
  if (isOwlTurn(owl.sequence())) return;
  if (room_.coin() > 0) {
    room_.play(owl, "rotate");
    room_.sound("buho_fx1");
  } else {
    room_.play(owl, "flap");
    room_.sound("buho_fx2");
  }
}

void RoomLight::startle() {
  // Unlike tapOwl(), this breaks into a running turn.
  if (auto* owl = owl_.get()) room_.play(*owl, "flap-2");
}

void RoomLight::owlSettles(const engine::SpriteEvent& event) {
  if (event.phase != engine::SpriteEvent::Phase::ended || !isOwlTurn(event.sequence)) return;
  // With the lamp off the owl rests awake even by day. tapLamp() does not touch the owl, so a
  // sleeping one stays asleep until its next turn ends.
  if (auto* owl = owl_.get()) room_.play(*owl, room_.light == Light::lit ? "sleep" : "idle");
}

}  // namespace tobbelkin::purrbox
