// Runs the app binary headless as a separate process, for the tests that need a real
// process: signals, file-size limits, hostile files in a real data folder, kills.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/read_file.h"

namespace tobbelkin::reliability {

struct AppRun {
  int status = -1;      // the exit status, or -1 when a signal ended it
  int signal = 0;       // the signal that ended it
  bool timedOut = false;
  std::string errors;   // standard error
  std::string trace;    // the trace file
};

struct AppLaunch {
  std::filesystem::path dir;  // the run's folder: data/, script.txt, trace.txt
  std::string script = "quit\n";
  std::filesystem::path scriptFile;  // empty: script.txt in `dir`, holding `script`
  std::vector<std::string> flags;  // beyond --headless, --data-dir, --trace, --script
  bool givenDataDir = true;  // false: no --data-dir, the app finds its own folder
  bool headless = true;      // false: a window (SDL_VIDEODRIVER=offscreen shows none)
  std::vector<std::string> environment;  // NAME=VALUE, over this process's
  // Runs in the child before the binary starts (e.g. setrlimit): plain system calls only.
  std::function<void()> inChild;
  int timeoutMs = 20000;  // then SIGKILL, and timedOut
  // When set, called once the process runs; it may signal the pid (the run still waits).
  std::function<void(pid_t)> whileRunning;
};

// The binary's path (from the build).
std::string appBinary();
// The data folder of a launch.
inline std::filesystem::path dataDir(const AppLaunch& l) { return l.dir / "data"; }

AppRun runApp(const AppLaunch& launch);

using test::slurp;

}  // namespace tobbelkin::reliability
