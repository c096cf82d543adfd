/*
 * Turns the command line into a LaunchOptions, or into an error message and no options at all. One
 * pass over the arguments handles flags without a value first, then takes the next argument as the
 * value of any other known flag, checking it through the small parsers above. The app's own flags
 * are accepted by name and their values stored unchecked. The usage text is written by hand apart
 * from the app's flags, so a new platform flag has to be added in both places.
 */
#include "engine/sdl/platform/launch_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cstdio>

namespace engine::sdl {
namespace {

// Half the mixer's channels: the app keeps the other half for its own sounds.
constexpr int kMaxVoices = 16;

// Accepts only text that is a number from end to end: "12a" stops before the a, so ptr is not end.
// A leading minus is taken, a plus or a blank is not, and overflow comes back in ec.
bool parseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is no
// number. Both sides must lie from 16 to 16384; w and h are written only on success.
bool parseScreen(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  long long a = 0, b = 0;
  if (!parseInt(text.substr(0, x), a) || !parseInt(text.substr(x + 1), b)) return false;
  if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// YYYY-MM-DDTHH:MM:SS with plausible field ranges.
bool validDate(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  // The seventh conversion catches trailing text: a full date gives 6, one with a character after
  // it gives 7. Shorter matches return here, before unset fields are read.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return false;
  // The length rejects short fields, which %2d would accept: "2024-1-05T10:00:00" has 18
  // characters. The day is not compared with the month, and second 60 leaves room for a leap
  // second.
  return text.size() == 19 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h >= 0 && h <= 23 &&
         mi >= 0 && mi <= 59 && s >= 0 && s <= 60;
}

}  // namespace

std::optional<RendererChoice> rendererChoiceOf(const std::string& name) {
  if (name == "software") return RendererChoice::software;
  if (name == "accelerated") return RendererChoice::accelerated;
  return std::nullopt;
}

// A flag given with an empty value returns that empty text, not the fallback.
std::string LaunchOptions::extraOr(const std::string& name, const std::string& fallback) const {
  auto it = extra.find(name);
  return it == extra.end() ? fallback : it->second;
}

ParseResult parseLaunchOptions(int argc, const char* const* argv,
                               const std::vector<AppFlag>& appFlags) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is the program.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseLaunchOptions(args, appFlags);
}

ParseResult parseLaunchOptions(const std::vector<std::string>& args,
                               const std::vector<AppFlag>& appFlags) {
  LaunchOptions o;
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "-h") {
      // Parsing goes on, so a bad flag after this one is still an error.
      o.help = true;
      continue;
    }
    if (flag.rfind("--", 0) != 0 || flag.size() == 2)
      return fail("unexpected argument '" + flag + "'");
    // Flags without a value.
    if (flag == "--help") {
      o.help = true;
      continue;
    }
    if (flag == "--version") {
      o.version = true;
      continue;
    }
    if (flag == "--headless") {
      o.headless = true;
      continue;
    }
    if (flag == "--simulator") {
      o.simulator = true;
      continue;
    }
    if (flag == "--stats") {
      o.stats = true;
      continue;
    }
    const std::string name = flag.substr(2);
    static const char* const withValue[] = {"script", "trace", "data-dir", "lang",  "screen",
                                            "store",  "seed",  "date",     "scene", "voices",
                                            "renderer"};
    const bool ours = std::find(std::begin(withValue), std::end(withValue), name) !=
                      std::end(withValue);
    const bool apps = std::any_of(appFlags.begin(), appFlags.end(),
                                  [&](const AppFlag& f) { return f.name == name; });
    if (!ours && !apps) return fail("unknown flag " + flag + " (--help lists the flags)");
    // A following flag is not swallowed as a value: "--lang --stats" fails here. A single dash
    // passes, which lets "--trace -" through and leaves "--seed -1" to the range check.
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
      return fail("flag " + flag + " needs a value");
    // Moves i past the value, so the loop does not read it as a flag. A flag given twice keeps its
    // last value.
    const std::string& value = args[++i];
    if (name == "script")
      o.scriptPath = value;
    else if (name == "trace")
      o.tracePath = value;
    else if (name == "data-dir")
      o.dataDir = value;
    else if (name == "lang")
      o.lang = value;
    else if (name == "store")
      o.store = value;
    else if (name == "scene")
      o.scene = value;
    else if (name == "screen") {
      if (!parseScreen(value, o.screenWidth, o.screenHeight))
        return fail("flag --screen wants WxH in pixels, got '" + value + "'");
    } else if (name == "seed") {
      long long n = 0;
      // Checked while still a long long: 4294967296 is refused here, where the cast below would
      // turn it into 0.
      if (!parseInt(value, n) || n < 0 || n > 0xffffffffLL)
        return fail("flag --seed wants a whole number from 0 to 4294967295, got '" + value + "'");
      o.seed = static_cast<uint32_t>(n);
    } else if (name == "voices") {
      long long n = 0;
      if (!parseInt(value, n) || n < 0 || n > kMaxVoices)
        return fail("flag --voices wants a whole number from 0 to " + std::to_string(kMaxVoices) +
                    ", got '" + value + "'");
      o.voices = static_cast<int>(n);
    } else if (name == "renderer") {
      o.renderer = rendererChoiceOf(value);
      if (!o.renderer)
        return fail("flag --renderer wants software or accelerated, got '" + value + "'");
    } else if (name == "date") {
      if (!validDate(value))
        return fail("flag --date wants YYYY-MM-DDTHH:MM:SS, got '" + value + "'");
      o.date = value;
    } else {
      // Reached only by names from appFlags, as every name in withValue has its own branch above.
      o.extra[name] = value;
    }
  }
  // Checked after the loop so that --date and --headless may come in either order.
  if (!o.date.empty() && !o.headless) return fail("flag --date works only with --headless");
  return ParseResult{o, ""};
}

std::string usageText(const std::string& program, const std::vector<AppFlag>& appFlags) {
  std::string usage = "usage: " + program + " [flags]\n"
         "  --help                print these flags and exit\n"
         "  --version             print the version and exit\n"
         "  --headless            no window, no sound device, software renderer\n"
         "  --script FILE         run the commands of FILE, then quit\n"
         "  --trace FILE|-        write one line per event\n"
         "  --data-dir DIR        the documents folder\n"
         "  --lang CODE           the device language\n"
         "  --screen WxH          the device screen in pixels\n"
         "  --store NAME          the target store\n"
         "  --seed N              the random seed\n"
         "  --simulator           run as the development simulator\n"
         "  --date YYYY-MM-DDTHH:MM:SS   the local date and time at launch (headless only)\n"
         "  --scene NAME          start in the named scene\n"
         "  --stats               print frame-time medians and launch time at exit\n"
         "  --voices N            N steady tones beside the app's sounds (a load for the mixer)\n"
         "  --renderer software|accelerated   which SDL renderer draws (headless too)\n";
  for (const AppFlag& f : appFlags) {
    std::string left = "  --" + f.name + " " + f.value;
    // Pads to column 24, or by one space when the text is longer: "  --modo NAME" has 13
    // characters and grows to 24, while 30 grow to 31.
    left.resize(std::max<size_t>(left.size() + 1, 24), ' ');
    usage += left + f.meaning + "\n";
  }
  return usage;
}

}  // namespace engine::sdl
