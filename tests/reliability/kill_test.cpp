// Launches killed with SIGKILL at random moments, one data folder each chain: the save
// file always decodes, and the launch count never goes back. TOBBELKIN_KILL_LAUNCHES sets
// how many launches in all (24 by default; docs/reliability.md has the 300-launch run).
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "app/boot.h"
#include "common/save_cipher.h"
#include "common/save_codec.h"
#include "common/save_file.h"
#include "tests/reliability/run_app.h"

namespace fs = std::filesystem;

namespace tobbelkin::reliability {
namespace {

constexpr int kChains = 4;  // data folders played in parallel

struct ChainResult {
  int launches = 0, killed = 0, countedAfterKill = 0;
  int midSave = 0;  // killed with the temporary file written but not yet renamed
  std::vector<std::string> failures;
};

// The save's launch count, or -1 when there is no file; a failure when it does not decode.
int savedStarts(const fs::path& data, std::vector<std::string>& failures) {
  const fs::path file = data / kSaveFileName;
  if (!fs::exists(file)) return -1;
  const LoadedSave loaded = decodeSave(slurp(file), md5Hex(buildSavePassphrase()));
  if (loaded.status != SaveStatus::ok) {
    failures.push_back("the save does not decode: " + loaded.error);
    return -1;
  }
  return loaded.record["starts"].get<int>();
}

ChainResult runChain(const fs::path& dir, int launches, uint32_t seed) {
  ChainResult result;
  std::mt19937 random(seed);
  AppLaunch launch;
  launch.dir = dir;
  launch.script = "wait 200\nquit\n";
  // The first launch, whole, gives the span in which the others are killed.
  const auto start = std::chrono::steady_clock::now();
  AppRun first = runApp(launch);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  if (first.status != 0) result.failures.push_back("the first launch failed: " + first.errors);
  int starts = savedStarts(dataDir(launch), result.failures);
  for (int i = 1; i < launches && result.failures.empty(); ++i) {
    const auto delay = std::chrono::microseconds(
        std::uniform_int_distribution<int64_t>(0, span.count())(random));
    launch.whileRunning = [delay](pid_t pid) {
      std::this_thread::sleep_for(delay);
      ::kill(pid, SIGKILL);
    };
    const AppRun run = runApp(launch);
    ++result.launches;
    const int now = savedStarts(dataDir(launch), result.failures);
    if (now < starts)
      result.failures.push_back("the launch count went back from " + std::to_string(starts) +
                                " to " + std::to_string(now));
    if (run.signal == SIGKILL) {
      ++result.killed;
      result.countedAfterKill += now > starts;
      result.midSave += fs::exists(dataDir(launch) / kSaveTempName);
    }
    starts = now;
  }
  ++result.launches;
  return result;
}

TEST(Kill, ASaveKilledAtAnyMomentStillDecodesAndNeverCountsBack) {
  const char* setting = std::getenv("TOBBELKIN_KILL_LAUNCHES");
  const int launches = std::max(kChains, setting ? std::atoi(setting) : 24);
  const fs::path root = fs::temp_directory_path() / ("reliability_kill_" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::vector<ChainResult> results(kChains);
  std::vector<std::thread> chains;
  for (int c = 0; c < kChains; ++c)
    chains.emplace_back([&, c] {
      results[c] = runChain(root / std::to_string(c), launches / kChains, 17u + c);
    });
  for (auto& t : chains) t.join();
  int total = 0, killed = 0, counted = 0, midSave = 0;
  for (const ChainResult& r : results) {
    for (const std::string& f : r.failures) ADD_FAILURE() << f;
    total += r.launches;
    killed += r.killed;
    counted += r.countedAfterKill;
    midSave += r.midSave;
  }
  std::printf("%d launches, %d killed while running (%d after counting the launch, %d in the "
              "middle of a save)\n", total, killed, counted, midSave);
  EXPECT_GT(killed, 0);
  fs::remove_all(root);
}

}  // namespace
}  // namespace tobbelkin::reliability
