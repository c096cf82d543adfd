// The sheet definitions of the catalogue and the library that loads each of them once per
// engine: a sheet's frame rectangles and names come from the data file that the sheet
// packer wrote beside its picture, so they always match the picture.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "assets/sprites/sheet_file.h"
#include "assets/sprites/sheet_layout.h"
#include "engine/core/sprite.h"

namespace engine {
class Engine;
}

namespace tobbelkin::sprites {

// One picture's frames (`getSheet`) and the numbers of its frame names (`getFrameIndex`).
class SheetDefinition {
 public:
  // From the packer's data; a missing or broken data file gives `data` nullopt and the
  // definition falls back on a plain grid of untrimmed frames, so sequences stay valid.
  SheetDefinition(const SheetLayout& layout, const std::optional<SheetData>& data);

  const engine::ImageSheet& getSheet() const { return *sheet_; }
  const std::shared_ptr<const engine::ImageSheet>& sheet() const { return sheet_; }
  std::optional<int> getFrameIndex(std::string_view name) const;
  const std::string& name() const { return name_; }
  bool fromData() const { return fromData_; }

 private:
  std::string name_;
  std::shared_ptr<const engine::ImageSheet> sheet_;
  std::map<std::string, int, std::less<>> frameIndex_;
  bool fromData_ = false;
};

// Checks the packer's data against the layout: same frame count and names, each trimmed
// frame with the layout's untrimmed size. Returns the first mismatch, or "" when it fits.
std::string checkAgainstLayout(const SheetData& data, const SheetLayout& layout);

// Owned by the app context beside the engine: every image sheet is made the first time a
// factory asks for it and then shared by every sprite of its kind for the whole run.
class SpriteLibrary {
 public:
  explicit SpriteLibrary(engine::Engine& engine) : engine_(engine) {}
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // The definition of a catalogue sheet ("cat1_sprite", "mouse_sprite" ...).
  const SheetDefinition& sheet(std::string_view name);

  // A new sprite of `sheetName` playing `sequences`, at the content centre, in no layer.
  std::shared_ptr<engine::Sprite> make(std::string_view sheetName,
                                       std::shared_ptr<const engine::SequenceTable> sequences);

  engine::Engine& engine() { return engine_; }

 private:
  engine::Engine& engine_;
  std::map<std::string, std::unique_ptr<SheetDefinition>, std::less<>> sheets_;
};

}  // namespace tobbelkin::sprites
