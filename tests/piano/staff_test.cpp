// The staff of free play: where heads land, the chord window, the slide, and replaying.
#include "tests/piano/piano_fixture.h"

namespace tobbelkin::piano {
namespace {

class StaffPlay : public PianoFixture {
 protected:
  void SetUp() override { enter("pentagrama"); }
  const std::vector<std::shared_ptr<Staff::Head>>& heads() { return scene().staff().heads(); }
  double clefX() const { return area.left + kClefOffsetX; }
  void touchHead(const Staff::Head& head, engine::Phase phase = engine::Phase::began) {
    const engine::Point p = head.face->localToContent({0, 8});
    app->touch(phase, 7, p.x, p.y);
    if (phase == engine::Phase::began) app->touch(engine::Phase::ended, 7, p.x, p.y);
  }
};

TEST_F(StaffPlay, KeysWithin26MsStandAsAChordAndTheNextMovesOn) {
  press(1);
  app->advance(26);
  press(5);
  app->advance(4);
  press(8);
  ASSERT_EQ(heads().size(), 3u);
  EXPECT_DOUBLE_EQ(heads()[0]->face->x, clefX() + 80);
  EXPECT_DOUBLE_EQ(heads()[1]->face->x, clefX() + 80);
  EXPECT_DOUBLE_EQ(heads()[2]->face->x, clefX() + 120);
}

TEST_F(StaffPlay, HeadsFallIntoPlaceWithTheirNoteColourAndEyes) {
  press(14);  // C#3-Db3
  const Staff::Head& head = *heads()[0];
  EXPECT_DOUBLE_EQ(head.face->y, 123 - 300);
  app->advance(600);
  EXPECT_DOUBLE_EQ(head.face->y, 123);  // where C3 stands
  EXPECT_DOUBLE_EQ(head.ojos->y, 123);
  EXPECT_EQ(head.name, "C#3");
  EXPECT_EQ(head.ojos->path(), "assets/img/piano/cat_face3.png");
  EXPECT_EQ(head.face->tint, engine::Color::rgb(189, 34, 30));
  EXPECT_DOUBLE_EQ(head.face->xScale, 0.4);
}

TEST_F(StaffPlay, TheStaffSlidesOnceTheLatestHeadPassesTheRightMargin) {
  engine::Group& layer = *scene().shared().penta_group;
  int slidAt = 0;
  for (int i = 1; i <= 16 && !slidAt; ++i) {
    press(1 + i % 5 * 2);
    app->advance(150);
    if (layer.x != 0) slidAt = i;
  }
  // The 15th head is the first whose predecessor (at clef + 80 + 13 * 40) passed R - 60.
  EXPECT_EQ(slidAt, 15);
  EXPECT_DOUBLE_EQ(layer.x, -0.6 * area.width());
  EXPECT_TRUE(app->logged("reorganizando pentagrama, notas: 14"));
  // Heads that would stand left of the clef after the slide faded out and left the layer;
  // the latest stay.
  const double fadeBefore = clefX() + 40 + 0.6 * area.width();
  for (const auto& head : heads()) {
    EXPECT_GE(head->face->x, fadeBefore);
    EXPECT_EQ(head->face->alpha, 1) << head->face->x;
  }
  EXPECT_EQ(heads().size() * 3, layer.children().size());  // a face, its eyes and its shape
  EXPECT_LT(heads().size(), 15u);
}

// Long play leaves no faded heads behind: the tree stays the size of one staff.
TEST_F(StaffPlay, ThousandsOfNotesKeepTheStaffSmall) {
  engine::Group& layer = *scene().shared().penta_group;
  for (int i = 0; i < 2000; ++i) {
    press(1 + i % 7);
    app->advance(150);
  }
  EXPECT_LE(heads().size(), 20u);
  EXPECT_EQ(heads().size() * 3, layer.children().size());
}

TEST_F(StaffPlay, AHeadReplaysOnlyWhenItIsNotSounding) {
  app->platform.audio.setDuration("assets/audio/purrbox/13-C3.mp3", 1000);
  app->platform.audio.setDuration("assets/audio/piano/13-C3.mp3", 1000);
  press(13);
  app->advance(700);
  app->platform.audio.clearLog();
  touchHead(*heads()[0]);
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{"13-C3.mp3"}));
  EXPECT_EQ(app->findByImage("assets/img/star.png").size(), 2u);
  touchHead(*heads()[0]);  // still sounding
  EXPECT_EQ(notesStarted().size(), 1u);
  app->advance(1100);
  EXPECT_TRUE(app->findByImage("assets/img/star.png").empty());
  app->tap(45 + 6, scene().stage().wallY() - 105);  // the piano voice
  touchHead(*heads()[0]);
  EXPECT_EQ(notesStarted("assets/audio/piano/"), (std::vector<std::string>{"13-C3.mp3"}));
  EXPECT_TRUE(app->logged("tocan pentagrama: C3"));
}

TEST_F(StaffPlay, AFingerSlidingAlongTheStaffReplaysEveryHeadItCrosses) {
  press(1);
  app->advance(100);
  press(3);
  app->advance(700);
  app->platform.audio.clearLog();
  const engine::Point first = heads()[0]->face->localToContent({0, 8});
  const engine::Point second = heads()[1]->face->localToContent({0, 8});
  app->touch(engine::Phase::began, 4, first.x, first.y);
  app->touch(engine::Phase::moved, 4, second.x, second.y);
  app->touch(engine::Phase::ended, 4, second.x, second.y);
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{"01-C2.mp3", "03-D2.mp3"}));
}

}  // namespace
}  // namespace tobbelkin::piano
