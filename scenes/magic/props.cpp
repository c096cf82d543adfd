#include "scenes/magic/props.h"

#include <memory>

#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "scenes/magic/magic_sprites.h"
#include "scenes/magic/placement.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

using engine::Easing;

constexpr double kPropScale = 0.36;

// Props stand on their bottom edge and spring up from a flat line.
void springUp(Town& town, engine::DisplayObject& prop, int facing,
              std::function<void()> grown = {}) {
  prop.anchorY = 1;
  prop.xScale = 0.18 * facing;
  prop.yScale = 0.001;
  town.tween(prop, TweenSpec()
                       .xScale(kPropScale * facing)
                       .yScale(kPropScale)
                       .time(300)
                       .easing(Easing::inSine)
                       .onComplete(std::move(grown)));
}

// --- the cauldron ---

void bubble(Town& town, double x, double y) {
  auto b = town.engine.display.newCircle(town.buildings(), x, y, 2);
  b->setFill(engine::Paint::none());
  b->setStroke(engine::Color::rgb(255, 255, 255), 1);
  const int time = town.random(2400, 3000), delay = town.random(0, 3000);
  // Each of the four passes starts again from where the bubble began.
  town.tween(*b, TweenSpec().y(-80).time(time).delay(delay).iterations(4).delta().onComplete(
                     removeWhenDone(b)));
  town.tween(*b, TweenSpec().scale(2).time(time).delay(delay).iterations(4).delta().easing(
                     Easing::inCirc));
  town.tween(*b, TweenSpec().alpha(0).time(time).delay(delay).iterations(4).easing(Easing::inExpo));
}

bool tapCauldron(Town& town, engine::DisplayObject& cauldron) {
  if (town.paused()) return true;
  for (int i = 0; i < 15; ++i)
    bubble(town, town.random(int(cauldron.x) - 20, int(cauldron.x) + 20), cauldron.y - 20);
  cauldron.toFront();  // the bubbles rise from behind its rim
  town.play("hoya");
  return false;
}

// --- the books and their mouse ---

struct Books {
  engine::Ref<engine::Image> books, raton;
  bool animando = false;  // the mouse is peeking
};

void peek(Town& town, const std::shared_ptr<Books>& state) {
  engine::Image* head = state->raton.get();
  if (!head) return;
  state->animando = true;
  head->x = state->books->x + town.random(-30, 30);
  engine::Ref<engine::Image> ref = state->raton;
  town.tween(*head, TweenSpec().y(-17).time(1200).delta().onComplete([ref] {
    if (auto* h = ref.get()) h->xScale = -h->xScale;
  }));
  town.after(1600, [ref] {
    if (auto* h = ref.get()) h->xScale = -h->xScale;
  });
  town.tween(*head, TweenSpec().y(17).time(1200).delay(2000).delta().onComplete(
                        [state] { state->animando = false; }));
}

bool tapBooks(Town& town, const std::shared_ptr<Books>& state) {
  if (town.paused()) return true;
  town.debug("touching books");
  if (state->animando) return true;
  peek(town, state);
  town.play("raton_escondido");
  return true;
}

// --- the mouse trap ---

// The trap's frame is 200 x 180 with its bait plate 40 px right of the middle and 37 px
// over the bottom; the mouse's paws are 85 px below the middle of its own frame.
constexpr double kPlateX = 40 * kPropScale, kPlateTop = 34 * kPropScale;
constexpr double kMousePaws = 85 * 0.22, kTrapGround = 8 * kPropScale;
constexpr double kAtTheCheese = kPlateX + 24;  // the mouse's middle, its nose on the cheese

double mouseY(const engine::DisplayObject& trap) {
  return trap.y - kTrapGround - kMousePaws;
}

struct Trap {
  engine::Ref<engine::Sprite> trap, raton;
  engine::Ref<engine::Image> queso;  // on the bait plate until the first visit takes it
  int direccion = 1;                 // the side the mouse comes from
  bool lock = false;                 // a visit is running
  bool activada = false;             // the trap has snapped
};

void mouseLeaves(Town& town, const std::shared_ptr<Trap>& state) {
  engine::Sprite* mouse = state->raton.get();
  if (!mouse) return;
  const Context& ctx = town.ctx;
  mouse->xScale = -mouse->xScale;
  mouse->setSequence("walk");
  mouse->play();
  const double away = state->direccion > 0 ? ctx.absolute_x1 + 150 : ctx.absolute_x0 - 150;
  town.tween(*mouse, TweenSpec().x(away).time(2600).onComplete([state] {
    if (auto* m = state->raton.get()) m->xScale = -m->xScale;
    state->lock = false;
  }));
}

