/*
 * Checks the two text readers that set up a run: the one for command-line flags and the one for
 * script files. Both hand back a result holding either what was read or an error, so the tests
 * look at the error before they use the rest. Good input is compared value by value. Bad input
 * must leave nothing to run and give an error that names the flag or the script line at fault.
 */
#include "engine/sdl/platform/launch_options.h"

#include <gtest/gtest.h>

#include "engine/sdl/script/script.h"

namespace engine::sdl {
namespace {

// An app's own flag takes a value like the built-in ones, and its placeholder and description feed
// the usage text.
const std::vector<AppFlag> kAppFlags = {{"modo", "MODE", "the piano's mode"}};

TEST(LaunchOptions, ReadsEveryFlagAndKeepsTheAppsOwn) {
  // Switches such as --headless and --stats stand alone, while the other flags take the argument
  // after them. The list starts at the first flag, with no program name before it.
  auto r = parseLaunchOptions(
      {"--headless", "--script", "s.txt",  "--trace",     "-",       "--data-dir",
       "/tmp/d",     "--lang",   "ar",     "--screen",    "960x480", "--store",
       "apple",      "--seed",   "42",     "--simulator", "--date",  "2024-02-29T23:59:58",
       "--scene",    "piano",    "--modo", "guiado",      "--stats", "--voices",
       "10",         "--renderer", "accelerated"},
      kAppFlags);
  // Stops the test here on an error, because the next line dereferences the options.
  ASSERT_TRUE(r.options) << r.error;
  const LaunchOptions& o = *r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.simulator);
  EXPECT_TRUE(o.stats);
  EXPECT_EQ(o.voices, 10);
  EXPECT_EQ(o.renderer, RendererChoice::accelerated);
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.tracePath, "-");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.lang, "ar");
  EXPECT_EQ(o.screenWidth, 960);
  EXPECT_EQ(o.screenHeight, 480);
  EXPECT_EQ(o.store, "apple");
  EXPECT_EQ(o.seed, 42u);
  // 29 February is accepted since 2024 is a leap year. A date is allowed here only because
  // --headless is given too.
  EXPECT_EQ(o.date, "2024-02-29T23:59:58");
  EXPECT_EQ(o.scene, "piano");
  // An app flag is looked up by its name without the dashes, and the second argument is the answer
  // when it was not given.
  EXPECT_EQ(o.extraOr("modo", "pentagrama"), "guiado");
  EXPECT_EQ(o.extraOr("absent", "fallback"), "fallback");
  EXPECT_FALSE(o.help || o.version);
  for (const char* ask : {"--help", "-h"})
    EXPECT_TRUE(parseLaunchOptions({"--headless", ask}, kAppFlags).options->help) << ask;
  EXPECT_TRUE(parseLaunchOptions({"--version"}).options->version);
  EXPECT_NE(usageText("tobbelkin", kAppFlags).find("--modo MODE"), std::string::npos);
}

