#include "scenes/purrbox/props.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "scenes/purrbox/light.h"

namespace tobbelkin::purrbox {
namespace {

using engine::Easing;

constexpr engine::Color kWoolBlue = engine::Color::rgb(63, 140, 255);
constexpr double kVaseRise = 16, kLidRise = 16;

// The television's lit screen, and the note that hops on it to the beat of its tune (the
// tunes go at 140, 116 and 150 beats a minute).
constexpr engine::Point kTvScreen{137, 437};
constexpr double kTvScreenScale = 0.25, kTvNoteScale = 0.14;
constexpr int kTvBeatMs[3] = {60000 / 140, 60000 / 116, 60000 / 150};

}  // namespace

engine::Ref<engine::Image> Props::picture(const char* path, engine::Point at, double scale) {
  auto image = room_.display().newImage(room_.items(), path, at.x, at.y);
  image->xScale = image->yScale = scale;
  return image;
}

engine::Ref<engine::Rect> Props::namedSpot(const Spot& spot, const char* name) {
  auto rect = room_.hotSpot(spot);
  rect->name = name;
  return rect;
}

// --- building, back to front ---

void Props::buildVase() {
  mouseInVase_ = picture("assets/img/raton_en_jarron.png", kVase, kVaseScale);
  vase_ = picture("assets/img/jarron.png", kVase, kVaseScale);
  Room::fit(*vase_, kVase, kVaseScale, kVaseOutline);
}

void Props::buildBallTvGlowPhone() {
  ball_ = picture("assets/img/pelota.png", kBall, kBallScale);
  Room::fit(*ball_, kBall, kBallScale, kBallOutline);
  tvGlow_ = picture("assets/img/luz_tv.png", kTvGlow, 1);
  tvGlow_->xScale = kTvGlowXScale;
  tvGlow_->yScale = kTvGlowYScale;
  tvGlow_->alpha = 0;
  tvScreen_ = picture("assets/img/tv_pantalla.png", kTvScreen, kTvScreenScale);
  tvScreen_->isVisible = false;
  tvNote_ = picture("assets/img/nota.png", kTvScreen, kTvNoteScale);
  tvNote_->isVisible = false;
  phone_ = picture("assets/img/phone.png", kPhone, kPhoneScale);
  Room::fit(*phone_, kPhone, kPhoneScale, kPhoneOutline);
}

void Props::buildGlassBoxClockHands() {
  glassEmpty_ = picture("assets/img/glass_empty.png", kGlass, kGlassScale);
  glass_ = picture("assets/img/glass.png", kGlass, kGlassScale);
  Room::fit(*glass_, kGlass, kGlassScale, kGlassOutline);
  lid_ = picture("assets/img/caja_tapa.png", kBox, kBoxScale);
  box_ = picture("assets/img/caja.png", kBox, kBoxScale);
  Room::fit(*box_, kBox, kBoxScale, kBoxOutline);
  minute_ = picture("assets/img/minutero.png", kClockHands, kClockScale);
  hour_ = picture("assets/img/hora.png", kClockHands, kClockScale);
  minute_->rotation = room_.random(0, 360);
  hour_->rotation = room_.random(0, 360);
  pendulum_ = picture("assets/img/purrbox_manecilla.png", kPendulum, kClockScale);
  pendulum_->anchorY = 0;  // it hangs from its top
  // It swings for as long as the room is shown.
  pendulum_->rotation = 5;
  room_.engine.tweens.to(
      *pendulum_,
      TweenSpec().rotation(-10).delta().time(2000).easing(Easing::continuousLoop).endless());
}

void Props::buildFlowerTvPictureScratch() {
  flower_ = picture("assets/img/flor_2.png", kFlower, kFlowerScale);
  Room::fit(*flower_, kFlower, kFlowerScale, kFlowerOutline);
  tvSpot_ = namedSpot(kTvSpot, "tv");
  pictureSpot_ = namedSpot(kPictureSpot, "picture");
  // The picture answers from the start.
  room_.onTap(*pictureSpot_, [this] {
    sparkle(kPictureSpot.at);
    room_.sound("cuadro_fx");
  });
  scratchSpot_ = namedSpot(kScratchSpot, "scratch");
}

void Props::buildWoolClockPots() {
  wool_ = picture("assets/img/bola_lana.png", kWool, kWoolScale);
  wool_->tint = kWoolBlue;
  Room::fit(*wool_, kWool, kWoolScale, kWoolOutline);
  clockSpot_ = namedSpot(kClockSpot, "clock");
  potSpot_ = namedSpot(kPotSpot, "pot");
  pot2Spot_ = namedSpot(kPot2Spot, "pot2");
}

void Props::buildChair() {
  chair_ = picture("assets/img/silla.png", kChair, kChairScale);
  Room::fit(*chair_, kChair, kChairScale, kChairOutline);
}

void Props::buildSparkleStars() {
  for (auto& star : stars_) {
    star = room_.display().newImage(*room_.effects, "assets/img/star.png", kSparkleHome.x,
                                    kSparkleHome.y);
    star->xScale = star->yScale = kSparkleScale;
    star->alpha = 0;
  }
}

void Props::listen() {
  room_.onTap(*vase_, [this] { tapVase(); });
  room_.onTap(*ball_, [this] { tapBall(); });
  room_.onTap(*tvSpot_, [this] { tapTelevision(); });
  room_.onTap(*phone_, [this] { tapPhone(); });
  room_.onTap(*glass_, [this] { tapGlass(); });
  room_.onTap(*box_, [this] { tapBox(); });
  room_.onTap(*clockSpot_, [this] { tapClock(); });
  room_.onTap(*scratchSpot_, [this] { tapScratch(); });
  room_.onTap(*wool_, [this] { tapWool(); });
  // The flower spins even while the game is paused.
  flower_->addTapListener([this](const engine::TapEvent&) {
    tapFlower();
    return true;
  });
  flower_->addTouchListener([](const engine::TouchEvent&) { return true; });
  room_.onTap(*potSpot_, [this] { tapPot(1); });
  room_.onTap(*pot2Spot_, [this] { tapPot(2); });
  chair_->addTouchListener([this](const engine::TouchEvent& touch) { return chairTouch(touch); });
  // A tap on the chair is the chair's: it never reaches the cat behind it.
  chair_->addTapListener([](const engine::TapEvent&) { return true; });
}

// --- answers ---

void Props::tapVase() {
  if (vaseBusy_) return;
  vaseBusy_ = true;
  room_.sound(room_.coin() > 0 ? "jarron_fx" : "jarron_fx2");
  engine::Image& mouse = *mouseInVase_;
  room_.tween(mouse, TweenSpec().y(-kVaseRise).delta().time(1200),
              [this] { mouseInVase_->xScale = -mouseInVase_->xScale; });  // it looks about
  room_.after(1600, [this] { mouseInVase_->xScale = -mouseInVase_->xScale; });
  room_.after(2000, [this] {
    room_.tween(*mouseInVase_, TweenSpec().y(kVaseRise).delta().time(1200),
                [this] { vaseBusy_ = false; });
  });
}

void Props::tapBall() {
  if (ballBusy_) return;
  ballBusy_ = true;
  room_.debug("dando a la pelota");
  const int d = room_.random(60, 160);
  room_.sound("pelota_fx");
  // No edge holds it back: after enough taps it rolls out of the room for this visit.
  room_.tween(*ball_, TweenSpec().x(-d).rotation(-2 * d).delta().time(room_.random(1200, 2000)),
              [this] { ballBusy_ = false; });
}

void Props::tapPot(int which) {
  const Spot& spot = which == 1 ? kPotSpot : kPot2Spot;
  room_.sound(which == 1 ? "maceta_fx" : "maceta2_fx");
  sparkle(spot.at);
}

void Props::tapTelevision() {
  engine::Tweens& tweens = room_.engine.tweens;
  if (!tvOn_) {
    tvOn_ = true;
    const int tune = room_.random(1, 3);
    tvTune_ = room_.sound("tv_music_" + std::to_string(tune), {}, -1);
    tvGlow_->alpha = 0.4;
    tweens.to(*tvGlow_,
              TweenSpec().alpha(0.3).delta().time(3600).easing(Easing::inOutBounce).endless());
    // The screen lights up and a note hops on it, a hop a beat.
    tvScreen_->isVisible = tvNote_->isVisible = true;
    tvNote_->y = kTvScreen.y + 3;
    tweens.to(*tvNote_, TweenSpec()
                            .y(-7)
                            .delta()
                            .time(kTvBeatMs[tune - 1])
                            .easing(Easing::continuousLoop)
                            .endless());
    return;
  }
  tvOn_ = false;
  tweens.cancel(*tvGlow_);
  tweens.cancel(*tvNote_);
  tvGlow_->alpha = 0;
  tvScreen_->isVisible = tvNote_->isVisible = false;
  room_.engine.services.audio.stop(tvTune_);
  tvTune_ = {};
}

void Props::tapPhone() {
  if (phoneBusy_) return;
  phoneBusy_ = true;
  room_.sound("phone_fx", [this] { phoneBusy_ = false; });
  shake(*phone_, -10, 30, 8, 200);
  room_.after(2800, [this] { shake(*phone_, -10, 30, 8, 200); });
}

// Set to `from` degrees, then `swings` times over by `swing` and back, then upright.
void Props::shake(engine::DisplayObject& object, double from, double swing, int swings, int ms,
                  std::function<void()> then) {
  room_.engine.tweens.cancel(object);
  object.rotation = from;
  auto ref = object.ref();
  room_.tween(object,
              TweenSpec().rotation(swing).delta().time(ms).iterations(swings).easing(
                  Easing::continuousLoop),
              [ref, then = std::move(then)] {
                if (auto* o = ref.get()) o->rotation = 0;
                if (then) then();
              });
}

void Props::tapGlass() {
  room_.sound("leche_fx");
  // An invisible picture takes no taps: the glass answers once a visit.
  glass_->isVisible = false;
}

void Props::tapBox() {
  if (boxBusy_) return;
  boxBusy_ = true;
  if (room_.light == Light::dark) {
    // At night something inside lifts the lid for a peek.
    room_.sound("caja_noche_fx");
    room_.tween(*lid_, TweenSpec().y(-kLidRise).delta().time(1840), [this] {
      room_.tween(*lid_, TweenSpec().y(kLidRise).delta().time(600), [this] { boxBusy_ = false; });
    });
    return;
  }
  // By day, with the lamp on or off, the box wobbles.
  room_.sound("caja_dia_fx");
  shake(*lid_, -5, 10, 5, 240);
  shake(*box_, -5, 10, 5, 240, [this] { boxBusy_ = false; });
}

void Props::tapClock() {
  if (clockBusy_) return;
  clockBusy_ = true;
  const engine::LocalDateTime now = room_.engine.services.device.now();
  const int n = ++room_.ctx.perRun<ClockTaps>().n;
  // Each tap spins the hands further than the last and leaves them on the time of day.
  room_.engine.tweens.to(
      *minute_, TweenSpec().rotation(n * 720 + now.minute * 6).time(3200).easing(Easing::outQuad));
  room_.tween(*hour_,
              TweenSpec().rotation(n * 360 + now.hour * 30).time(3200).easing(Easing::outSine),
              [this] { clockBusy_ = false; });
  room_.sound("reloj_fx");
}

void Props::tapFlower() {
  room_.sound("flor_fx");
  // A tap during a turn starts a new one from where the flower has got to.
  room_.engine.tweens.cancel(flowerTurn_);
  flowerTurn_ = room_.engine.tweens.to(
      *flower_, TweenSpec().rotation(1420).delta().time(3620).easing(Easing::outCirc));
}

void Props::tapScratch() {
  if (scratchBusy_) return;
  scratchBusy_ = true;
  for (int i = 0; i < 3; ++i) {
    auto ring =
        room_.display().newCircle(*room_.effects, kScratchRings.x, kScratchRings.y, kRingRadius);
    ring->setFillColor(engine::Color{1, 1, 1, 0});
    ring->setStroke(engine::Color{1, 1, 1, 1}, 3);
    ring->xScale = ring->yScale = 0.01;
    room_.engine.tweens.to(*ring, TweenSpec().scale(1).time(1100).delay(200 * i).endless());
    rings_.push_back(ring);
  }
  light_.startle();
  room_.sound("scratch_fx", [this] {
    scratchBusy_ = false;
    for (auto& ring : rings_)
      if (auto* r = ring.get()) r->removeSelf();
    rings_.clear();
  });
}

void Props::tapWool() {
  if (woolBusy_) return;
  woolBusy_ = true;
  room_.sound("lana_fx");
  room_.tween(*wool_,
              TweenSpec().yScale(-0.034).y(3).delta().time(500).easing(Easing::continuousLoop),
              [this] { woolBusy_ = false; });
}

void Props::sparkle(engine::Point at) {
  engine::Tweens& tweens = room_.engine.tweens;
  for (auto& ref : stars_) {
    engine::Image* star = ref.get();
    if (!star) continue;
    // A new burst takes the stars over from one under way.
    tweens.cancel(*star);
    star->alpha = 1;
    star->x = at.x;
    star->y = at.y;
    // One draw a declaration (the operands of * are drawn in the compiler's order).
    const double xLength = room_.random(20, 70), dx = xLength * room_.coin();
    const double yLength = room_.random(30, 80), dy = yLength * room_.coin();
    room_.tween(*star,
                TweenSpec()
                    .x(dx)
                    .y(dy)
                    .rotation(room_.random(240, 700))
                    .alpha(-0.4)
                    .delta()
                    .time(room_.random(850, 1450))
                    .easing(Easing::inOutQuad),
                [ref] {
                  if (auto* s = ref.get()) s->alpha = 0;
                });
  }
}

bool Props::chairTouch(const engine::TouchEvent& touch) {
  // Written in every build, not only to the debug log.
  room_.engine.log.info("moviendo");
  if (touch.phase == engine::Phase::began) room_.sound("silla_fx");
  // The band ends where the whole chair still shows.
  const double right = std::min(kChairBandRight, room_.rightEdge() - kChairHalfWidth);
  if (touch.phase == engine::Phase::moved && touch.x > kChairBandLeft && touch.x < right)
    chair_->x = touch.x;
  return true;
}

}  // namespace tobbelkin::purrbox