bool tapTrap(Town& town, const std::shared_ptr<Trap>& state) {
  if (town.paused() || state->lock) return true;
  engine::Sprite* mouse = state->raton.get();
  engine::Sprite* trap = state->trap.get();
  if (!mouse || !trap) return false;
  state->lock = true;
  mouse->setSequence("walk");
  mouse->play();
  const bool firstVisit = !state->activada;
  auto arrive = [state, firstVisit] {
    engine::Sprite* m = state->raton.get();
    engine::Sprite* t = state->trap.get();
    if (!m || !t) return;
    m->setSequence(firstVisit ? "jump2" : "sniff");
    m->play();
    if (firstVisit) {
      t->setSequence("normal");
      t->play();  // snap
      state->activada = true;
      if (auto* cheese = state->queso.get()) cheese->removeSelf();  // off in a jump
    }
  };
  // Its nose reaches the cheese; its paws stay on the trap's ground.
  town.tween(*mouse, TweenSpec()
                         .x(trap->x + kAtTheCheese * state->direccion)
                         .y(mouseY(*trap))
                         .time(firstVisit ? 2600 : 1600)
                         .onComplete(arrive));
  town.play(firstVisit ? "raton_queso" : "raton_no_queso");
  town.after(firstVisit ? 4500 : 3000, [&town, state] { mouseLeaves(town, state); });
  return false;
}

}  // namespace

void buildCauldron(Town& town, double x) {
  x = propX(town, {44, 44, 0}, x);
  auto cauldron = town.engine.display.newImage(town.buildings(), "assets/img/cauldron.png", x,
                                               town.buildingLine() + 75);
  springUp(town, *cauldron, 1);
  engine::Ref<engine::Image> ref = cauldron;
  cauldron->addTapListener([&town, ref](const engine::TapEvent&) {
    engine::Image* c = ref.get();
    return c ? tapCauldron(town, *c) : false;
  });
}

void buildBooks(Town& town, double x) {
  x = propX(town, {48, 48, 0}, x);
  auto state = std::make_shared<Books>();
  engine::Display& display = town.engine.display;
  auto books =
      display.newImage(town.buildings(), "assets/img/books.png", x, town.buildingLine() + 75);
  state->books = books;
  books->minTouchSize = kMinTouch;  // drawn 94 x 33
  auto head = display.newImage(town.buildings(), "assets/img/cabeza_raton.png", x, books->y - 20);
  head->xScale = head->yScale = 0.6;
  head->alpha = 0;
  state->raton = head;
  engine::Ref<engine::Image> headRef = head;
  springUp(town, *books, 1, [headRef] {
    if (auto* h = headRef.get()) h->alpha = 1;
  });
  books->toFront();  // the head hides behind them
  books->addTapListener([&town, state](const engine::TapEvent&) { return tapBooks(town, state); });
}

void buildMouseTrap(Town& town, double x) {
  x = propX(town, {68, 68, 0}, x);  // the mouse at the cheese, either side
  auto state = std::make_shared<Trap>();
  state->direccion = town.coin();
  const int o = state->direccion;
  auto trap = town.buildings().insert(makeTrap(town));
  trap->setSequence("normal");  // shown open, not started
  trap->x = x;
  trap->y = town.buildingLine() + 52;
  springUp(town, *trap, o);
  trap->minTouchSize = kMinTouch;
  state->trap = trap;
  auto mouse = town.buildings().insert(makeMouse(town));
  mouse->x = trap->x + 1000 * o;
  mouse->y = mouseY(*trap);
  mouse->xScale = -0.22 * o;
  mouse->yScale = 0.22;
  state->raton = mouse;
  // The cheese grows on its plate with the trap, behind the snapping bar's swing.
  auto cheese = town.engine.display.newImage(town.buildings(), "assets/img/queso.png",
                                             trap->x + kPlateX * o, trap->y - kPlateTop);
  cheese->anchorY = 1;
  cheese->xScale = cheese->yScale = 0.001;
  town.tween(*cheese, TweenSpec().scale(0.3).time(300).easing(Easing::inSine));
  state->queso = cheese;
  // The state lives in the trap's listener, and in the visit's tweens and timer while it
  // runs; it holds the sprites only weakly, so nothing keeps them alive.
  trap->addTapListener([&town, state](const engine::TapEvent&) { return tapTrap(town, state); });
}

void leaveProp(Town& town, double x) {
  if (town.coin() > 0) {
    buildCauldron(town, x);
  } else if (town.coin() > 0) {
    buildMouseTrap(town, x);
  } else {
    buildBooks(town, x);
  }
}

}  // namespace tobbelkin::magic
