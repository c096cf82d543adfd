// Draws every frame of a sheet layout, cuts away each frame's empty border, packs the
// pieces on shelves into one picture and writes the picture with its frame data file.
#pragma once

#include <cairo.h>

#include <functional>

#include "assets/sprites/sheet_file.h"
#include "assets/sprites/sheet_layout.h"
#include "tools/common/generator.h"

namespace tools::sprites {

// Draws frame `frame` (1-based) of the sheet on a transparent canvas of the frame's
// untrimmed size. Called from several threads at once: it must only draw.
using DrawFrame = std::function<void(cairo_t* cr, int frame)>;

// Draws, packs and writes "<layout.picturePath()>" and "<layout.dataPath()>". Stops the
// build with a message when the frames do not fit the sheet's fixed picture size.
tobbelkin::sprites::SheetData buildSheet(Manifest& manifest,
                                         const tobbelkin::sprites::SheetLayout& layout,
                                         const DrawFrame& draw);

}  // namespace tools::sprites
