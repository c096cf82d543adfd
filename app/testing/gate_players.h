// Who meets the parental gate, scripted: toddlers of every kind (random taps, random keys,
// one key mashed, rows and columns swept, palms, slides, long holds, the back key) and a
// grown-up who reads the question from the trace. Shared by the gate's tests and its bench.
//
//   TestApp app(options);  // options.simulator: the question in the trace
//   engine::Random child(7);
//   bool passed = toddlerAtTheGate(app, Toddler::palms, child);
#pragma once

#include <string>
#include <vector>

#include "app/testing/test_app.h"
#include "engine/core/random.h"

namespace tobbelkin::testing {

enum class Toddler {
  randomTaps,
  keyTaps,  // random taps on the keys alone, never beside the panel
  mashOneKey,
  rowSweeps,
  columnSweeps,
  palms,
  slides,
  longHolds,
  backKeySpam
};
const std::vector<Toddler>& allToddlers();
const char* toddlerName(Toddler kind);

// Opens a gate over whatever `app` shows and lets a toddler of `kind` at it for up to
// kToddlerActions actions, or until the gate closes; true when the gate was passed. The
// gate is closed afterwards, and the app moved on until nothing of it is due.
inline constexpr int kToddlerActions = 40;
bool toddlerAtTheGate(TestApp& app, Toddler kind, engine::Random& child);

// The question the open gate asked, as the trace tells it (the app in the simulator
// writes it to the debug log): its answer, read back through the language's number
// words; nullopt when the trace holds no question.
std::optional<int> answerFromTrace(TestApp& app);
// A grown-up at an open gate: reads the question from the trace and answers it, now and
// then mistyping and clearing it first. True when the gate was passed.
bool grownUpAtTheGate(TestApp& app, engine::Random& hand);

}  // namespace tobbelkin::testing
