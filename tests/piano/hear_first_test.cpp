// "Hear it first" as a child meets it: a first-time song plays its first phrase once, the
// ear button plays the phrase the song waits at, each key glowing as it sounds, and the
// song then waits for the child; a key of the child's cuts the phrase short.
#include "engine/testing/find.h"
#include "music/song_book.h"
#include "scenes/piano/guided_lesson.h"
#include "scenes/piano/hear_first.h"
#include "tests/piano/piano_fixture.h"

namespace tobbelkin::piano {
namespace {

struct Heard {
  int at;            // ms since listening began
  std::string file;  // the bank file
  int glowing;       // the key the glow lay on as it sounded
};

class HearFirstTest : public PianoFixture {
 protected:
  void SetUp() override { enter("guiado"); }
  Guided& guided() { return *scene().guided(); }
  int expectedKey() { return matchingKeys(keys, guided().lesson().expected()).back(); }
  engine::DisplayObject* glow() {
    return engine::testing::findFirst(app->engine().stage(), [](const engine::DisplayObject& o) {
      return o.name == "next key glow" && !o.removed();
    });
  }
  int glowingKey() {
    const auto* g = glow();
    for (const KeySpec& key : keys)
      if (g && g->x == key.x && g->y == key.y) return key.numero;
    return 0;
  }
  // The notes started since the log was cleared and over the next `ms`, in 10 ms steps.
  std::vector<Heard> listen(int ms, const std::string& folder = "assets/audio/purrbox/") {
    std::vector<Heard> heard;
    size_t seen = 0;
    for (int t = 0; t < ms; t += 10) {
      const auto notes = notesStarted(folder);
      for (; seen < notes.size(); ++seen) heard.push_back({t, notes[seen], glowingKey()});
      app->advance(10);
    }
    return heard;
  }
  void tapEar() {
    const auto ear = guided().hearFirst().button();
    app->platform.audio.clearLog();
    app->tap(ear->x, ear->y);
  }
  // The song's notes from..to (1-based) as the keys that play them.
  std::vector<int> keysOf(int from, int to) {
    const auto& notes = guided().lesson().notasCancion();
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(matchingKeys(keys, notes[size_t(i - 1)]).back());
    return out;
  }
  void expectPhrase(const std::vector<Heard>& heard, const std::vector<int>& phrase, int firstAt) {
    ASSERT_EQ(heard.size(), phrase.size());
    for (size_t i = 0; i < phrase.size(); ++i) {
      SCOPED_TRACE("note " + std::to_string(i + 1));
      EXPECT_EQ(heard[i].file, file(keys[size_t(phrase[i] - 1)].nota));
      EXPECT_EQ(heard[i].glowing, phrase[i]) << "the glow lies on the key that sounds";
      EXPECT_NEAR(heard[i].at, firstAt + kHearNoteMs * int(i), 10);
    }
  }
  // Lets a first-time song's own phrase go by.
  void afterFirstHearing() {
    listen(kFirstHearingDelayMs + kHearNoteMs * 9);
    app->platform.audio.clearLog();
  }
};

TEST_F(HearFirstTest, AFirstTimeSongPlaysItsFirstPhraseOnceThenWaits) {
  // "Twinkle, Twinkle": C C G G A A G, the G held.
  const std::vector<Heard> heard = listen(kFirstHearingDelayMs + kHearNoteMs * 12);
  expectPhrase(heard, keysOf(1, 7), kFirstHearingDelayMs - 100);  // entered 100 ms ago
  EXPECT_EQ(guided().lesson().notaActual(), 1) << "the song waits for the child";
  EXPECT_EQ(glowingKey(), expectedKey());
  EXPECT_EQ(app->savedRecord()["songsHeard"], nlohmann::json::array({1}));

  // The song is known now: leaving and coming back plays nothing by itself.
  app = std::make_unique<testing::TestApp>(app->relaunchOptions());
  app->advance(100);
  app->platform.audio.clearLog();
  EXPECT_TRUE(listen(kFirstHearingDelayMs + kHearNoteMs * 10).empty());
}

TEST_F(HearFirstTest, TheEarPlaysThePhraseTheSongWaitsAtInTheChosenVoice) {
  afterFirstHearing();
  for (int i = 0; i < 7; ++i) {
    press(expectedKey());
    app->advance(50);
  }
  ASSERT_EQ(guided().lesson().notaActual(), 8);
  tapEar();
  // Sounding at once, then F F E E D D C.
  expectPhrase(listen(kHearNoteMs * 10), keysOf(8, 14), 0);
  EXPECT_EQ(guided().lesson().notaActual(), 8);
  EXPECT_EQ(glowingKey(), expectedKey());

  // In the piano's voice after the sound button.
  app->tap(area.left + 51, scene().stage().wallY() - 105);
  app->advance(2000);
  tapEar();
  expectPhrase(listen(kHearNoteMs * 10, "assets/audio/piano/"), keysOf(8, 14), 0);
}

TEST_F(HearFirstTest, AKeyOfTheChildsCutsThePhraseShort) {
  afterFirstHearing();
  tapEar();
  app->advance(kHearNoteMs + 100);  // two notes have sounded
  press(expectedKey());
  EXPECT_EQ(guided().lesson().notaActual(), 2);
  app->platform.audio.clearLog();
  EXPECT_TRUE(listen(kHearNoteMs * 10).empty());
  EXPECT_EQ(glowingKey(), expectedKey());
}

TEST_F(HearFirstTest, AnotherSongHeardForTheFirstTimePlaysItsOwnPhrase) {
  afterFirstHearing();
  app->platform.audio.clearLog();
  guided().next();  // "Mary Had a Little Lamb": E D C D E E E
  expectPhrase(listen(kFirstHearingDelayMs + kHearNoteMs * 10), keysOf(1, 7),
               kFirstHearingDelayMs);
  EXPECT_EQ(app->savedRecord()["songsHeard"], nlohmann::json::array({1, 2}));
  app->platform.audio.clearLog();
  guided().previous();
  EXPECT_TRUE(listen(kFirstHearingDelayMs + kHearNoteMs * 10).empty());
}

}  // namespace
}  // namespace tobbelkin::piano
