// What every sprite sheet must hold, whatever its art: frame names in frame order, the
// untrimmed size of each frame, the fixed picture size where there is one, and the frames
// that reuse another frame's rectangle. The generators draw and pack to these layouts and
// the run-time sheet definitions fall back on them when a sheet file is missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tobbelkin::sprites {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct FrameLayout {
  std::string name;
  PixelSize size;       // the untrimmed frame
  bool trimmed = true;  // false: stored whole, without source offsets
  int sharedWith = 0;   // 1-based frame whose rectangle this frame reuses; 0: its own
};

struct SheetLayout {
  std::string name;                      // "cat1_sprite"
  std::optional<PixelSize> pictureSize;  // fixed picture size, when the sheet has one
  std::vector<FrameLayout> frames;

  // "assets/sprites/<name>.png" and the frame data file written beside it.
  std::string picturePath() const { return "assets/sprites/" + name + ".png"; }
  std::string dataPath() const { return "assets/sprites/" + name + ".sheet"; }
};

// Every sheet of the catalogue, in a fixed order.
const std::vector<SheetLayout>& sheetLayouts();

// The layout of one sheet by name; asserts that the sheet exists.
const SheetLayout& sheetLayout(std::string_view name);

// The untrimmed size shared by the cat, mouse, owl and sheep frames. The art draws at
// these sizes; the scenes place the sprites by them (a cat stands on its frame's bottom).
inline constexpr PixelSize kCatFrame{256, 256};
inline constexpr PixelSize kMouseFrame{200, 180};
inline constexpr PixelSize kOwlFrame{240, 260};
inline constexpr PixelSize kSheepFrame{300, 260};

inline constexpr int kCatVariants = 8;
// Magic Town's giant cat is a cat drawn this many times larger, so that it is not
// magnified on a large screen: only the frames of its walk and its begging.
inline constexpr int kGiantCatZoom = 4;
inline constexpr int kGiantWalkFrames[] = {138, 139, 140, 141, 142, 143, 144, 145};
inline constexpr int kGiantBegFrames[] = {5, 6, 7, 8, 9, 10};

}  // namespace tobbelkin::sprites
