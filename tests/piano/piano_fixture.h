// The piano entered directly in one of its modes on the app's test harness, with helpers
// that touch keys by number and name the sample files a key sounds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/test_app.h"
#include "music/bank_files.h"
#include "scenes/piano/keyboard_layout.h"
#include "scenes/piano/piano_scene.h"

namespace tobbelkin::piano {

class PianoFixture : public ::testing::Test {
 protected:
  void enter(const std::string& modo, engine::Size safeArea = {720, 480}) {
    testing::TestAppOptions options;
    options.startScene = "piano";
    options.modo = modo;
    options.safeArea = safeArea;
    options.simulator = true;  // the debug lines are part of what the tests read
    options.documents = documents;
    app = std::make_unique<testing::TestApp>(options);
    app->advance(100);
    const double w = safeArea.width, h = safeArea.height;
    area = {-(w - 720) / 2, (w - 720) / 2 + 720, -(h - 480) / 2, (h - 480) / 2 + 480};
    keys = keyboardLayout(area);
    app->platform.audio.clearLog();
  }

  PianoScene& scene() { return *dynamic_cast<PianoScene*>(app->engine().scenes.current()); }

  // A point on the key that no other key covers: white keys low, black keys high.
  engine::Point on(int numero) const {
    const KeySpec& key = keys[numero - 1];
    return {key.x, key.negra ? key.y - 20 : key.bottom() - 20};
  }
  void press(int numero, int finger = 1) {
    const engine::Point p = on(numero);
    app->touch(engine::Phase::began, finger, p.x, p.y);
    app->touch(engine::Phase::ended, finger, p.x, p.y);
  }
  int whiteKey(int index) const {  // 1..14
    int seen = 0;
    for (const KeySpec& key : keys)
      if (!key.negra && ++seen == index) return key.numero;
    return 0;
  }

  // The bank files of the notes started since the log was last cleared.
  std::vector<std::string> notesStarted(const std::string& folder = "assets/audio/purrbox/") const {
    std::vector<std::string> notes;
    for (const std::string& path : app->soundsStarted())
      if (path.rfind(folder, 0) == 0) notes.push_back(path.substr(folder.size()));
    return notes;
  }
  static std::string file(const std::string& name) {
    return bankFileName(*bankSemitone(name.substr(0, 3)));
  }
  int started(const std::string& path) const {
    int n = 0;
    for (const std::string& p : app->soundsStarted()) n += p == path;
    return n;
  }

  std::map<std::string, std::string> documents;
  std::unique_ptr<testing::TestApp> app;
  VisibleArea area;
  std::vector<KeySpec> keys;
};

}  // namespace tobbelkin::piano
