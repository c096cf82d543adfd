// Free play's recorded tunes, driven by touch: record, play back with the same gaps and
// voices, stop, the limits, the five songs kept, the list, and the file beside the save.
#include "common/my_songs_store.h"
#include "engine/testing/find.h"
#include "tests/piano/piano_fixture.h"

namespace tobbelkin::piano {
namespace {

// One buffer of the device's audio (256 frames at 44.1 kHz): playback must start each note
// within it.
constexpr int kOneBufferMs = 5;

class Tunes : public PianoFixture {
 protected:
  void SetUp() override { enter("pentagrama"); }

  TuneRecorder& tunes() { return *scene().tunes(); }
  void tapOn(const engine::Ref<engine::Group>& button) {
    // A failed ASSERT returns from this helper alone, and the calling test runs on.
    ASSERT_TRUE(button);
    const engine::Point p = button->localToContent({0, 0});
    app->tap(p.x, p.y);
  }
  void tapSoundButton() {
    auto* cat = app->findByImage("assets/img/piano/cat_btn.png").front();
    const engine::Point p = cat->localToContent({0, 0});
    app->tap(p.x, p.y);
  }
  // Records `keys` played `gapMs` apart.
  void record(const std::vector<int>& keys, int gapMs = 200) {
    tapOn(tunes().recordButton());
    // The gap falls between notes and not after the last: four keys 500 ms apart start at 0, 500,
    // 1000 and 1500.
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i) app->advance(gapMs);
      press(keys[i]);
    }
    tapOn(tunes().recordButton());
  }
  // Reads the songs back from the stored document instead of asking the recorder, so a song that
  // was kept in memory but not written does not count. No file gives an empty list.
  MySongs savedSongs() const {
    const auto& docs = app->documents();
    auto file = docs.find(kMySongsFileName);
    if (file == docs.end()) return {};
    return decodeMySongs(file->second).songs;
  }
  // The bank notes started since the log was cleared, with their clock times.
  std::vector<std::pair<std::string, int64_t>> notesWithTimes() const {
    std::vector<std::pair<std::string, int64_t>> out;
    // The prefix takes in both voices' folders, purrbox and piano, and leaves out the effects
    // under fx.
    for (const auto& call : app->platform.audio.calls())
      if (call.op == "play" && call.path.find("assets/audio/p") == 0)
        out.push_back({call.path, call.time});
    return out;
  }
};

TEST_F(Tunes, PlaysBackTheSameNotesWithTheSameGapsAndVoices) {
  tapOn(tunes().recordButton());
  ASSERT_TRUE(tunes().recording());
  press(1);
  app->advance(137);
  press(2);  // a black key
  app->advance(1001);
  tapSoundButton();  // the piano voice from here on
  press(24);
  app->advance(33);
  press(1);
  // Copied before the log is cleared, since playback is compared with these calls. The piano voice
  // is still on when playback starts, so the first two notes must bring back their own recorded
  // voice.
  const auto played = notesWithTimes();
  tapOn(tunes().recordButton());
  ASSERT_FALSE(tunes().recording());
  ASSERT_EQ(played.size(), 4u);

  app->platform.audio.clearLog();
  tapOn(tunes().playButton());
  EXPECT_TRUE(tunes().playing());
  app->advance(3000);
  EXPECT_FALSE(tunes().playing());
  const auto sung = notesWithTimes();
  ASSERT_EQ(sung.size(), played.size());
  for (size_t i = 0; i < sung.size(); ++i) {
    EXPECT_EQ(sung[i].first, played[i].first) << i;
    // Times are taken from each run's first note: 0, 137, 1138 and 1171 ms, give or take one audio
    // buffer.
    EXPECT_NEAR(sung[i].second - sung[0].second, played[i].second - played[0].second, kOneBufferMs)
        << i;
  }
  // Playing back recorded nothing more.
  EXPECT_EQ(savedSongs().size(), 1u);
}

TEST_F(Tunes, PlaybackLightsTheKeysItSingsAndTheCatsSendUpNotes) {
  record({5});
  app->advance(2000);  // the key's own flash is over
  tapOn(tunes().playButton());
  // The clock has not moved since the tap, so the first note must light its key and send up its
  // notes at once.
  EXPECT_LT(scene().keyboard().face(5)->alpha, 1.0);
  EXPECT_EQ(scene().keyboard().face(6)->alpha, 1.0);
  EXPECT_EQ(engine::testing::findByName(app->engine().stage(), "sung note").size(), 2u);
  app->advance(1000);
  EXPECT_TRUE(engine::testing::findByName(app->engine().stage(), "sung note").empty());
}

