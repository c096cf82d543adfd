// The dialog kit: exit dialog and back key, alerts, loading cover, exit button, panel,
// dimmer and the simulator's screenshot key.
#include <gtest/gtest.h>

#include <regex>

#include "app/testing/test_app.h"

namespace tobbelkin::testing {
namespace {

using engine::DisplayObject;

// These tests drive the shared dialogs as a player does, with keys, taps at the centre of an
// object and passing time, and then read the display tree and the pause flag. The DialogKit tests
// cover behaviour: what opens, closes, blocks or fades. DialogKitLayout checks places, sizes,
// fonts and colours in a language with a font offset. The pieces are found by picture, kind or
// child index, so the order in which the kit adds its children matters to many of the checks.
engine::Point centreOf(const DisplayObject& object) {
  const engine::Bounds b = object.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// gtest builds a new fixture for each test, so each starts from a newly launched app. ctx refers
// into app and must stay declared after it.
struct DialogKit : ::testing::Test {
  TestApp app;
  Context& ctx = app.ctx();

  // The dialog's buttons are the images of the exit-dialog layer at the given picture.
  DisplayObject* dialogImage(const std::string& path) {
    // The first match stands for the button. Null means that the layer shows no such picture,
    // which the callers have to check.
    auto found = engine::testing::findByImage(*ctx.common.exitDialogLayer(), path);
    return found.empty() ? nullptr : found.front();
  }
  void tapOn(const DisplayObject* object) {
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_NE(object, nullptr);
    const engine::Point p = centreOf(*object);
    app.tap(p.x, p.y);
  }
};

TEST_F(DialogKit, TheBackKeyOpensTheExitDialogAndOkGoesToTheMenu) {
  EXPECT_TRUE(app.key("back"));
  EXPECT_TRUE(ctx.game.pause);
  EXPECT_FALSE(app.findByText(ctx.L("ExitMenu")).empty());
  DisplayObject* ok = dialogImage("assets/img/ok.png");
  DisplayObject* cancel = dialogImage("assets/img/cerrar.png");
  ASSERT_TRUE(ok && cancel);
  // The panel sits 20 above the centre: text at cy - 57, buttons at cy + 87.
  EXPECT_EQ(ok->x, 220);
  // The 87 counts from the content's middle, not the panel's: 240 + 87 = 327.
  EXPECT_EQ(ok->y, 327);
  // Both buttons stand 140 from the middle: 360 - 140 = 220 and 360 + 140 = 500.
  EXPECT_EQ(cancel->x, 500);
  EXPECT_EQ(ok->xScale, 0.4);
  EXPECT_EQ(dialogImage("assets/img/cerrar.png"), cancel);  // the corner icon is gone

  tapOn(ok);
  EXPECT_EQ(app.scene(), "cat-menu");
  EXPECT_FALSE(ctx.game.pause);
  EXPECT_EQ(ctx.common.exitDialogLayer()->numChildren(), 0u);
}

TEST_F(DialogKit, CancelClosesTheDialogAndStays) {
  // The "m" key opens the same dialog as the back key.
  app.key("m");
  tapOn(dialogImage("assets/img/cerrar.png"));
  EXPECT_EQ(app.scene(), "cat-splash");
  EXPECT_FALSE(ctx.game.pause);
  EXPECT_EQ(ctx.common.exitDialogLayer()->numChildren(), 0u);
}

TEST_F(DialogKit, TheBackKeyDoesNothingWhileLocked) {
  ctx.game.pause = true;
  // The key is reported as handled even though nothing opens; false would leave it to the
  // platform, as on the menu.
  EXPECT_TRUE(app.key("back"));
  EXPECT_EQ(ctx.common.exitDialogLayer()->numChildren(), 0u);
  ctx.game.pause = false;
  app.key("back");
  // The open dialog has locked the game itself, so the second press meets the same lock. An
  // unchanged child count shows that no second dialog was stacked on the first.
  const size_t open = ctx.common.exitDialogLayer()->numChildren();
  app.key("back");  // a second press while the dialog is open
  EXPECT_EQ(ctx.common.exitDialogLayer()->numChildren(), open);
}

TEST_F(DialogKit, TheMenuLeavesTheBackKeyToThePlatform) {
  app.engine().scenes.gotoScene("cat-menu");
  app.advance(1);
  EXPECT_FALSE(app.key("back"));
  EXPECT_FALSE(ctx.game.pause);
  EXPECT_FALSE(app.key("back", false));
  app.engine().scenes.gotoScene("piano");
  app.advance(1);
  EXPECT_FALSE(app.key("back", false));  // only a key going down counts
  EXPECT_FALSE(app.key("x"));
}

TEST_F(DialogKit, TheExitButtonSitsInTheSafeAreasCornerAndOpensTheDialog) {
  TestAppOptions wide;
  wide.safeArea = {960, 480};
  TestApp wideApp(wide);
  auto button = wideApp.ctx().common.interfaz2();
  // The safe area's left edge lies at (720 - 960) / 2 = -120, and the button 45 inside it, at -75.
  EXPECT_EQ(button->x, -120 + 45);
  EXPECT_EQ(button->y, 25);
  EXPECT_EQ(button->xScale, 0.3);
  EXPECT_EQ(button->parent(), wideApp.ctx().interfaz_group.get());
  const engine::Point p = centreOf(*button);
  wideApp.tap(p.x, p.y);
  EXPECT_TRUE(wideApp.ctx().game.pause);
  EXPECT_FALSE(wideApp.findByText(wideApp.ctx().L("ExitMenu")).empty());
}

TEST_F(DialogKit, TwoAlertsOverlapAndEachFadesByItsOwnTiming) {
  ctx.common.alerta("PIANO MODE");
  app.advance(1000);
  ctx.common.alerta("CAT MODE");
  ASSERT_FALSE(app.findByText(ctx.L("PIANO MODE")).empty());
  ASSERT_FALSE(app.findByText(ctx.L("CAT MODE")).empty());
  // Each alert is a panel with its outlined text on it.
  engine::Group& layer = *ctx.interfaz_group;
  ASSERT_EQ(layer.numChildren(), 4u);
  // Each alert adds its panel and then its text, so children 1 and 3 are the two texts. They are
  // held as Refs because they are tested again after the alerts have removed themselves.
  engine::Ref<DisplayObject> firstBox = layer.child(1)->ref();
  engine::Ref<DisplayObject> secondBox = layer.child(3)->ref();
  EXPECT_EQ(firstBox->kind(), engine::Kind::Snapshot);
  // The first alert is now 1000 + 1900 = 2900 ms old, the second 1900 ms.
  app.advance(1900);  // halfway through the first fade, before the second starts
  EXPECT_GT(firstBox->alpha, 0.2);
  EXPECT_LT(firstBox->alpha, 0.8);
  EXPECT_EQ(secondBox->alpha, 1);
  // Now the ages are 3800 and 2800 ms, so only the first is gone. The next 1000 ms bring the
  // second to its own 3800.
  app.advance(900);  // the first alert's 3800 ms have passed
  EXPECT_FALSE(firstBox);
  EXPECT_TRUE(secondBox);
  app.advance(1000);
  EXPECT_FALSE(secondBox);
  EXPECT_EQ(ctx.interfaz_group->numChildren(), 0u);
}

TEST_F(DialogKit, AnAlertShowsTextsAsGiven) {
  ctx.common.alerta("¡Muy bien!");
  EXPECT_FALSE(app.findByText("¡Muy bien!").empty());
}

TEST_F(DialogKit, TheLoadingCoverComesAndGoes) {
  ctx.common.cargando(true);
  engine::Group& cover = *ctx.common.loadingCover();
  EXPECT_FALSE(app.findByText(ctx.L("Loading") + " ..").empty());
  // The stage's last child is drawn on top. The overlays can lie beneath the layers, so
  // cargando(true) has to leave the cover in front.
  EXPECT_EQ(app.engine().stage().children().back().get(), &cover);
  ctx.common.cargando(false);
  EXPECT_EQ(cover.numChildren(), 0u);
}

TEST_F(DialogKit, TheSparkleFollowsFreeTapsOnlyWhileListening) {
  engine::Sprite* sparkle = ctx.common.sparkle().get();
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(sparkle->xScale, 0.46);
  app.tap(100, 100);  // not listening at launch
  // Between taps the sprite is parked at -3000, far outside the screen, rather than removed.
  EXPECT_EQ(sparkle->x, -3000);

  ctx.common.setClickListening(true);
  app.tap(100, 120);
  EXPECT_EQ(sparkle->x, 100);
  EXPECT_EQ(sparkle->y, 120);
  EXPECT_EQ(sparkle->sequence(), "normal");
  EXPECT_TRUE(sparkle->isPlaying());
  // This outlasts the animation, whose end sends the sprite back to its parking place.
  app.advance(1000);  // 14 frames in 940 ms, once
  EXPECT_EQ(sparkle->x, -3000);
  EXPECT_EQ(sparkle->y, -3000);

  ctx.common.setClickListening(false);
  app.tap(200, 200);
  EXPECT_EQ(sparkle->x, -3000);
}

TEST_F(DialogKit, TheLoadingCoverSpinsTheClickSprite) {
  ctx.common.cargando(true);
  auto sprites = engine::testing::findAll(*ctx.common.loadingCover(), [](const DisplayObject& o) {
    return o.kind() == engine::Kind::Sprite;
  });
  ASSERT_EQ(sprites.size(), 1u);
  // The filter let through only objects of Kind::Sprite, which is what makes this cast valid.
  auto* spinner = static_cast<engine::Sprite*>(sprites.front());
  // The cover plays "loop" because loading has no fixed length; the tap sparkle plays "normal",
  // which ends by itself.
  EXPECT_EQ(spinner->sequence(), "loop");
  EXPECT_TRUE(spinner->isPlaying());
  EXPECT_EQ(spinner->x, 360);
  EXPECT_EQ(spinner->y, 230);
}

TEST_F(DialogKit, TheDimmerLetsTapsThroughToWhatLiesBeneath) {
  int taps = 0;
  auto button = app.engine().display.newRect(*ctx.interfaz_group, 360, 240, 100, 100);
  button->addTapListener([&](const engine::TapEvent&) {
    ++taps;
    return true;
  });
  // Added to the same group after the button, the dimmer lies above it and covers the place that
  // is tapped.
  auto dimmer = ctx.common.dimmer(*ctx.interfaz_group);
  EXPECT_EQ(dimmer->alpha, 0.6);
  // Twice the content's width of 720, which leaves room for screens wider than the content.
  EXPECT_EQ(dimmer->width(), 1440);
  app.tap(360, 240);
  EXPECT_EQ(taps, 1);
}

TEST_F(DialogKit, ThePanelIsTiledIn64UnitSquares) {
  auto panel =
      ctx.common.texturedPanel(*ctx.interfaz_group, 360, 240, 600, 270, ctx.palette.colorBorde);
  const engine::Paint& fill = panel->fill();
  EXPECT_EQ(fill.image, "assets/img/textura_fondo.jpg");
  EXPECT_TRUE(fill.repeat);
  // The scale is one tile's share of the panel in each direction. Dividing by 600 and by 270
  // separately keeps the tiles square on a panel that is not.
  EXPECT_DOUBLE_EQ(fill.scaleX, 64.0 / 600);
  EXPECT_DOUBLE_EQ(fill.scaleY, 64.0 / 270);
  EXPECT_EQ(panel->strokeWidth(), 6);
  EXPECT_EQ(panel->cornerRadius(), 12);
}

// The kit's pieces where the dialogs put them, in a language whose font is drawn smaller
// (Russian: every size 16 points below its nominal size).
struct DialogKitLayout : ::testing::Test {
  TestApp app{russian()};
  Context& ctx = app.ctx();

  // Static, since it runs while app is being initialised and the fixture is not yet complete. The
  // Russian offset of -16 makes a missing offset visible; with an offset of 0 both sizes would be
  // equal.
  static TestAppOptions russian() {
    TestAppOptions options;
    options.language = "ru";
    return options;
  }
  static std::vector<DisplayObject*> ofKind(const DisplayObject& root, engine::Kind kind) {
    return engine::testing::findAll(root,
                                    [kind](const DisplayObject& o) { return o.kind() == kind; });
  }
  // An outlined text: its place, the size and font of its text, its colours and the
  // outline's width.
  static void expectTitle(const DisplayObject* object, double x, double y, double fontSize,
                          double strokeWidth, const Palette& palette) {
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->kind(), engine::Kind::Snapshot);
    const auto& container = static_cast<const engine::Snapshot&>(*object);
    EXPECT_EQ(container.x, x);
    EXPECT_EQ(container.y, y);
    // The Snapshot's group holds a single Text, and the outline is part of that text's own style.
    // Further copies drawn as an outline would break the count.
    const engine::Group& inner = container.group();
    ASSERT_EQ(inner.numChildren(), 1u);
    const auto& main = static_cast<const engine::Text&>(*inner.child(0));
    EXPECT_EQ(main.style().fontSize, fontSize);
    EXPECT_EQ(main.style().font, "fuente_ru.ttf");
    EXPECT_EQ(main.style().width, 360);
    EXPECT_EQ(main.style().align, engine::TextAlign::center);
    EXPECT_EQ(main.style().strokeWidth, strokeWidth);
    EXPECT_EQ(main.color(), palette.colorLetraTitulo);
    EXPECT_EQ(main.strokeColor(), palette.colorLetraTituloBorde);
  }
};

TEST_F(DialogKitLayout, TheAlertsPanelAndText) {
  ctx.common.alerta("Loading");
  engine::Group& layer = *ctx.interfaz_group;
  ASSERT_EQ(layer.numChildren(), 2u);
  ASSERT_EQ(layer.child(0)->kind(), engine::Kind::RoundedRect);
  const auto& panel = static_cast<const engine::RoundedRect&>(*layer.child(0));
  EXPECT_EQ(panel.x, 360);
  EXPECT_EQ(panel.y, 160);
  // 576 by 105.6: products of doubles, so the comparison allows for rounding.
  EXPECT_DOUBLE_EQ(panel.size().width, 720 * 0.8);
  EXPECT_DOUBLE_EQ(panel.size().height, 480 * 0.22);
  EXPECT_EQ(panel.strokeColor(), ctx.palette.colorBorde);
  // The text sits 10 below the panel's centre, at a size of 50 - 16 = 34.
  expectTitle(layer.child(1), 360, 170, 50 - 16, 2, ctx.palette);
}

TEST_F(DialogKitLayout, TheLoadingCoversTextSits140BelowTheSpinner) {
  ctx.common.cargando(true);
  const engine::Group& cover = *ctx.common.loadingCover();
  auto rects = ofKind(cover, engine::Kind::Rect);
  ASSERT_EQ(rects.size(), 1u);
  // The cover is twice the content in both directions, 2 x 720 by 2 x 480, and opaque black.
  EXPECT_EQ(static_cast<engine::Rect*>(rects.front())->size().width, 1440);
  EXPECT_EQ(static_cast<engine::Rect*>(rects.front())->size().height, 960);
  EXPECT_EQ(static_cast<engine::Rect*>(rects.front())->fill().color, (engine::Color{0, 0, 0, 1}));
  auto texts = ofKind(cover, engine::Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  const auto& text = static_cast<const engine::Text&>(*texts.front());
  // The dots are added after the lookup, so the key itself is plain "Loading".
  EXPECT_EQ(text.text(), ctx.L("Loading") + " ..");
  EXPECT_EQ(text.x, 360);
  EXPECT_EQ(text.y, 230 + 140);
  EXPECT_EQ(text.style().fontSize, 52 - 16);
  EXPECT_EQ(text.style().font, "fuente_ru.ttf");
}

TEST_F(DialogKitLayout, ThePanelsCornerIconAndTheExitDialogsText) {
  struct Case {
    const char* mode;
    double panelY;
  };
  // The mode "salir" moves the panel up by 20, and the icon moves with it.
  for (const Case& c : {Case{"plain", 240}, Case{"salir", 220}}) {
    ctx.common.dibujarRecuadro(c.mode);
    const engine::Group& layer = *ctx.common.exitDialogLayer();
    // The order counts as well as the number: the panel is read as child 1, with a cast that
    // relies on it, and the icon as child 2.
    ASSERT_EQ(layer.numChildren(), 3u) << c.mode;
    const auto& panel = static_cast<const engine::RoundedRect&>(*layer.child(1));
    EXPECT_EQ(panel.y, c.panelY) << c.mode;
    EXPECT_EQ(panel.size().width, 600);
    EXPECT_EQ(panel.size().height, 270);
    const auto* icon = layer.child(2);
    EXPECT_EQ(icon->x, 360 + 300 + 2) << c.mode;
    // Half the panel's height is 135, and the icon stands 2 outside the corner: 240 - 137 = 103,
    // or 220 - 137 = 83.
    EXPECT_EQ(icon->y, c.panelY - 135 - 2) << c.mode;
    EXPECT_EQ(icon->xScale, 0.2);
    // "borrar" empties the layer, so that the next mode, and saliendo() after the loop, start from
    // nothing.
    ctx.common.dibujarRecuadro("borrar");
    EXPECT_EQ(layer.numChildren(), 0u);
  }
  ctx.common.saliendo();
  auto titles = ofKind(*ctx.common.exitDialogLayer(), engine::Kind::Snapshot);
  ASSERT_EQ(titles.size(), 1u);
  expectTitle(titles.front(), 360, 240 - 57, 60 - 16, 3, ctx.palette);
}

TEST(ScreenshotKey, OnlyTheSimulatorSavesScreenshots) {
  TestAppOptions options;
  options.simulator = true;
  TestApp simulator(options);
  // This key acts on release, hence the false; the back key acts when pressed.
  EXPECT_TRUE(simulator.key("k", false));
  ASSERT_EQ(simulator.platform.device.screenshots.size(), 2u);
  const auto& shots = simulator.platform.device.screenshots;
  // The number is matched by pattern, from 1 to 9999: a first digit of 1 to 9 and up to three
  // more, so 0 and leading zeros fail.
  EXPECT_TRUE(std::regex_match(shots[0], std::regex(R"(screenshot[1-9][0-9]{0,3}\.jpg)")))
      << shots[0];
  EXPECT_EQ(shots[1], "tmp.png");
  EXPECT_TRUE(simulator.logged("screenshot saved!"));

  TestApp release;
  EXPECT_FALSE(release.key("k", false));
  EXPECT_TRUE(release.platform.device.screenshots.empty());
}

}  // namespace
}  // namespace tobbelkin::testing
