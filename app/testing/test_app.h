// The app booted on the engine's test fakes, for behaviour tests of the app and its
// scenes: tap at content coordinates, advance the simulated clock, read the saved record,
// list the sounds started and find objects in the display tree.
//
//   tobbelkin::testing::TestApp app({.language = "es"});
//   app.advance(11600);
//   app.tap(360, 198);
//   EXPECT_EQ(app.scene(), "piano");
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/context.h"
#include "engine/core/device.h"
#include "engine/testing/find.h"
#include "engine/testing/test_platform.h"

namespace tobbelkin::testing {

inline constexpr const char* kTestPassphrase = "TestPassPhraseOfThirtySevenCharacters";

struct TestAppOptions {
  std::string language = "en";  // the device's language
  engine::LocalDateTime date{2026, 3, 14, 10, 30, 0, 73};
  bool simulator = false;           // the development simulator
  std::string store = "google";     // the device's target store
  engine::Size safeArea{720, 480};  // in content units
  std::string startScene;           // empty: "cat-splash"
  std::string modo;                 // preset game.modo
  // The documents folder at launch (e.g. the documents of an earlier launch).
  std::map<std::string, std::string> documents;
  // Locale files given in memory, over the built resource folder.
  std::map<std::string, std::string> resources;
  bool boot = true;  // false: only the platform; call bootApp() yourself
  // Lays out the texts (and sizes the pictures) in place of the fakes; not owned.
  engine::Metrics* metrics = nullptr;
};

class TestApp {
 public:
  explicit TestApp(TestAppOptions options = {});
  ~TestApp();

  // Boots the app (done by the constructor unless options.boot is false).
  void bootApp();

  engine::testing::TestPlatform platform;
  std::unique_ptr<Context> context;

  engine::Engine& engine() { return platform.engine; }
  Context& ctx() { return *context; }
  const TestAppOptions& options() const { return options_; }

  // Input at content coordinates; then runs what became due at this ms.
  void tap(double x, double y);
  void touch(engine::Phase phase, int finger, double x, double y);
  bool key(const std::string& name, bool down = true);
  // A MIDI keyboard's key pressed or let go; the loop takes the note at once.
  void midiOn(int key, int velocity = 100);
  void midiOff(int key);
  void advance(int ms);
  std::string scene() const;

  // The save file as it is now, decoded; null when there is none or it does not decode.
  nlohmann::json savedRecord() const;
  // How many times the save file was written (its "save" trace lines).
  int saveCount() const;
  const std::map<std::string, std::string>& documents() const;
  // The options for the next launch on this app's documents (same device otherwise).
  TestAppOptions relaunchOptions() const;

  // Paths of the sounds started, in order; trace and log lines.
  std::vector<std::string> soundsStarted() const;
  std::vector<std::string> trace(const std::string& kind) const;
  const std::vector<std::string>& logLines() const { return platform.logLines; }
  bool logged(const std::string& line) const;

  // A grown-up at the parental gate: taps the digits of `answer` on its keypad (the right
  // answer when none is given), then OK. False when no gate is open.
  bool answerParentalGate(std::optional<int> answer = std::nullopt);
  // A lifted tap on a key of the gate's keypad (a digit, kGateDeleteKey or kGateOkKey).
  void tapGateKey(int key);

  // Objects under the stage.
  std::vector<engine::DisplayObject*> findByImage(const std::string& path);
  std::vector<engine::DisplayObject*> findByText(const std::string& text);

 private:
  TestAppOptions options_;
};

}  // namespace tobbelkin::testing
