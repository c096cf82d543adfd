// Toddlers and grown-ups at the parental gate, thousands of seeded runs of each kind, in
// the app itself (its test device, the simulated clock): how many got through.
//
//   build/release/bench/gate_toddlers [RUNS_PER_KIND] [SEED]    (default 2000 and 1)
#include <cstdio>
#include <cstdlib>

#include "app/testing/gate_players.h"

int main(int argc, char** argv) {
  using namespace tobbelkin::testing;
  const int runs = argc > 1 ? std::atoi(argv[1]) : 2000;
  const auto seed = static_cast<uint32_t>(argc > 2 ? std::atol(argv[2]) : 1);
  TestAppOptions options;
  options.simulator = true;  // the question in the trace
  options.startScene = "cat-menu";
  TestApp app(options);
  app.advance(400);
  engine::Random child(seed);
  int all = 0, passedAll = 0;
  for (Toddler kind : allToddlers()) {
    int passed = 0;
    for (int i = 0; i < runs; ++i) passed += toddlerAtTheGate(app, kind, child);
    std::printf("%-24s %5d of %d passed (%.2f %%)\n", toddlerName(kind), passed, runs,
                100.0 * passed / runs);
    all += runs;
    passedAll += passed;
  }
  std::printf("%-24s %5d of %d passed (%.3f %%)\n", "all toddlers", passedAll, all,
              100.0 * passedAll / all);
  int grownUps = 0;
  for (int i = 0; i < runs; ++i) grownUps += grownUpAtTheGate(app, child);
  std::printf("%-24s %5d of %d passed\n", "grown-ups (from the trace)", grownUps, runs);
  std::printf("the app is still in %s\n", app.scene().c_str());
  return 0;
}
