/*
 * Turns sheet layouts and their data files into the image sheets that sprites draw from. A request
 * for a sprite looks its sheet up by name; the first request reads, parses and checks the data
 * file, and data that fails at any step gives way to a plain grid made from the layout. Either
 * result is stored, so later requests reuse it without reading the file again.
 */
#include "assets/sprites/sprite_library.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace tobbelkin::sprites {
namespace {

engine::Frame toFrame(const FrameRecord& r) {
  engine::Frame f{r.x, r.y, r.width, r.height, {}, {}, {}, {}};
  if (r.source) {
    f.sourceX = r.source->x;
    f.sourceY = r.source->y;
    f.sourceWidth = r.source->width;
    f.sourceHeight = r.source->height;
  }
  return f;
}

// Without data: every frame untrimmed, side by side in rows of ten.
engine::ImageSheet gridSheet(const SheetLayout& layout) {
  engine::ImageSheet sheet{layout.picturePath(), 0, 0, {}};
  int x = 0, y = 0, rowHeight = 0, column = 0;
  for (const FrameLayout& f : layout.frames) {
    // The wrap comes before the eleventh frame is placed, not after the tenth, so a full last row
    // adds no empty one. A cat sheet's 145 frames of 256 by 256 give 15 rows: 2560 wide and 14 *
    // 256 + 256 = 3840 high.
    if (column == 10) {
      x = 0, y += rowHeight, rowHeight = 0, column = 0;
    }
    sheet.frames.push_back({x, y, f.size.width, f.size.height, {}, {}, {}, {}});
    x += f.size.width;
    rowHeight = std::max(rowHeight, f.size.height);
    sheet.sheetContentWidth = std::max(sheet.sheetContentWidth, x);
    ++column;
  }
  sheet.sheetContentHeight = y + rowHeight;
  if (layout.pictureSize) {
    sheet.sheetContentWidth = layout.pictureSize->width;
    sheet.sheetContentHeight = layout.pictureSize->height;
  }
  return sheet;
}

}  // namespace

std::string checkAgainstLayout(const SheetData& data, const SheetLayout& layout) {
  // The counts have to agree first, as the loop indexes both lists together. Names are compared
  // place by place because frames are used by number: the right names in another order would show
  // the wrong pictures.
  if (data.frames.size() != layout.frames.size()) {
    return "has " + std::to_string(data.frames.size()) + " frames, not " +
           std::to_string(layout.frames.size());
  }
  for (size_t i = 0; i < data.frames.size(); ++i) {
    const FrameRecord& f = data.frames[i];
    const FrameLayout& want = layout.frames[i];
    if (f.name != want.name) return "frame " + std::to_string(i + 1) + " is named " + f.name;
    if (want.trimmed != f.source.has_value()) {
      return "frame " + f.name + (want.trimmed ? " lacks" : " has") + " a source rectangle";
    }
    if (f.source && PixelSize{f.source->width, f.source->height} != want.size) {
      return "frame " + f.name + " has the wrong untrimmed size";
    }
  }
  return "";
}

SheetDefinition::SheetDefinition(const SheetLayout& layout, const std::optional<SheetData>& data)
    : name_(layout.name), fromData_(data.has_value()) {
  engine::ImageSheet sheet;
  if (data) {
    sheet = {layout.picturePath(), data->width, data->height, {}};
    for (const FrameRecord& r : data->frames) sheet.frames.push_back(toFrame(r));
  } else {
    sheet = gridSheet(layout);
  }
  // The names come from the layout even when data was read, so a lookup gives the same 1-based
  // number with the data as with the grid.
  for (size_t i = 0; i < layout.frames.size(); ++i) {
    frameIndex_.emplace(layout.frames[i].name, static_cast<int>(i + 1));
  }
  sheet_ = std::make_shared<const engine::ImageSheet>(std::move(sheet));
}

std::optional<int> SheetDefinition::getFrameIndex(std::string_view name) const {
  const auto it = frameIndex_.find(name);
  if (it == frameIndex_.end()) return std::nullopt;
  return it->second;
}

const SheetDefinition& SpriteLibrary::sheet(std::string_view name) {
  if (const auto it = sheets_.find(name); it != sheets_.end()) return *it->second;
  const SheetLayout& layout = sheetLayout(name);
  std::optional<SheetData> data;
  std::string problem;
  if (auto text = engine_.services.files.readResource(layout.dataPath())) {
    data = parseSheet(*text, &problem);
    if (data) problem = checkAgainstLayout(*data, layout);
    // After a good parse only the layout check's verdict is left in problem; any text there means
    // the data is dropped.
    if (!problem.empty()) data.reset();
  } else {
    problem = "missing";
  }
  if (!data) {
    // Bad data must not stop the toy: the sprites keep their sequences, on a plain grid.
    engine_.log.info("sprites: " + layout.dataPath() + " " + problem + "; using plain frames");
  }
  // The definition lives on the heap, so the reference returned stays good when sheets_ takes in
  // more entries.
  auto definition = std::make_unique<SheetDefinition>(layout, data);
  return *sheets_.emplace(std::string(name), std::move(definition)).first->second;
}

std::shared_ptr<engine::Sprite> SpriteLibrary::make(
    std::string_view sheetName, std::shared_ptr<const engine::SequenceTable> sequences) {
  auto sprite =
      engine_.display.make<engine::Sprite>(sheet(sheetName).sheet(), std::move(sequences));
  sprite->x = engine_.contentWidth() / 2.0;
  sprite->y = engine_.contentHeight() / 2.0;
  return sprite;
}

}  // namespace tobbelkin::sprites