TEST_F(Tunes, AKeyOrThePlayButtonStopsAPlayback) {
  record({1, 3, 5, 7}, 500);
  struct Case {
    const char* what;
    std::function<void()> stop;
  } cases[] = {{"a key", [&] { press(12); }},
               {"the play button", [&] { tapOn(tunes().playButton()); }}};
  for (const Case& c : cases) {
    app->platform.audio.clearLog();
    tapOn(tunes().playButton());
    app->advance(600);  // two notes sung
    c.stop();
    EXPECT_FALSE(tunes().playing()) << c.what;
    app->advance(3000);
    // The notes at 0 and 500 ms have sounded and the third was due at 1000. Pressing a key adds
    // its own sound, which makes three.
    const size_t expected = std::string(c.what) == "a key" ? 3 : 2;
    EXPECT_EQ(notesWithTimes().size(), expected) << c.what;
  }
  // The key that stopped the playback must not have started or saved a recording.
  EXPECT_EQ(savedSongs().size(), 1u);
}

TEST_F(Tunes, ARecordingStopsAtTwoHundredNotes) {
  tapOn(tunes().recordButton());
  for (int i = 0; i < kRecordingMaxNotes; ++i) {
    press(1 + i % 24);
    // Two hundred notes 20 ms apart take 4 seconds, so the note limit is reached long before the
    // one-minute limit.
    app->advance(20);
  }
  EXPECT_FALSE(tunes().recording());
  press(1);
  // The recording was saved by reaching the limit, without a second tap on the button, and the
  // extra key stayed out of it.
  ASSERT_EQ(savedSongs().size(), 1u);
  EXPECT_EQ(savedSongs()[0].notes.size(), size_t(kRecordingMaxNotes));
}

TEST_F(Tunes, ARecordingStopsAfterAMinute) {
  tapOn(tunes().recordButton());
  press(1);
  // One millisecond short of the limit, so key 3 still belongs to the recording and the next
  // millisecond ends it.
  app->advance(kRecordingMaxMs - 1);
  press(3);
  EXPECT_TRUE(tunes().recording());
  app->advance(1);
  EXPECT_FALSE(tunes().recording());
  press(5);
  ASSERT_EQ(savedSongs().size(), 1u);
  EXPECT_EQ(savedSongs()[0].notes.size(), 2u);
  EXPECT_EQ(savedSongs()[0].notes[1].ms, kRecordingMaxMs - 1);
}

TEST_F(Tunes, ASixthSongDropsTheOldestAndTheListShowsTheRest) {
  EXPECT_FALSE(tunes().playButton()->isVisible);  // nothing to play yet
  // Each song is its own key played twice, so its first note tells which song it is.
  for (int key = 1; key <= kMySongsKept + 1; ++key) record({key, key});
  const MySongs saved = savedSongs();
  ASSERT_EQ(saved.size(), size_t(kMySongsKept));
  EXPECT_EQ(saved.front().notes[0].name, "C#2");  // key 2: the first song (key 1) went
  EXPECT_EQ(saved.front().date, "2026-03-14");

  // The file runs from oldest to newest but the list shows the newest first: keys 6, 5, 4, 3, 2
  // from the top.
  tapOn(tunes().songsButton());
  ASSERT_TRUE(tunes().listShown());
  ASSERT_EQ(tunes().listRows().size(), size_t(kMySongsKept));
  // The second row from the top is the second newest: key 5's song.
  app->platform.audio.clearLog();
  tapOn(tunes().listRows()[1]);
  EXPECT_FALSE(tunes().listShown());
  EXPECT_TRUE(tunes().playing());
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{file(keys[4].nota)}));
}

TEST_F(Tunes, LeavingThePianoKeepsARecordingThatWasRunning) {
  tapOn(tunes().recordButton());
  press(1);
  app->advance(300);
  press(8);
  app->key("back");  // as the exit button does: the dialog asks first
  app->advance(300);
  const auto ok = app->findByImage("assets/img/ok.png");
  ASSERT_EQ(ok.size(), 1u);
  const engine::Point p = ok[0]->localToContent({0, 0});
  app->tap(p.x, p.y);
  app->advance(1000);
  EXPECT_NE(app->scene(), "piano");
  // The record button was not tapped again, so leaving the scene has to finish and save the song
  // itself.
  ASSERT_EQ(savedSongs().size(), 1u);
  EXPECT_EQ(savedSongs()[0].notes.size(), 2u);
  EXPECT_EQ(savedSongs()[0].notes[1].ms, 300);
}

