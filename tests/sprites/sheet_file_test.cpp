// The frame data file: what the packer writes reads back the same; broken text is refused.
#include "assets/sprites/sheet_file.h"

#include <gtest/gtest.h>

namespace tobbelkin::sprites {
namespace {

TEST(SheetFile, WrittenDataReadsBackTheSame) {
  SheetData data{64,
                 32,
                 {{"a/one", 0, 0, 10, 12, FrameRecord::Source{3, 4, 20, 20}},
                  {"two", 12, 0, 8, 8, std::nullopt}}};
  EXPECT_EQ(parseSheet(formatSheet(data)), data);
}

TEST(SheetFile, RefusesBrokenText) {
  const char* broken[] = {
      "",
      "tobbelkin-sheet 2\npicture 4 4\nframe a 0 0 1 1\n",
      "tobbelkin-sheet 1\nframe a 0 0 1 1\n",                       // no picture line first
      "tobbelkin-sheet 1\npicture 4 4\n",                           // no frames
      "tobbelkin-sheet 1\npicture 4 4\nframe a 0 0 1\n",            // short frame
      "tobbelkin-sheet 1\npicture 4 4\nframe a 0 0 2 2 0 0\n",      // short source
      "tobbelkin-sheet 1\npicture 4 4\nframe a 3 3 2 2\n",          // outside the picture
      "tobbelkin-sheet 1\npicture 4 4\nframe a 0 0 2 2 1 1 2 2\n",  // outside its frame
      "tobbelkin-sheet 1\npicture -4 4\nframe a 0 0 2 2\n",
      "tobbelkin-sheet 1\npicture 4 4\nframe a 2147483647 0 2 2\n",  // a sum past int
      "tobbelkin-sheet 1\npicture 4 4\nframe a 0 0 2 2 2147483647 0 4 4\n",
  };
  for (const char* text : broken) {
    std::string error;
    EXPECT_EQ(parseSheet(text, &error), std::nullopt) << text;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace tobbelkin::sprites
