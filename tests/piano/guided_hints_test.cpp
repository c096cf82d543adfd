// Guided learning as a three-year-old follows it: the next key glows, the marker plays
// its key when tapped, a wrong key is answered at the keyboard (the right key hops and
// the marker nods at it), nothing of the stage covers the marker, and the end-of-song tip
// points at the next song.
#include "engine/testing/find.h"
#include "music/notation.h"
#include "music/song_book.h"
#include "scenes/piano/guided_lesson.h"
#include "scenes/piano/staff_layout.h"
#include "tests/piano/piano_fixture.h"

namespace tobbelkin::piano {
namespace {

bool overlap(const engine::Bounds& a, const engine::Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

class GuidedHints : public PianoFixture {
 protected:
  void SetUp() override { enter("guiado"); }
  Guided& guided() { return *scene().guided(); }
  int expectedKey() { return matchingKeys(keys, guided().lesson().expected()).back(); }
  void playExpected() {
    press(expectedKey());
    app->advance(50);
  }
  engine::DisplayObject* glow() {
    return engine::testing::findFirst(app->engine().stage(), [](const engine::DisplayObject& o) {
      return o.name == "next key glow" && !o.removed();
    });
  }
};

// The glow lies on the expected key, above its face and under its label, in a colour no
// key wears, bright; it follows the song and goes with help.
TEST_F(GuidedHints, TheNextKeyGlowsInItsOwnColourAndFollowsTheSong) {
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE("note " + std::to_string(step + 1));
    auto* g = glow();
    ASSERT_NE(g, nullptr);
    const KeySpec& key = keys[expectedKey() - 1];
    EXPECT_DOUBLE_EQ(g->x, key.x);
    EXPECT_DOUBLE_EQ(g->y, key.y);
    EXPECT_GE(g->width(), key.width);
    engine::Group& items = scene().shared().items();
    EXPECT_EQ(items.indexOf(*g), items.indexOf(*scene().keyboard().face(key.numero)) + 1);
    const engine::Color colour = static_cast<engine::Shape*>(g)->fill().color;
    for (char letter : std::string("CDEFGAB")) {
      const Rgb note = noteColour(letter);
      EXPECT_FALSE(colour == engine::Color::rgb(note.r, note.g, note.b)) << letter;
    }
    EXPECT_GE(colour.r + colour.g, 1.8f) << "a bright warm light";
    app->advance(450);  // mid-pulse it stays clearly lit
    EXPECT_GE(g->alpha, 0.45);
    playExpected();
  }
  app->tap(area.left + 90, area.top + 25);  // help off
  EXPECT_EQ(glow()->alpha, 0);
  app->tap(area.left + 90, area.top + 25);
  app->advance(300);
  EXPECT_GT(glow()->alpha, 0.4);
}

TEST_F(GuidedHints, TouchingTheGlowingKeyPlaysIt) {
  const int numero = expectedKey();
  press(numero);
  EXPECT_EQ(notesStarted(), std::vector<std::string>{file(keys[numero - 1].nota)});
  EXPECT_EQ(guided().lesson().notaActual(), 2);
}

// The marker and its eyes are a button for the key beneath them.
TEST_F(GuidedHints, TappingTheMarkerOrItsEyesPlaysTheNextKey) {
  app->advance(300);
  for (const char* what : {"marker", "eyes"}) {
    SCOPED_TRACE(what);
    const int numero = expectedKey();
    const int before = guided().lesson().notaActual();
    app->platform.audio.clearLog();
    const engine::DisplayObject& target = std::string(what) == "marker"
                                              ? static_cast<engine::DisplayObject&>(*guided().indicator())
                                              : *guided().eyes();
    app->tap(target.x, target.y);
    EXPECT_EQ(notesStarted(), std::vector<std::string>{file(keys[numero - 1].nota)});
    EXPECT_EQ(guided().lesson().notaActual(), before + 1);
    app->advance(400);
  }
}

// A wrong key sounds its own note and nothing harsh; the right key hops and the marker
// nods down at it, every time (the fourth wrong key in a row too).
TEST_F(GuidedHints, AWrongKeyMakesTheRightKeyHopAndTheMarkerNodAtIt) {
  app->advance(300);
  const int right = expectedKey();
  const KeySpec& key = keys[right - 1];
  const double markerY = guided().indicator()->y;
  auto face = scene().keyboard().face(right);
  for (int wrong = 1; wrong <= 4; ++wrong) {
    SCOPED_TRACE("wrong key " + std::to_string(wrong));
    app->platform.audio.clearLog();
    press(right == 1 ? 3 : 1);
    EXPECT_EQ(app->soundsStarted().size(), 1u) << "the key's own note only";
    app->advance(110);
    EXPECT_LT(face->y, key.y - 4) << "the right key hops";
    EXPECT_GT(guided().indicator()->y, markerY + 3) << "the marker nods at it";
    app->advance(1000);
    EXPECT_DOUBLE_EQ(face->y, key.y);
    EXPECT_DOUBLE_EQ(guided().indicator()->y, markerY);
  }
  EXPECT_EQ(guided().lesson().notaActual(), 1);
  // Wrong keys in quick succession: each answer starts again, and all end at home.
  for (int wrong = 0; wrong < 3; ++wrong) {
    press(right == 1 ? 3 : 1);
    app->advance(90);
  }
  app->advance(1000);
  EXPECT_DOUBLE_EQ(face->y, key.y);
  EXPECT_DOUBLE_EQ(guided().indicator()->y, markerY);
  EXPECT_DOUBLE_EQ(guided().eyes()->y, markerY - 30);
}

// Song 1 goes C3 C3 G3 G3 A3 A3 G3: over G3 and A3 the butterfly rested on the marker.
// It steps aside; the cats on the wall behind may touch the marker's edge but are drawn
// beneath it and its eyes.
TEST_F(GuidedHints, NothingOfTheStageSitsOnTheMarker) {
  auto& stage = scene().stage();
  engine::Group& interfaz = *app->ctx().interfaz_group;
  for (int step = 0; step < 7; ++step) {
    app->advance(700);
    SCOPED_TRACE("over " + guided().lesson().expected());
    const engine::Bounds marker = guided().indicator()->contentBounds();
    const engine::Bounds eyes = guided().eyes()->contentBounds();
    EXPECT_FALSE(overlap(stage.butterfly()->contentBounds(), marker));
    EXPECT_FALSE(overlap(stage.butterfly()->contentBounds(), eyes));
    const int beneath = std::min(interfaz.indexOf(*guided().indicator()),
                                 interfaz.indexOf(*guided().eyes()));
    for (auto creature : {stage.butterfly(), stage.wanderingCat(), stage.sleepingCat()})
      EXPECT_LT(interfaz.indexOf(*creature), beneath);
    playExpected();
  }
}

TEST_F(GuidedHints, TheEndOfSongTipPointsAtTheNextSong) {
  const auto notes = arrayNotas(pianosongs()[0].notes);
  for (size_t i = 0; i < notes.size(); ++i) playExpected();
  app->advance(3100);
  auto tips = app->findByImage("assets/img/tooltip.png");
  ASSERT_EQ(tips.size(), 1u);
  const double nextArrowX = scene().shared().cx() - 20 + 180;
  EXPECT_NEAR(tips[0]->x, nextArrowX, 40);
  EXPECT_GT(tips[0]->y, area.top + 26);
  // Tapping the tip goes to the next song, as the arrow does; help stays on.
  const std::string before = guided().title().text();
  app->tap(tips[0]->x, tips[0]->y + 10);
  EXPECT_NE(guided().title().text(), before);
  EXPECT_TRUE(guided().helpOn());
}

}  // namespace
}  // namespace tobbelkin::piano