TEST(LaunchOptions, RejectsMalformedValuesNamingTheFlag) {
  struct Case {
    std::vector<std::string> args;
    // Text the error must contain somewhere, not the whole message.
    std::string mentions;
  };
  // Covers values that are missing, malformed or out of range, flags that need another flag, and
  // unknown words. A following flag is not taken as a value, so "--trace --headless" fails, though
  // the lone "-" in the test above is a valid trace path.
  const Case cases[] = {
      {{"--screen", "960"}, "--screen"},
      {{"--screen", "0x480"}, "--screen"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--voices", "17"}, "--voices"},  // more than half the mixer's channels
      {{"--voices", "-1"}, "--voices"},
      {{"--renderer", "opengl"}, "--renderer"},
      {{"--renderer"}, "--renderer"},
      {{"--headless", "--date", "2024-13-01T00:00:00"}, "--date"},
      {{"--headless", "--date", "yesterday"}, "--date"},
      {{"--date", "2024-01-01T00:00:00"}, "--headless"},
      {{"--script"}, "--script"},
      {{"--trace", "--headless"}, "--trace"},
      {{"stray"}, "stray"},
      {{"--verbose"}, "unknown flag --verbose"},  // a typo must not start the app unseen
      {{"--fullscreen", "yes"}, "unknown flag --fullscreen"},
      {{"--modo"}, "--modo needs a value"},
  };
  for (const Case& c : cases) {
    auto r = parseLaunchOptions(c.args, kAppFlags);
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

TEST(Script, ParsesEveryCommandSkippingCommentsAndBlanks) {
  // Twelve lines of text, of which the comment and the blank give no command, so ten remain.
  auto r = script::parse(
      "# a comment\n"
      "wait 500\n"
      "\n"
      "tap 360 240   # trailing comment\n"
      "touch began 2 10.5 20\n"
      "drag 1 0 0 100 50 300\n"
      "key back down\n"
      "suspend\nresume\n"
      "shot out.png\n"
      "dump tree.json\n"
      "quit\n");
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_EQ(r.lines.size(), 10u);
  EXPECT_EQ(r.lines[0].number, 2);
  // std::get throws if the line was read as another command, so each of these checks the kind as
  // well as the value.
  EXPECT_EQ(std::get<script::Wait>(r.lines[0].command).ms, 500);
  EXPECT_EQ(std::get<script::Tap>(r.lines[1].command).x, 360);
  auto touch = std::get<script::Touch>(r.lines[2].command);
  EXPECT_EQ(touch.phase, script::TouchPhase::began);
  EXPECT_EQ(touch.id, 2);
  EXPECT_DOUBLE_EQ(touch.x, 10.5);
  auto drag = std::get<script::Drag>(r.lines[3].command);
  EXPECT_EQ(drag.ms, 300);
  EXPECT_EQ(drag.x2, 100);
  auto key = std::get<script::Key>(r.lines[4].command);
  EXPECT_EQ(key.name, "back");
  EXPECT_TRUE(key.down);
  EXPECT_TRUE(std::holds_alternative<script::Suspend>(r.lines[5].command));
  EXPECT_EQ(std::get<script::Shot>(r.lines[7].command).path, "out.png");
  EXPECT_EQ(std::get<script::Dump>(r.lines[8].command).path, "tree.json");
  EXPECT_TRUE(std::holds_alternative<script::Quit>(r.lines[9].command));
}

TEST(Script, ABadLineIsNamedByItsNumber) {
  // Each pair is a script and the beginning its error must have.
  const std::pair<const char*, const char*> cases[] = {
      {"wait 10\nwait soon\n", "script line 2:"},
      {"tap 1\n", "script line 1:"},
      {"\n\ntouch pressed 1 2 3\n", "script line 3: unknown touch phase"},
      {"key back sideways\n", "script line 1:"},
      {"wait -5\n", "script line 1:"},
      {"jump 3\n", "script line 1: unknown command 'jump'"},
      {"quit now\n", "script line 1:"},
      {"tap nan 3\n", "script line 1:"},
      // Numbers too large to compute with are refused, not wrapped.
      {"drag 0 10 10 20 20 2147483647\n", "script line 1: drag wants a duration"},
      {"drag 0 10 10 20 20 99999999999\n", "script line 1: drag wants a duration"},
      {"wait 2147483647\n", "script line 1: wait wants"},
      {"touch began 2147483647 1 1\n", "script line 1: touch wants a finger id"},
      {"tap 1e308 1\n", "script line 1: tap wants two numbers"},
      {"key b\xc3" "ck down\n", "script line 1: key wants a name"},
      {"midi on 60\n", "script line 1: expected 'midi on KEY VELOCITY"},
      {"midi off 60 100\n", "script line 1: expected"},
      {"midi up 60\n", "script line 1: midi wants 'on' or 'off'"},
      {"midi on 128 100\n", "script line 1: midi wants a key"},
      {"midi on 60 0\n", "script line 1: midi on wants a velocity"},
      {"midi\n", "script line 1: expected"},
  };
  for (auto [text, expected] : cases) {
    auto r = script::parse(text);
    EXPECT_TRUE(r.lines.empty()) << text;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(r.error.rfind(expected, 0), 0u) << r.error;
  }
}

TEST(Script, ABadLineQuotesNoRawBytes) {
  // Bytes outside printable ASCII are written as \x and two hex digits, while "[2J" stays
  // readable. Quoted raw, the escape byte would make a terminal that shows the error clear its
  // screen.
  auto r = script::parse("\x01\xff\x1b[2J 3\n");
  EXPECT_EQ(r.error, "script line 1: unknown command '\\x01\\xff\\x1b[2J'");
}

TEST(Script, AByteOrderMarkCommentsAndKeyNamesReadAsTheDeviceGivesThem) {
  // The byte order mark before the first command is skipped. A # opens a comment at the start of a
  // line or after a space, but inside a word it belongs to the word, as in out#1.png. Key names
  // ignore case, and escape is another name for back.
  auto r = script::parse(
      "\xEF\xBB\xBFwait 5\n"
      "shot out#1.png # the first picture\n"
      "#key m down\n"
      "key Escape down\n"
      "key escape up\n"
      "key M down\n");
  ASSERT_EQ(r.error, "");
  // The commented-out key line is gone, so the index of each later command is one less than its
  // place in the text.
  ASSERT_EQ(r.lines.size(), 5u);
  EXPECT_EQ(std::get<script::Wait>(r.lines[0].command).ms, 5);
  EXPECT_EQ(std::get<script::Shot>(r.lines[1].command).path, "out#1.png");
  EXPECT_EQ(std::get<script::Key>(r.lines[2].command).name, "back");
  EXPECT_EQ(std::get<script::Key>(r.lines[3].command).name, "back");
  EXPECT_EQ(std::get<script::Key>(r.lines[4].command).name, "m");
}

}  // namespace
}  // namespace engine::sdl
