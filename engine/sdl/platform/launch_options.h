// The flags the binary takes, parsed once at launch. Parsing knows nothing of SDL or of
// the engine, so the tests check it on plain argument lists.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

// A flag the app reads itself, with a value ("--modo guiado"); the platform knows it only
// to accept it and to list it in the usage.
struct AppFlag {
  std::string name;     // without the dashes
  std::string value;    // how the usage names its value
  std::string meaning;  // the usage's line
};

// Which SDL renderer draws: chosen as the platform sees fit, or asked for.
enum class RendererChoice {
  automatic,    // the GPU where there is one, else the software renderer
  software,     // SDL's software renderer (and our own loops onto its frame)
  accelerated,  // SDL's GPU renderer even where OpenGL is drawn by the processor
};

// "software" or "accelerated" as a choice; nothing for other text.
std::optional<RendererChoice> rendererChoiceOf(const std::string& name);

struct LaunchOptions {
  bool help = false;       // --help: print the usage and exit
  bool version = false;    // --version: print the version and exit
  bool headless = false;   // dummy video, software renderer into a surface, no sound device
  std::string scriptPath;  // --script FILE: run its commands, then quit
  std::string tracePath;   // --trace FILE|-  ("-" is standard output)
  std::string dataDir;     // --data-dir DIR: the documents folder
  std::string lang;        // --lang CODE: overrides the device language
  int screenWidth = 0;     // --screen WxH: the device screen in pixels (0: default)
  int screenHeight = 0;
  std::string store;             // --store NAME: overrides the build's target store
  std::optional<uint32_t> seed;  // --seed N
  bool simulator = false;        // --simulator: development simulator (debug log, shot key)
  std::string date;              // --date YYYY-MM-DDTHH:MM:SS (headless only)
  std::string scene;             // --scene NAME: start in a named scene (for testing)
  bool stats = false;            // --stats: print frame-time medians and launch time at exit
  int voices = 0;  // --voices N: N steady tones sound beside the app's own (a load for the mixer)
  // --renderer software|accelerated (else the environment's PREFIX_RENDERER, else automatic)
  std::optional<RendererChoice> renderer;
  // The app's own flags that were given, e.g. "modo" -> "guiado".
  std::map<std::string, std::string> extra;

  // The value of an extra flag, or `fallback` when it was not given.
  std::string extraOr(const std::string& name, const std::string& fallback) const;
};

struct ParseResult {
  std::optional<LaunchOptions> options;  // empty on an error
  std::string error;                     // a one-line message naming the bad flag
};

// Parses argv[1..argc-1]. The app's flags go to `extra`; an unknown flag, or a known one
// with a missing or malformed value, is an error.
ParseResult parseLaunchOptions(int argc, const char* const* argv,
                               const std::vector<AppFlag>& appFlags = {});
ParseResult parseLaunchOptions(const std::vector<std::string>& args,
                               const std::vector<AppFlag>& appFlags = {});

// A usage text listing the flags, the app's among them.
std::string usageText(const std::string& program, const std::vector<AppFlag>& appFlags = {});

}  // namespace engine::sdl
