/*
 * Writes and reads the text form of a sheet's frame data. Writing puts the fields out in the order
 * in which reading takes them in, so a valid sheet survives the round trip. Reading goes line by
 * line and stops at the first fault with its reason; a half-read sheet is never returned. Each
 * frame is measured against the picture size as soon as it is read, so the picture line has to
 * come before the frames.
 */
#include "assets/sprites/sheet_file.h"

#include <sstream>

namespace tobbelkin::sprites {
namespace {

constexpr std::string_view kMagic = "tobbelkin-sheet 1";

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// `at` + `length` reaches no further than `limit`; summed wide, so that absurd numbers in a
// broken file cannot overflow.
bool within(int at, int length, int limit) {
  return static_cast<long long>(at) + length <= limit;
}

// A frame lies inside the picture and its trimmed part inside its untrimmed frame.
bool frameFits(const FrameRecord& f, const SheetData& sheet) {
  if (f.width <= 0 || f.height <= 0 || f.x < 0 || f.y < 0) return false;
  if (!within(f.x, f.width, sheet.width) || !within(f.y, f.height, sheet.height)) return false;
  if (!f.source) return true;
  // A trimmed width of 100 at source x 20 needs an untrimmed width of at least 120. As the frame's
  // own width and height are positive here, this also rules out a source of zero or negative size.
  const auto& s = *f.source;
  return s.x >= 0 && s.y >= 0 && within(s.x, f.width, s.width) && within(s.y, f.height, s.height);
}

bool parseFrame(std::istringstream& line, const SheetData& sheet, FrameRecord& frame,
                std::string* error) {
  if (!(line >> frame.name >> frame.x >> frame.y >> frame.width >> frame.height)) {
    return fail(error, "a frame line needs a name and four numbers");
  }
  FrameRecord::Source source;
  // The four source numbers are optional as a group: with none the frame stays untrimmed, but once
  // the first is read the other three must follow.
  if (line >> source.x) {
    if (!(line >> source.y >> source.width >> source.height)) {
      return fail(error, "frame " + frame.name + ": the source needs four numbers");
    }
    frame.source = source;
  }
  if (!frameFits(frame, sheet)) return fail(error, "frame " + frame.name + " lies outside");
  return true;
}

}  // namespace

std::string formatSheet(const SheetData& data) {
  std::ostringstream out;
  out << kMagic << "\npicture " << data.width << ' ' << data.height << '\n';
  for (const FrameRecord& f : data.frames) {
    out << "frame " << f.name << ' ' << f.x << ' ' << f.y << ' ' << f.width << ' ' << f.height;
    if (f.source) {
      out << ' ' << f.source->x << ' ' << f.source->y << ' ' << f.source->width << ' '
          << f.source->height;
    }
    out << '\n';
  }
  return out.str();
}

std::optional<SheetData> parseSheet(std::string_view text, std::string* error) {
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line) || line != kMagic) {
    fail(error, "not a sheet file");
    return std::nullopt;
  }
  SheetData sheet;
  bool havePicture = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string keyword;
    // A blank line yields no keyword and is skipped.
    if (!(words >> keyword)) continue;
    if (keyword == "picture") {
      if (!(words >> sheet.width >> sheet.height) || sheet.width <= 0 || sheet.height <= 0) {
        fail(error, "bad picture size");
        return std::nullopt;
      }
      havePicture = true;
    } else if (keyword == "frame" && havePicture) {
      FrameRecord frame;
      if (!parseFrame(words, sheet, frame, error)) return std::nullopt;
      sheet.frames.push_back(std::move(frame));
    } else {
      fail(error, "unexpected line: " + line);
      return std::nullopt;
    }
  }
  if (sheet.frames.empty()) {
    fail(error, "no frames");
    return std::nullopt;
  }
  return sheet;
}

}  // namespace tobbelkin::sprites
