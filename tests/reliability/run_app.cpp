/*
 * Prepares a folder for one run of the app, starts the app as a child process and gathers how it
 * ended. The script and the argument and environment lists come first, then the fork, then a
 * polling loop that empties the error pipe until the child ends or its time is up. The trace is
 * read last, once the child has been reaped and can write no more.
 */
#include "tests/reliability/run_app.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace tobbelkin::reliability {

std::string appBinary() {
  return TOBBELKIN_BINARY;
}

AppRun runApp(const AppLaunch& launch) {
  fs::create_directories(launch.dir);
  const fs::path scriptFile = launch.scriptFile.empty() ? launch.dir / "script.txt" : launch.scriptFile;
  if (launch.scriptFile.empty()) std::ofstream(scriptFile, std::ios::binary) << launch.script;
  const fs::path tracePath = launch.dir / "trace.txt";
  // A trace left by an earlier run in this folder could otherwise be taken for this run's.
  fs::remove(tracePath);
  std::vector<std::string> args = {appBinary(),
                                   "--headless",
                                   "--data-dir",
                                   dataDir(launch).string(),
                                   "--trace",
                                   tracePath.string(),
                                   "--script",
                                   scriptFile.string()};
  // Takes out indices 2 and 3, the option and its value. This must come before the next erase,
  // which moves them down to 1 and 2.
  if (!launch.givenDataDir) args.erase(args.begin() + 2, args.begin() + 4);
  if (!launch.headless) args.erase(args.begin() + 1);
  args.insert(args.end(), launch.flags.begin(), launch.flags.end());

  // Everything the child needs is made before the fork: after it, in a process with
  // threads, only plain system calls are safe.
  std::vector<char*> argv;
  // These pointers look into `args`, which must stay unchanged until the exec.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // Names are compared with their '=', so an entry for A does not hide one for AB.
  const auto overridden = [&launch](std::string_view entry) {
    for (const std::string& e : launch.environment)
      if (entry.substr(0, entry.find('=') + 1) == e.substr(0, e.find('=') + 1)) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!overridden(*e)) envp.push_back(*e);
  for (const std::string& e : launch.environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  // Standard error comes through a pipe, which no file-size limit of the child touches.
  int errors[2];
  if (::pipe(errors) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(errors[1], 2);
    ::close(errors[0]);
    ::close(errors[1]);
    if (launch.inChild) launch.inChild();
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(errors[1]);
  ::fcntl(errors[0], F_SETFL, O_NONBLOCK);
  AppRun run;
  // With the pipe non-blocking, an empty pipe gives -1 and a closed one 0; either ends the loop
  // without waiting.
  const auto drain = [&] {
    char buffer[4096];
    for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) > 0;) run.errors.append(buffer, n);
  };
  // Called before the deadline is set, so the time it takes is not counted in `timeoutMs`.
  if (launch.whileRunning) launch.whileRunning(pid);
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(launch.timeoutMs);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    // A child that had filled the pipe would block in its write and never exit.
    drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Picks up what was written after the last round.
  drain();
  ::close(errors[0]);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.trace = slurp(tracePath);
  return run;
}

}  // namespace tobbelkin::reliability
