#include "scenes/piano/keyboard.h"

#include "engine/core/engine.h"
#include "scenes/piano/motion.h"
#include "scenes/piano/staff_layout.h"

namespace tobbelkin::piano {
namespace {

engine::Color colourOf(Rgb rgb) {
  return engine::Color::rgb(rgb.r, rgb.g, rgb.b);
}

// The one colour every black key wears: half-intensity magenta.
constexpr engine::Color kBlackKeyColour{0.5f, 0, 0.5f, 1};

}  // namespace

Keyboard::Keyboard(PianoShared& shared, OnPlay onPlay)
    : shared_(shared), onPlay_(std::move(onPlay)), specs_(keyboardLayout(shared.area)) {
  bases_.resize(specs_.size());
  faces_.resize(specs_.size());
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

void Keyboard::play(int numero) {
  const KeySpec& key = specs_[numero - 1];
  const std::string played = soundedName(key.nota, shared_.modoAgudo);
  shared_.voices.sonar(played);
  onPlay_(played);
  auto* face = faces_[numero - 1].get();
  auto* base = bases_[numero - 1].get();
  if (!face || !base) return;
  engine::Tweens& tweens = shared_.engine.tweens;
  tweens.cancel(flashes_[numero - 1]);
  face->alpha = 0.4;
  base->isVisible = true;
  engine::Ref<engine::RoundedRect> baseRef = bases_[numero - 1];
  flashes_[numero - 1] = tweens.to(*face, Motion().alpha(1.0).time(1600).then([baseRef] {
    if (auto b = baseRef.get()) b->isVisible = false;
  }));
}

}  // namespace tobbelkin::piano
