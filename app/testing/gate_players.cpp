/*
 * Plays scripted visitors against the parental gate through the simulated app: toddlers who act at
 * random or in patterns, and a grown-up who knows the answer. Both open the gate themselves, act
 * through TestApp's taps, touches and keys, and learn the outcome from the gate's callback. A
 * toddler's run repeats one action and a pause until the gate closes or the actions run out. The
 * choices come from the random generator passed in, so the order of the draws is part of the
 * behaviour: moving one changes the runs that follow from the same seed.
 */
#include "app/testing/gate_players.h"

#include <algorithm>

#include "common/parental_gate.h"

namespace tobbelkin::testing {

namespace {

using engine::Phase;

// Longer than the time a wrong answer takes, so that nothing of a closed gate is still due when
// the next one opens.
constexpr int kCloseMs = kGateWrongAnswerMs + 100;

// A child's pace: a few taps a second.
void pause(TestApp& app, engine::Random& child) {
  app.advance(child.random(150, 600));
}

// Two draws for one call are drawn in statements of their own (y before x, the order
// these runs have always had): a call's arguments come in the compiler's order, and one
// seed must give one run on every processor.
void tapAt(TestApp& app, GatePoint p, engine::Random& child) {
  // Anywhere on the key's face, not only its centre.
  const int dy = child.random(-20, 20), dx = child.random(-25, 25);
  app.tap(p.x + dx, p.y + dy);
}

// One toddler action; `step` counts the actions of the run.
void act(TestApp& app, Toddler kind, engine::Random& child, int step, int& chosen, int& direction) {
  // The absolute bounds are used for the random places, so taps and palms may also land beside the
  // gate's panel.
  Context& ctx = app.ctx();
  const double x0 = ctx.absolute_x0, x1 = ctx.absolute_x1, y0 = ctx.absolute_y0, y1 = ctx.absolute_y1;
  switch (kind) {
    case Toddler::randomTaps: {
      const int y = child.random(int(y0), int(y1)), x = child.random(int(x0), int(x1));
      app.tap(x, y);
      break;
    }
    // Keys are numbered from 0 up to kGateOkKey, the highest, so this range takes in the delete
    // and OK keys as well as the digits.
    case Toddler::keyTaps:
      tapAt(app, parentalGateKey(ctx, child.random(0, kGateOkKey)), child);
      break;
    case Toddler::mashOneKey:
      tapAt(app, parentalGateKey(ctx, chosen), child);
      break;
    case Toddler::rowSweeps: {
      // Along a row and on into the next, one way or the other.
      const int along = direction > 0 ? step % 12 : 11 - step % 12;
      // `chosen` only shifts the starting row, and the remainder wraps it round. In step 13,
      // `along` is 1 going forward and 10 going backward.
      const int column = along % kGateColumns, row = (along / kGateColumns + chosen) % kGateRows;
      // The slots are searched for the key that sits in this cell. A cell that holds no key gets
      // no tap, and the step passes with the pause alone.
      for (int key = 0; key <= kGateOkKey; ++key)
        if (gateKeySlot(key).column == column && gateKeySlot(key).row == row)
          tapAt(app, parentalGateKey(ctx, key), child);
      break;
    }
    case Toddler::columnSweeps: {
      // Down a column and on to the next, starting anywhere.
      const int along = (direction > 0 ? step : 11 - step % 12) + chosen * kGateRows;
      // Going forward with `chosen` 1, step 0 gives `along` equal to kGateRows, which is the top
      // of the second column. The remainders wrap the sweep round, so `step` may grow without
      // limit.
      const int column = (along / kGateRows) % kGateColumns, row = along % kGateRows;
      for (int key = 0; key <= kGateOkKey; ++key)
        if (gateKeySlot(key).column == column && gateKeySlot(key).row == row)
          tapAt(app, parentalGateKey(ctx, key), child);
      break;
    }
    case Toddler::palms: {
      const double cx = child.random(int(x0), int(x1)), cy = child.random(int(y0), int(y1));
      // The fingers share one centre but draw their own offsets, and draw them again on lifting. A
      // finger may thus end up to 90 units across and 70 down from where it began, with no move
      // reported in between.
      const int fingers = child.random(3, 5);
      const auto fingerNear = [&](Phase phase, int f) {
        const int dy = child.random(-35, 35), dx = child.random(-45, 45);
        app.touch(phase, f, cx + dx, cy + dy);
      };
      for (int f = 0; f < fingers; ++f) fingerNear(Phase::began, f);
      app.advance(child.random(80, 400));
      for (int f = 0; f < fingers; ++f) fingerNear(Phase::ended, f);
      break;
    }
    case Toddler::slides: {
      double x = child.random(int(x0), int(x1)), y = child.random(int(y0), int(y1));
      const double dx = child.random(-30, 30), dy = child.random(-20, 20);
      app.touch(Phase::began, 0, x, y);
      // Six moves in equal steps, 33 ms apart. The lift comes at the last place moved to, at most
      // 180 units across and 120 down from the start.
      for (int i = 0; i < 6; ++i) {
        app.advance(33);
        x += dx, y += dy;
        app.touch(Phase::moved, 0, x, y);
      }
      app.touch(Phase::ended, 0, x, y);
      break;
    }
    case Toddler::longHolds: {
      const GatePoint key = parentalGateKey(ctx, child.random(0, kGateOkKey));
      app.touch(Phase::began, 0, key.x, key.y);
      // Held at least 50 ms beyond kGateTapMs, then lifted within 5 units of the key's centre, so
      // it is the length of the press and not its place that sets this apart from a tap.
      app.advance(child.random(kGateTapMs + 50, 4000));
      const int dy = child.random(-5, 5), dx = child.random(-5, 5);
      app.touch(Phase::ended, 0, key.x + dx, key.y + dy);
      break;
    }
    case Toddler::backKeySpam:
      app.key("back", true);
      app.key("back", false);
      break;
  }
}

}  // namespace

// Built once and shared by the callers. A kind added to the enum has to be added to this list and
// to toddlerName by hand.
const std::vector<Toddler>& allToddlers() {
  static const std::vector<Toddler> kinds{Toddler::randomTaps,   Toddler::keyTaps,
                                          Toddler::mashOneKey,
                                          Toddler::rowSweeps,  Toddler::columnSweeps,
                                          Toddler::palms,      Toddler::slides,
                                          Toddler::longHolds,  Toddler::backKeySpam};
  return kinds;
}

const char* toddlerName(Toddler kind) {
  switch (kind) {
    case Toddler::randomTaps: return "random taps";
    case Toddler::keyTaps: return "random keys";
    case Toddler::mashOneKey: return "one key mashed";
    case Toddler::rowSweeps: return "row sweeps";
    case Toddler::columnSweeps: return "column sweeps";
    case Toddler::palms: return "palms of 3 to 5 fingers";
    case Toddler::slides: return "slides";
    case Toddler::longHolds: return "long holds";
    case Toddler::backKeySpam: return "back key";
  }
  // Reached only by a value that is not one of the enum's names.
  return "?";
}

bool toddlerAtTheGate(TestApp& app, Toddler kind, engine::Random& child) {
  bool passed = false;
  // The callback writes to a local through a reference, so it must not run once this function has
  // returned. The same holds in grownUpAtTheGate.
  if (!openParentalGate(app.ctx(), [&passed](GateOutcome o) { passed = o == GateOutcome::passed; }))
    return false;
  // Drawn once for the whole run: the key that is mashed, or the row or column where a sweep
  // starts. Kinds that use neither value still draw both, so the generator is at the same point
  // for each kind when the first action begins.
  int chosen = child.random(0, kGateOkKey);
  int direction = child.coin();
  for (int step = 0; step < kToddlerActions && parentalGateOpen(app.ctx()); ++step) {
    act(app, kind, child, step, chosen, direction);
    pause(app, child);
  }
  closeParentalGate(app.ctx());
  app.advance(kCloseMs);
  return passed;
}

std::optional<int> answerFromTrace(TestApp& app) {
  const auto lines = app.trace("log");
  const std::string mark = " log gate: ";
  // Searched from the end, because the trace may still hold the questions of gates opened earlier;
  // the last one belongs to the gate now open.
  auto it = std::find_if(lines.rbegin(), lines.rend(),
                         [&](const std::string& l) { return l.find(mark) != std::string::npos; });
  if (it == lines.rend()) return std::nullopt;
  const std::string asked = it->substr(it->find(mark) + mark.size());
  const auto lookup = [&app](const std::string& key) { return app.ctx().L(key); };
  // The grown-up knows the words: every number that has one, with both signs.
  for (int answer = 10; answer <= 99; ++answer)
    for (const GateQuestion& q : gateQuestionsFor(answer))
      if (gateQuestionText(lookup, q) == asked) return q.answer();
  // A question was logged, but no number from 10 to 99 gives that text in the app's language.
  return std::nullopt;
}

bool grownUpAtTheGate(TestApp& app, engine::Random& hand) {
  bool passed = false;
  if (!openParentalGate(app.ctx(), [&passed](GateOutcome o) { passed = o == GateOutcome::passed; }))
    return false;
  // The question must be read after the gate is opened, as opening it is what writes the line to
  // the trace.
  const auto answer = answerFromTrace(app);
  if (!answer) {
    closeParentalGate(app.ctx());
    return false;
  }
  const auto type = [&](const std::string& digits) {
    for (char d : digits) {
      app.tapGateKey(d - '0');
      app.advance(hand.random(150, 400));
    }
  };
  if (hand.random(1, 3) == 1) {  // a slip, seen and put right
    // For the answer 47 this types 4 and a random digit, say 42. One press of the delete key has
    // to empty the entry, since the whole answer is typed again afterwards.
    type(std::to_string(*answer / 10) + char('0' + hand.random(0, 9)));
    app.tapGateKey(kGateDeleteKey);
    app.advance(hand.random(150, 400));
  }
  type(std::to_string(*answer));
  app.tapGateKey(kGateOkKey);
  closeParentalGate(app.ctx());
  app.advance(kCloseMs);
  return passed;
}

}  // namespace tobbelkin::testing
