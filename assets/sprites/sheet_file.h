// The frame data file that the sheet packer writes beside each picture and the sheet
// definitions read at run time, so that the rectangles have one source: the packed picture.
//
//   tobbelkin-sheet 1
//   picture <width> <height>
//   frame <name> <x> <y> <width> <height> [<sourceX> <sourceY> <sourceWidth> <sourceHeight>]
//   ...
//
// One frame line per frame, in frame order; names hold no white space.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tobbelkin::sprites {

struct FrameRecord {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  // Set for a frame stored with its empty border cut away.
  struct Source {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Source&) const = default;
  };
  std::optional<Source> source;
  bool operator==(const FrameRecord&) const = default;
};

struct SheetData {
  int width = 0, height = 0;
  std::vector<FrameRecord> frames;
  bool operator==(const SheetData&) const = default;
};

std::string formatSheet(const SheetData& data);

// Nothing when the text is not a well-formed sheet file (the reason in *error when given).
std::optional<SheetData> parseSheet(std::string_view text, std::string* error = nullptr);

}  // namespace tobbelkin::sprites
