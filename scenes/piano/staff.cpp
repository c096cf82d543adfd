/*
 * Draws a fixed staff and turns played names into cat heads that fall onto a layer which slides
 * left as the music goes on. For a new note, addNote() asks cursor_ for an x, lets slide() make
 * room if needed, then builds the head and stores it in heads_. The lambdas that outlive a call
 * hold weak pointers, so one that fires after its head was erased does nothing. Touching a head
 * replays its name through shared_.voices.
 */
#include "scenes/piano/staff.h"

#include "engine/core/engine.h"
#include "scenes/piano/motion.h"
#include "scenes/piano/note_shapes.h"

namespace tobbelkin::piano {

// The lines and clef go into items() while the heads go into penta_group, so the staff itself
// stays still when slide() moves the heads.
void Staff::draw() {
  engine::Display& display = shared_.engine.display;
  const VisibleArea& area = shared_.area;
  auto line = [&](double y, bool visible) {
    auto l = display.newLine(shared_.items(),
                             {{area.left + kStaffInset, y}, {area.right - kStaffInset, y}}, 4);
    l->setStrokeColor({0, 0, 0, 0.8});
    l->isVisible = visible;
  };
  for (double y : kStaffLineY) line(y, true);
  line(kLedgerAboveY, false);
  line(kLedgerBelowY, false);
  auto clef =
      display.newImage(shared_.items(), "assets/img/piano/sol.png", cursor_.clefX(), kClefY);
  clef->xScale = 0.27;
  clef->yScale = 0.3;
  // Spans 192 to 92, that is 2 beyond the bottom line at 190 and the top line at 94, to close the
  // left ends of both.
  auto closing = display.newLine(
      shared_.items(), {{area.left + kStaffInset, 192}, {area.left + kStaffInset, 92}}, 4);
  closing->setStrokeColor({0, 0, 0, 0.8});
}

// Octave and shape are taken from the full played name, the letter from the shortened one. For
// "C#3-Db3" without modoAgudo, upper is true, name is "C#3", letter is 'C' and restY is 123, so
// the head starts at 123 - 300 = -177 and falls to 123.
void Staff::addNote(const std::string& played) {
  const bool upper = isUpperOctave(played, shared_.modoAgudo);
  const std::string name = headName(played);
  const HeadPlacement placement = cursor_.place(shared_.engine.clock.now());
  // Must run before the new head joins heads_, or the newcomer would be tested for fading too.
  if (placement.slide) slide(placement);

  const char letter = noteLetter(name);
  const double restY = restingHeight(letter, upper);
  const Rgb colour = noteColour(letter);
  engine::Display& display = shared_.engine.display;
  engine::Group& layer = *shared_.penta_group;
  auto head = std::make_shared<Head>();
  head->name = name;
  head->face =
      display.newImage(layer, faceImage(letter, upper), placement.x, restY - kHeadDropHeight);
  head->ojos = display.newImage(layer, eyesImage(name), placement.x, restY - kHeadDropHeight);
  head->face->tint = engine::Color::rgb(colour.r, colour.g, colour.b);
  head->face->name = "head " + name;
  // Face and eyes are separate images kept together by identical scale, time and easing; change
  // both or they drift apart.
  for (engine::Image* part : {head->face.get(), head->ojos.get()}) {
    part->xScale = part->yScale = kHeadScale;
    shared_.engine.tweens.to(*part,
                             Motion().y(restY).time(kHeadDropMs).ease(engine::Easing::outBack));
  }
  // The shape hangs just under the head and drops with it.
  if (shared_.shapes) {
    constexpr double kShapeDy = 24, kShapeSize = 16;
    head->shape = newNoteShape(display, layer, played, placement.x,
                               restY + kShapeDy - kHeadDropHeight, kShapeSize);
    shared_.engine.tweens.to(
        *head->shape,
        Motion().y(restY + kShapeDy).time(kHeadDropMs).ease(engine::Easing::outBack));
  }
  // Held weakly so the listener does not itself keep a head alive once removeHead() has erased it;
  // a touch then returns false.
  std::weak_ptr<Head> weak = head;
  head->face->addTouchListener([this, weak](const engine::TouchEvent& e) {
    auto h = weak.lock();
    return h ? onHeadTouch(h, e) : false;
  });
  heads_.push_back(std::move(head));
}

void Staff::slide(const HeadPlacement& placement) {
  shared_.debug("reorganizando pentagrama, notas: " + std::to_string(heads_.size()));
  engine::Tweens& tweens = shared_.engine.tweens;
  // Limits the scan to the newest heads: with 40 heads it begins at index 9, and with 31 or fewer
  // at 0.
  const size_t first = heads_.size() > kScrollLookBack ? heads_.size() - kScrollLookBack : 0;
  for (size_t i = first; i < heads_.size(); ++i) {
    Head& head = *heads_[i];
    // A head's x is in the layer, so adding the layer's resting x gives its screen x. With the
    // area from 0 to 720, fadeBefore is 66 + 40 + 432 = 538; a head at 900 in a layer at -432
    // shows at 468 and fades.
    if (!head.face || head.face->x + placement.layerXBefore >= placement.fadeBefore) continue;
    // Once out of sight a head leaves the layer, so long play does not fill the tree.
    std::weak_ptr<Head> weak = heads_[i];
    auto gone = shared_.scene.guard([this, weak] { removeHead(weak.lock()); });
    if (head.ojos) tweens.to(*head.ojos, Motion().alpha(0.0).time(kScrollMs));
    if (head.shape) tweens.to(*head.shape, Motion().alpha(0.0).time(kScrollMs));
    // The removal hangs on the face's tween alone, since the eyes and shape fade over the same
    // time.
    tweens.to(*head.face, Motion().alpha(0.0).time(kScrollMs).then(gone));
  }
  // An absolute target that place() has already updated, so a slide begun during another still
  // ends at the right x.
  tweens.to(*shared_.penta_group, Motion().x(cursor_.layerX()).time(kScrollMs));
}

// Does nothing for a null head, which is what an expired weak pointer yields. Pass a pointer that
// is not itself an element of heads_, because std::erase compares against it while shifting the
// elements.
void Staff::removeHead(const std::shared_ptr<Head>& head) {
  if (!head) return;
  for (engine::DisplayObject* part : {static_cast<engine::DisplayObject*>(head->face.get()),
                                      static_cast<engine::DisplayObject*>(head->ojos.get()),
                                      static_cast<engine::DisplayObject*>(head->shape.get())})
    if (part) part->removeSelf();
  std::erase(heads_, head);
}

bool Staff::onHeadTouch(const std::shared_ptr<Head>& head, const engine::TouchEvent& event) {
  if (event.phase != engine::Phase::began && event.phase != engine::Phase::moved) return false;
  // While the replay sounds, further moves over the same head neither restart it nor add stars.
  if (head->sonando) return false;
  shared_.debug("tocan pentagrama: " + head->name);
  starBurst(event.x, event.y);
  std::weak_ptr<Head> weak = head;
  head->sonando = shared_.voices.replay(head->name, shared_.scene.guard([weak] {
    if (auto h = weak.lock()) h->sonando = false;
  }));
  // Not consumed: a finger sliding along the staff replays every head it crosses.
  return false;
}

void Staff::starBurst(double x, double y) {
  engine::Display& display = shared_.engine.display;
  for (int i = 0; i < 2; ++i) {
    auto star = display.newImage(shared_.interfaz(), "assets/img/star.png", x, y);
    star->xScale = star->yScale = 0.1;
    // One draw a declaration (the operands of * are drawn in the compiler's order).
    const double xLength = shared_.random(20, 30), dx = xLength * shared_.engine.random.coin();
    const double yLength = shared_.random(20, 30), dy = yLength * shared_.engine.random.coin();
    const double turn = shared_.random(240, 700);
    const int ms = shared_.random(350, 650);
    // The star may be gone before its tween ends, so the callback asks the reference again and
    // checks for null.
    engine::Ref<engine::Image> ref = star;
    shared_.engine.tweens.to(*star, Motion()
                                        .x(x + dx)
                                        .y(y + dy)
                                        .rotation(turn)
                                        .alpha(0.6)
                                        .time(ms)
                                        .ease(engine::Easing::inOutQuad)
                                        .then([ref] {
                                          if (auto s = ref.get()) s->removeSelf();
                                        }));
  }
}

}  // namespace tobbelkin::piano
