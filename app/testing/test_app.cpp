/*
 * Wraps the booted app and its fake platform in one object that tests can drive and question. The
 * constructor sets up the device, documents and resources, then boots. Each input method hands its
 * event to the engine and settles it, so a test sees the effects due at this ms without moving the
 * clock; only advance lets time pass. The reading methods look at the fakes' files, traces and
 * display tree and leave the app as it is.
 */
#include "app/testing/test_app.h"

#include <algorithm>

#include "app/boot.h"
#include "common/parental_gate.h"
#include "common/json_object.h"
#include "common/save_cipher.h"
#include "common/save_codec.h"
#include "common/save_file.h"

namespace tobbelkin::testing {

// Members are initialised in the order they are declared, platform before options_, so
// options.metrics is read before the options are moved from. Swapping the two declarations would
// break that.
TestApp::TestApp(TestAppOptions options)
    : platform({}, options.metrics), options_(std::move(options)) {
  auto& device = platform.device;
  device.language = options_.language;
  device.dateTime = options_.date;
  device.simulator = options_.simulator;
  device.store = options_.store;
  device.safeArea = options_.safeArea;
  // The files must be in place before the boot, which reads the save record and the strings from
  // them.
  for (const auto& [name, bytes] : options_.documents) platform.files.setDocument(name, bytes);
  for (const auto& [path, bytes] : options_.resources) platform.files.setResource(path, bytes);
  if (options_.boot) bootApp();
}

// Members go in reverse order of declaration, so the context is destroyed while the platform and
// its engine still exist.
TestApp::~TestApp() = default;

void TestApp::bootApp() {
  BootOptions boot;
  boot.startScene = options_.startScene;
  boot.modo = options_.modo;
  boot.simulator = options_.simulator;
  boot.savePassphrase = kTestPassphrase;
  // The context is set only when boot returns, so ctx() must not be called before this.
  context = tobbelkin::boot(platform.engine, boot);
  platform.engine.settle();
}

bool TestApp::answerParentalGate(std::optional<int> answer) {
  const GateQuestion* question = parentalGateQuestion(ctx());
  if (!question) return false;
  // The digits are worked out once, before the first tap, so the question is no longer needed
  // while the taps change the gate. Each character becomes a key number, so an answer given by the
  // test must not be negative.
  for (char digit : std::to_string(answer.value_or(question->answer()))) tapGateKey(digit - '0');
  tapGateKey(kGateOkKey);
  // True means that an answer was entered, not that it was the right one.
  return true;
}

void TestApp::tapGateKey(int key) {
  const GatePoint at = parentalGateKey(ctx(), key);
  tap(at.x, at.y);
}

void TestApp::tap(double x, double y) {
  platform.engine.input.tap(x, y);
  platform.engine.settle();
}

void TestApp::touch(engine::Phase phase, int finger, double x, double y) {
  platform.engine.input.touch(phase, finger, x, y);
  platform.engine.settle();
}

void TestApp::midiOn(int key, int velocity) {
  platform.midi.noteOn(key, velocity);
  // Hands the note from the fake keyboard to the engine now, rather than at the loop's next turn.
  engine::pumpMidi(platform.engine, platform.midi);
  platform.engine.settle();
}

void TestApp::midiOff(int key) {
  platform.midi.noteOff(key);
  engine::pumpMidi(platform.engine, platform.midi);
  platform.engine.settle();
}

bool TestApp::key(const std::string& name, bool down) {
  const bool handled = platform.engine.input.key(name, down);
  platform.engine.settle();
  return handled;
}

void TestApp::advance(int ms) {
  platform.engine.advance(ms);
}

std::string TestApp::scene() const {
  return platform.engine.scenes.currentName();
}

nlohmann::json TestApp::savedRecord() const {
  auto it = documents().find(kSaveFileName);
  if (it == documents().end()) return nullptr;
  // The key is the MD5 of the test pass phrase, the one bootApp gives to the boot. A record saved
  // under another pass phrase is not expected to decode.
  const auto plain = decipherSave(it->second, md5Hex(kTestPassphrase));
  return plain ? parseJsonObject(*plain) : nlohmann::json();
}

int TestApp::saveCount() const {
  return static_cast<int>(trace("save").size());
}

const std::map<std::string, std::string>& TestApp::documents() const {
  return platform.files.documents();
}

TestAppOptions TestApp::relaunchOptions() const {
  // The start scene, the mode and the date carry over too. The metrics are a bare pointer, so they
  // must still exist at the next launch.
  TestAppOptions next = options_;
  next.documents = documents();
  return next;
}

std::vector<std::string> TestApp::soundsStarted() const {
  return platform.audio.started();
}

std::vector<std::string> TestApp::trace(const std::string& kind) const {
  return platform.trace(kind);
}

bool TestApp::logged(const std::string& line) const {
  const auto& lines = platform.logLines;
  // The whole line has to match; part of one is not enough.
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<engine::DisplayObject*> TestApp::findByImage(const std::string& path) {
  return engine::testing::findByImage(platform.engine.stage(), path);
}

std::vector<engine::DisplayObject*> TestApp::findByText(const std::string& text) {
  return engine::testing::findByText(platform.engine.stage(), text);
}

}  // namespace tobbelkin::testing
