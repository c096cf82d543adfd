// tobbelkin_monkey: the monkey at every registered scene, one process per scene (a few at
// a time), so a crash or a sanitizer report names its scene and the others go on.
//
//   tobbelkin_monkey [--seed N] [--minutes M | --hours H] [--launch-minutes L]
//                    [--scene NAME] [--jobs J]
//
// M (or H) is simulated time per scene, played in launches of L minutes (3 by default)
// that share one documents folder. Exit status 1 when any scene failed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/reliability/monkey.h"

namespace {

using tobbelkin::reliability::MonkeyPlan;
using tobbelkin::reliability::MonkeyReport;

int runOne(const MonkeyPlan& plan) {
  const MonkeyReport r = tobbelkin::reliability::runMonkey(plan);
  std::string visited;
  for (const std::string& s : r.scenesVisited) visited += " " + s;
  std::printf("%-12s seed %u: %d launches, %.1f simulated min (%.0f %% there), %ld actions, %zu sounds, "
              "peak %zu objects, peak %zu timers (%zu registered), %d links opened by chance, "
              "visited%s%s%s\n",
              plan.scene.c_str(), plan.seed, r.launches, r.simulatedMs / 60000.0,
              r.simulatedMs > 0 ? 100.0 * r.homeMs / r.simulatedMs : 0.0, r.actions,
              r.soundsStarted, r.peakObjects, r.peakTimers, r.peakRegistered, r.linksOpened, visited.c_str(),
              r.failure.empty() ? "" : ": FAILED, ", r.failure.c_str());
  std::fflush(stdout);
  return r.failure.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t seed = 1;
  double minutes = 3, launchMinutes = 3;
  int jobs = 4;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--seed") seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    else if (flag == "--minutes") minutes = std::atof(value.c_str());
    else if (flag == "--hours") minutes = std::atof(value.c_str()) * 60;
    else if (flag == "--launch-minutes") launchMinutes = std::atof(value.c_str());
    else if (flag == "--scene") only = value;
    else if (flag == "--jobs") jobs = std::max(1, std::atoi(value.c_str()));
    else {
      std::fprintf(stderr, "unknown flag %s\n", flag.c_str());
      return 2;
    }
  }
  std::vector<std::string> scenes =
      only.empty() ? tobbelkin::reliability::registeredScenes() : std::vector<std::string>{only};

  std::map<pid_t, std::string> running;
  int failures = 0;
  const auto reap = [&] {
    int status = 0;
    const pid_t pid = ::wait(&status);
    if (pid <= 0) return;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ++failures;
      if (WIFSIGNALED(status))
        std::printf("%-12s: killed by signal %d\n", running[pid].c_str(), WTERMSIG(status));
    }
    running.erase(pid);
  };
  for (size_t i = 0; i < scenes.size(); ++i) {
    while (static_cast<int>(running.size()) >= jobs) reap();
    MonkeyPlan plan;
    plan.scene = scenes[i];
    plan.seed = seed + static_cast<uint32_t>(i) * 1000;
    plan.simulatedMs = static_cast<int64_t>(minutes * 60000);
    plan.launchMs = std::max<int64_t>(1000, static_cast<int64_t>(launchMinutes * 60000));
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) std::exit(runOne(plan));  // exit, not _exit: the leak check runs
    running[pid] = plan.scene;
  }
  while (!running.empty()) reap();
  return failures == 0 ? 0 : 1;
}
