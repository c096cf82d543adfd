// Outlined text: one outlined text in one render-to-texture container.
#include "common/stroked_text.h"

#include <gtest/gtest.h>

#include "engine/testing/test_platform.h"

namespace tobbelkin::stroked_text {
namespace {

struct OutlinedText : ::testing::Test {
  engine::testing::TestPlatform platform;
  engine::Engine& engine = platform.engine;
  engine::Ref<engine::Group> layer = engine.display.newGroup(engine.stage());

  StrokedText make(const std::string& text, double strokeWidth = 2, double width = 0) {
    Options options;
    options.text = text;
    options.x = 100;
    options.y = 50;
    options.width = width;
    options.font = "fuente.ttf";
    options.fontSize = 40;
    options.strokeWidth = strokeWidth;
    options.parent = layer.get();
    return newText(engine, options);
  }
};

TEST_F(OutlinedText, OneTextCarriesItsOutlineInsideTheContainer) {
  for (double width : {2.0, 3.0, 0.0}) {
    StrokedText text = make("Hola", width);
    ASSERT_TRUE(text);
    engine::Group& inner = text->group();
    ASSERT_EQ(inner.numChildren(), 1u);
    EXPECT_EQ(inner.child(0), text.unstroked().get());
    EXPECT_EQ(text.unstroked()->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(text.unstroked()->strokeColor(), (engine::Color{0, 0, 0, 0.75f}));
    EXPECT_EQ(text.unstroked()->style().strokeWidth, width);
    EXPECT_EQ(text->x, 100);
    EXPECT_EQ(text->y, 50);
    EXPECT_EQ(text.subgrupo.get(), text.get());
  }
}

TEST_F(OutlinedText, ContainerIsSizedSoNothingIsCut) {
  StrokedText oneLine = make("Hola", 2);
  const engine::Size word = oneLine.unstroked()->size();
  // Without a height: the larger of twice the text's height and its width.
  EXPECT_EQ(oneLine->size().width, word.width + 4);
  EXPECT_EQ(oneLine->size().height, std::max(2 * word.height, word.width) + 4);

  StrokedText wrapped = make("A rather long sentence that has to wrap onto two lines", 2, 360);
  EXPECT_GE(wrapped->size().width, 364);
  EXPECT_GE(wrapped->size().height, 364);
}

TEST_F(OutlinedText, ANewTextReachesEveryLayerAndRendersAgain) {
  StrokedText text = make("uno");
  uint64_t revision = text->revision();
  text.setText("dos");
  EXPECT_EQ(text.text(), "dos");
  EXPECT_EQ(text.unstroked()->text(), "dos");
  EXPECT_GT(text->revision(), revision);

  revision = text->revision();
  text.setText("dos");  // the same text still renders again
  EXPECT_GT(text->revision(), revision);

  // A longer text on one line: the container grows so that nothing of it is cut.
  text.setText("una frase bastante larga");
  EXPECT_GE(text->size().width, text.unstroked()->size().width + 4);
}

TEST_F(OutlinedText, TheHandleMovesTheWholeText) {
  StrokedText text = make("todo");
  engine::TweenParams fade;
  fade.alpha = 0.0;
  fade.rotation = 30;
  fade.time = 100;
  engine.tweens.to(*text.raw, fade);
  engine.advance(200);
  EXPECT_EQ(text->alpha, 0);
  EXPECT_EQ(text->rotation, 30);
  EXPECT_EQ(text.unstroked()->alpha, 1);  // the text inside stays as it is
}

TEST_F(OutlinedText, ASuspensionRendersAgainUntilTheTextIsRemoved) {
  StrokedText kept = make("sigue");
  StrokedText gone = make("adios");
  // Callers may drop the handle: the container still renders again.
  engine::Ref<engine::Snapshot> dropped = make("sin handle").raw;
  const uint64_t before = kept->revision();
  const uint64_t droppedBefore = dropped->revision();
  gone.subgrupo->removeSelf();
  engine.input.suspend();
  engine.input.resume();
  EXPECT_GT(kept->revision(), before);
  EXPECT_GT(dropped->revision(), droppedBefore);
  EXPECT_EQ(kept.unstroked()->text(), "sigue");
  EXPECT_FALSE(gone);
  engine.input.suspend();  // the removed text's listener is gone: nothing to reach
}

}  // namespace
}  // namespace tobbelkin::stroked_text