TEST_F(Tunes, GuidedLearningRecordsNothing) {
  enter("guiado");
  // Asked through the scene, because the fixture's tunes() dereferences this pointer, which is
  // null in guided learning.
  EXPECT_EQ(scene().tunes(), nullptr);
  press(1);
  EXPECT_EQ(app->documents().count(kMySongsFileName), 0u);
}

// The file at launch, as a later or damaged run left it.
class TunesFile : public Tunes {
 protected:
  // Holds back the fixture's usual entry: the app receives the documents when enter builds it, so
  // launchWith must fill them in first.
  void SetUp() override {}
  void launchWith(std::string text) {
    documents[kMySongsFileName] = std::move(text);
    enter("pentagrama");
  }
  int logLinesAbout() const {
    int n = 0;
    for (const std::string& line : app->logLines())
      n += line.find(kMySongsFileName) != std::string::npos;
    return n;
  }
};

TEST_F(TunesFile, KeepsTheSongsOfAnEarlierRun) {
  MySongs earlier;
  // Each note carries its own voice: "gato" sounds from the purrbox folder and "piano" from the
  // piano folder. The second note is due at 400 ms, inside the 500 waited below.
  keepSong(earlier, {"2026-03-01", {{0, "G3", "piano"}, {400, "A3", "gato"}}});
  launchWith(encodeMySongs(earlier));
  EXPECT_TRUE(tunes().playButton()->isVisible);
  app->platform.audio.clearLog();
  tapOn(tunes().playButton());
  app->advance(500);
  EXPECT_EQ(notesStarted("assets/audio/piano/"), (std::vector<std::string>{"20-G3.mp3"}));
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{"22-A3.mp3"}));
}

TEST_F(TunesFile, ADamagedFileIsLoggedOnceAndLeftUntilTheChildRecords) {
  const std::string damaged = R"({"version":1,"songs":[{"date":"2026)";
  launchWith(damaged);
  EXPECT_FALSE(tunes().playButton()->isVisible);
  // Leaving and coming back enters the piano a second time within the same run, which must neither
  // log the damage again nor touch the file.
  app->ctx().engine.scenes.gotoScene("cat-menu");
  app->advance(1000);
  app->ctx().engine.scenes.gotoScene("piano");
  app->advance(1000);
  EXPECT_EQ(logLinesAbout(), 1);
  EXPECT_EQ(app->documents().at(kMySongsFileName), damaged);

  // A new recording may replace the damaged text, unlike a file from a newer version.
  record({3});
  ASSERT_EQ(savedSongs().size(), 1u);
  EXPECT_EQ(savedSongs()[0].notes[0].name, "D2");
}

TEST_F(TunesFile, ANewerVersionsFileIsNeitherReadNorWrittenOver) {
  const std::string newer = R"({"version":9,"songs":"in a form we do not know"})";
  launchWith(newer);
  record({3});
  EXPECT_EQ(app->documents().at(kMySongsFileName), newer);
  EXPECT_EQ(logLinesAbout(), 1);
  // The song is still there to play for this run.
  app->platform.audio.clearLog();
  tapOn(tunes().playButton());
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{"03-D2.mp3"}));
}

TEST_F(TunesFile, IsWrittenBesideAndRenamedOverTheOldOne) {
  // Starts from a valid, empty file, so that there are old contents to find unchanged after the
  // failed rename.
  launchWith(encodeMySongs({}));
  app->platform.files.setFailRenames(true);
  record({3});
  EXPECT_EQ(app->documents().at(kMySongsFileName), encodeMySongs({}));
  // The temporary file must not stay behind when the rename fails.
  EXPECT_EQ(app->documents().count(kMySongsTempName), 0u);
  app->platform.files.setFailRenames(false);
  // The next save writes the whole list, so it also carries the song of key 3 that failed before.
  record({5});
  EXPECT_EQ(savedSongs().size(), 2u);  // the song that could not be written was kept
}

}  // namespace
}  // namespace tobbelkin::piano
