/*
 * Checks the scanner from its parts up to whole source texts: brace expansion, the test for a
 * resource path, then both together in scanSource. All input is given as strings in the tests, so
 * no source tree is read and scanTree is not run here.
 */
#include "tests/assets/path_scan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tobbelkin::assets {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The lists are compared in order, so they must be written sorted: {3..1} counts down and {es,en}
// names es first, yet both come out in ascending order.
TEST(ExpandBraces, RangesChoicesAndProducts) {
  struct Case {
    std::string pattern;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {"fuente.ttf", {"fuente.ttf"}},
      {"a{1..3}.png", {"a1.png", "a2.png", "a3.png"}},
      {"a{3..1}.png", {"a1.png", "a2.png", "a3.png"}},
      {"f/{es,en}_btn.png", {"f/en_btn.png", "f/es_btn.png"}},
      {"s{,_ar}.json", {"s.json", "s_ar.json"}},
      {"{a,b}{1..2}", {"a1", "a2", "b1", "b2"}},
      {"open{1..2", {"open{1..2"}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(expandBraces(c.pattern), ElementsAreArray(c.paths)) << c.pattern;
  }
}

TEST(IsResourcePath, OnlyWholePathsOfResourceKinds) {
  struct Case {
    std::string literal;
    bool path;
  };
  const Case cases[] = {
      {"assets/img/ok.png", true},
      {"assets/audio/purrbox/26-C#-Db4.mp3", true},
      {"assets/img/textura_fondo.jpg", true},
      {"fuente_zh.ttf", true},
      {"locale/strings_pt.json", true},
      {"assets/img/cat%d.png", false},   // built at run time: declared instead
      {"assets/img/flags/", false},      // a prefix
      {"see assets/img/ok.png", false},  // a sentence naming a path
      {"assets/img/ok.png.bak", false},
      {"assets/sprites/cat1_sprite.sheet", true},
      {"assets/sprites/gato.lua", false},
      {"save.json", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isResourcePath(c.literal), c.path) << c.literal;
}

// The text has five lines. The second holds no path and the fourth only a format string, so
// neither adds an entry; the third gives three from one declaration. The fifth has an escaped
// quote before its path, which is found only if that quote does not end the first literal.
TEST(ScanSource, LiteralsAndDeclarationsWithTheirLines) {
  const std::string text =
      "auto a = load(\"assets/img/ok.png\", \"assets/img/cerrar.png\");\n"
      "std::string b = \"not a path\";\n"
      "// asset-paths: assets/audio/cat{1..2}.mp3 fuente_ar.ttf\n"
      "auto c = fmt(\"assets/img/cat%d.png\", n);\n"
      "auto d = \"quote \\\" inside\"; auto e = \"locale/strings.json\";\n";
  std::vector<std::string> got;
  for (const NamedPath& named : scanSource(text, "x.cpp"))
    got.push_back(named.path + "@" + named.where);
  EXPECT_THAT(got, ElementsAre("assets/img/ok.png@x.cpp:1", "assets/img/cerrar.png@x.cpp:1",
                               "assets/audio/cat1.mp3@x.cpp:3", "assets/audio/cat2.mp3@x.cpp:3",
                               "fuente_ar.ttf@x.cpp:3", "locale/strings.json@x.cpp:5"));
}

// Without a literal or a declaration the result is an empty list, not an error.
TEST(ScanSource, NothingInPlainCode) {
  EXPECT_THAT(scanSource("int main() { return 0; }\n", "m.cpp"), IsEmpty());
}

}  // namespace
}  // namespace tobbelkin::assets
