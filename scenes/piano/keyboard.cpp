#include "scenes/piano/keyboard.h"

#include "engine/core/engine.h"
#include "scenes/piano/motion.h"
#include "scenes/piano/note_shapes.h"
#include "scenes/piano/staff_layout.h"

namespace tobbelkin::piano {
namespace {

engine::Color colourOf(Rgb rgb) {
  return engine::Color::rgb(rgb.r, rgb.g, rgb.b);
}

// The one colour every black key wears: half-intensity magenta.
constexpr engine::Color kBlackKeyColour{0.5f, 0, 0.5f, 1};

// The next key's light: a pale warm yellow that no key wears, over the key's own colour,
// with a thick golden rim a little wider than the key, breathing between half and almost
// full strength so the eye finds it from across a room.
const engine::Color kGlowFill = engine::Color::rgb(255, 244, 140);
const engine::Color kGlowRim = engine::Color::rgb(255, 204, 0);
constexpr double kGlowRimWidth = 8;
constexpr double kGlowLow = 0.55, kGlowHigh = 0.95;
// The light also swells and shrinks a little, so it is seen moving, not only by its colour.
constexpr double kGlowSwell = 1.08;

// Where a key's shape sits: on a white key in the strip below the black keys and above
// its label, on a black key near its lower end.
constexpr double kWhiteShapeDy = 20, kWhiteShapeSize = 24;  // clear of the key's centre
constexpr double kBlackShapeDy = 20, kBlackShapeSize = 20;

}  // namespace

Keyboard::Keyboard(PianoShared& shared, OnPlay onPlay)
    : shared_(shared), onPlay_(std::move(onPlay)), specs_(keyboardLayout(shared.area)) {
  bases_.resize(specs_.size());
  faces_.resize(specs_.size());
  shapes_.resize(specs_.size());
  flashes_.resize(specs_.size());
}

Keyboard::~Keyboard() {
  shared_.engine.input.removeListener(fingerListener_);
}

void Keyboard::build() {
  // Touches that no key consumed: the finger is not on the keyboard any more.
  fingerListener_ = shared_.engine.input.addTouchListener([this](const engine::TouchEvent& e) {
    if (e.phase != engine::Phase::moved) toques_.erase(std::to_string(e.id));
    return false;
  });
  engine::Display& display = shared_.engine.display;
  for (bool black : {false, true}) {
    for (const KeySpec& key : specs_) {
      if (key.negra != black) continue;
      // A white base under the coloured face: the base shows through while a key flashes,
      // and is not drawn while the opaque face covers it.
      auto base =
          display.newRoundedRect(shared_.items(), key.x, key.y, key.width, key.height, key.radius);
      base->isVisible = false;
      bases_[key.numero - 1] = base;
      auto face =
          display.newRoundedRect(shared_.items(), key.x, key.y, key.width, key.height, key.radius);
      face->setFillColor(black ? kBlackKeyColour : colourOf(noteColour(key.nota[0])));
      face->name = "key " + key.nota;
      const int numero = key.numero;
      face->addTouchListener(
          [this, numero](const engine::TouchEvent& e) { return onTouch(numero, e); });
      faces_[numero - 1] = face;
      if (shared_.shapes)
        shapes_[numero - 1] = newNoteShape(
            display, shared_.items(), key.nota, key.x,
            key.y + (black ? kBlackShapeDy : kWhiteShapeDy), black ? kBlackShapeSize : kWhiteShapeSize);
    }
  }
}

bool Keyboard::onTouch(int numero, const engine::TouchEvent& event) {
  if (shared_.ctx.game.pause) return true;
  const std::string finger = std::to_string(event.id);
  shared_.debug(std::string("tecla ") + engine::phaseName(event.phase) + " " +
                std::to_string(numero) + " toques " + std::to_string(toques_.size()) + " (" +
                std::to_string(static_cast<int>(event.x)) + ", " +
                std::to_string(static_cast<int>(event.y)) + ")");
  switch (event.phase) {
    case engine::Phase::began:
      play(numero);
      toques_[finger] = numero;
      break;
    case engine::Phase::moved: {
      auto entry = toques_.find(finger);
      if (entry != toques_.end() && entry->second == numero) break;
      play(numero);
      toques_[finger] = numero;
      break;
    }
    case engine::Phase::ended:
    case engine::Phase::cancelled:
      // The note is never stopped: it sounds to the end of its sample.
      toques_.erase(finger);
      break;
  }
  return true;
}

void Keyboard::glow(int numero) {
  if (numero == glowing_ && glow_) return;
  if (auto* old = glow_.get()) old->removeSelf();
  glow_ = {};
  glowing_ = numero;
  if (numero < 1 || numero > int(specs_.size()) || !faces_[numero - 1]) return;
  const KeySpec& key = specs_[numero - 1];
  engine::Group& items = shared_.items();
  auto light = shared_.engine.display.make<engine::RoundedRect>(
      key.width + kGlowRimWidth, key.height + kGlowRimWidth, key.radius + kGlowRimWidth / 2);
  light->x = key.x;
  light->y = key.y;
  light->setFillColor(kGlowFill);
  light->setStroke(kGlowRim, kGlowRimWidth);
  light->name = "next key glow";
  glow_ = items.insert(items.indexOf(*faces_[numero - 1]) + 1, light);
  setGlowShown(glowShown_);
}

void Keyboard::setGlowShown(bool shown) {
  glowShown_ = shown;
  auto* light = glow_.get();
  if (!light) return;
  engine::Tweens& tweens = shared_.engine.tweens;
  tweens.cancel(*light);
  light->alpha = shown ? kGlowLow : 0;
  light->xScale = light->yScale = 1;
  if (shown)
    tweens.to(*light, Motion()
                          .alpha(kGlowHigh)
                          .xScale(kGlowSwell)
                          .yScale(kGlowSwell)
                          .time(900)
                          .iterations(0)
                          .ease(engine::Easing::continuousLoop));
}

// Up and back twice, the light with it; a hop that comes during a hop starts again.
void Keyboard::hop(int numero) {
  if (numero < 1 || numero > int(specs_.size())) return;
  const KeySpec& key = specs_[numero - 1];
  engine::Tweens& tweens = shared_.engine.tweens;
  const std::string tag = "hop " + std::to_string(numero);
  tweens.cancelTag(tag);
  std::vector<engine::DisplayObject*> hopping{faces_[numero - 1].get(), bases_[numero - 1].get()};
  if (numero == glowing_) hopping.push_back(glow_.get());
  std::vector<std::pair<engine::DisplayObject*, double>> homes;
  for (engine::DisplayObject* o : hopping) homes.push_back({o, key.y});
  homes.push_back({shapes_[numero - 1].get(), key.y + (key.negra ? kBlackShapeDy : kWhiteShapeDy)});
  for (const auto& [o, home] : homes) {
    if (!o) continue;
    o->y = home;
    engine::Ref<engine::DisplayObject> ref(o->shared_from_this());
    tweens.to(*o, Motion()
                      .y(home - 14)
                      .time(260)
                      .iterations(2)
                      .ease(engine::Easing::continuousLoop)
                      .tag(tag)
                      .then([ref, home = home] {
                        if (auto* d = ref.get()) d->y = home;
                      }));
  }
}

void Keyboard::play(int numero) {
  release(press(numero, 1));
}

int Keyboard::press(int numero, float volume) {
  if (standIn_)
    if (const int standIn = standIn_(numero)) numero = standIn;
  const KeySpec& key = specs_[numero - 1];
  const std::string played = soundedName(key.nota, shared_.modoAgudo);
  shared_.voices.sonar(played, volume);
  onPlay_(played);
  flash(numero);
  return numero;
}

void Keyboard::sound(int numero) {
  if (numero < 1 || numero > int(specs_.size())) return;
  shared_.voices.sonar(soundedName(specs_[numero - 1].nota, shared_.modoAgudo));
  flash(numero);
}

void Keyboard::sing(const std::string& name, const std::string& voice) {
  shared_.voices.sonarIn(name, voice);
  for (bool agudo : {shared_.modoAgudo, !shared_.modoAgudo})
    for (const KeySpec& key : specs_)
      if (headName(soundedName(key.nota, agudo)) == name) return flash(key.numero);
}

void Keyboard::flash(int numero) {
  auto* face = faces_[numero - 1].get();
  auto* base = bases_[numero - 1].get();
  if (!face || !base) return;
  shared_.engine.tweens.cancel(flashes_[numero - 1]);
  face->alpha = 0.4;
  base->isVisible = true;
}

void Keyboard::release(int numero) {
  auto* face = faces_[numero - 1].get();
  if (!face) return;
  engine::Tweens& tweens = shared_.engine.tweens;
  tweens.cancel(flashes_[numero - 1]);
  engine::Ref<engine::RoundedRect> baseRef = bases_[numero - 1];
  flashes_[numero - 1] = tweens.to(*face, Motion().alpha(1.0).time(1600).then([baseRef] {
    if (auto b = baseRef.get()) b->isVisible = false;
  }));
}

}  // namespace tobbelkin::piano
