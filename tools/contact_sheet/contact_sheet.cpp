/*
 * Loads each named sheet once, then works in two passes: the first places the rows as blocks,
 * which settles the picture's size, and the second paints them onto a surface of that size. Both
 * passes count cells after merging repeated neighbouring frames, so they must keep using the same
 * merging and the same column count. A sheet that fails to load ends the run before anything is
 * drawn.
 */
#include "tools/contact_sheet/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "assets/sprites/sheet_file.h"

namespace tools::contact {
namespace {

using tobbelkin::sprites::FrameRecord;
using tobbelkin::sprites::SheetData;

// The picture is held with cairo_surface_destroy as its deleter, so the surface is freed with the
// last copy of the pointer.
struct LoadedSheet {
  SheetData data;
  std::shared_ptr<cairo_surface_t> picture;
};

std::optional<LoadedSheet> loadSheet(const std::filesystem::path& res, const std::string& name) {
  const auto base = res / "assets" / "sprites" / name;
  std::ifstream in(base.string() + ".sheet");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto data = tobbelkin::sprites::parseSheet(text.str(), &error);
  if (!data) {
    std::fprintf(stderr, "contact sheet: %s.sheet: %s\n", name.c_str(), error.c_str());
    return std::nullopt;
  }
  std::shared_ptr<cairo_surface_t> png(
      cairo_image_surface_create_from_png((base.string() + ".png").c_str()), cairo_surface_destroy);
  // Cairo returns a surface in an error state rather than null, so the status has to be asked for.
  if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "contact sheet: cannot read %s.png\n", name.c_str());
    return std::nullopt;
  }
  return LoadedSheet{std::move(*data), std::move(png)};
}

// The largest untrimmed frame of the sheet: every frame of a row is scaled alike.
std::pair<int, int> untrimmedSize(const SheetData& sheet) {
  // Starting at 1 keeps the divisions in drawFrame valid for a sheet without frames.
  int w = 1, h = 1;
  for (const FrameRecord& f : sheet.frames) {
    w = std::max(w, f.source ? f.source->width : f.width);
    h = std::max(h, f.source ? f.source->height : f.height);
  }
  return {w, h};
}

// Fits the untrimmed size into the cell with 2 px to spare on each side, then centres it. With a
// cell of 72 and an untrimmed size of 136 x 68, the scale is min(68/136, 68/68) = 0.5, and the 68
// x 34 result is shifted by 2 and 19 px.
void drawFrame(cairo_t* cr, const LoadedSheet& sheet, const FrameRecord& f, double x, double y,
               int cell) {
  const auto [uw, uh] = untrimmedSize(sheet.data);
  const double scale = std::min(double(cell - 4) / uw, double(cell - 4) / uh);
  const double ox = f.source ? f.source->x : 0, oy = f.source ? f.source->y : 0;
  cairo_save(cr);
  cairo_translate(cr, x + (cell - uw * scale) / 2, y + (cell - uh * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_rectangle(cr, ox, oy, f.width, f.height);
  cairo_clip(cr);
  // The whole sheet is shifted so that the frame's corner lands on its untrimmed place: with f.x =
  // 100 and ox = 10 the sheet starts at -90. The clip keeps neighbouring frames out.
  cairo_set_source_surface(cr, sheet.picture.get(), ox - f.x, oy - f.y);
  cairo_paint(cr);
  cairo_restore(cr);
}

// A frame shown for several steps in a row gets one cell, captioned with its count.
std::vector<std::pair<int, int>> collapse(const std::vector<int>& frames) {
  // Only neighbours merge: 3, 3, 5, 3 gives (3, 2), (5, 1), (3, 1).
  std::vector<std::pair<int, int>> cells;
  for (int f : frames) {
    if (!cells.empty() && cells.back().first == f) {
      ++cells.back().second;
    } else {
      cells.push_back({f, 1});
    }
  }
  return cells;
}

int linesOf(const Row& row, int columns) {
  const int cells = static_cast<int>(collapse(row.frames).size());
  // Rounds up, so 45 cells in 20 columns take (45 + 19) / 20 = 3 lines. A row without frames still
  // gets one line for its label.
  return std::max(1, (cells + columns - 1) / columns);
}

}  // namespace

bool renderContactSheet(const std::filesystem::path& res, const std::vector<Row>& rows, int cell,
                        int columns, const std::filesystem::path& out) {
  std::map<std::string, LoadedSheet> sheets;
  for (const Row& row : rows) {
    if (sheets.count(row.sheet)) continue;
    auto sheet = loadSheet(res, row.sheet);
    if (!sheet) return false;
    sheets.emplace(row.sheet, std::move(*sheet));
  }
  // Rows flow like words: short ones share a line, long ones wrap over whole lines.
  size_t longest = 1;
  for (const Row& row : rows) longest = std::max(longest, collapse(row.frames).size());
  // No column stays unused when all rows are short, and since the longest count starts at 1, an
  // empty row list does not bring the columns to zero.
  columns = std::min<int>(columns, static_cast<int>(longest));
  constexpr int kLabel = 130;
  const int width = kLabel + columns * cell;
  struct Block {
    // Points into the caller's rows, which outlive the blocks.
    const Row* row;
    int x, y, lines, cells;
  };
  std::vector<Block> blocks;
  int x = 0, y = 0;
  for (const Row& row : rows) {
    const int cells = static_cast<int>(collapse(row.frames).size());
    const int lines = linesOf(row, columns);
    const int w = lines > 1 ? width : kLabel + cells * cell;
    // With 20 columns of 72 px the width is 1570. Rows of 5 cells are 490 wide, so three share a
    // line and the fourth would reach 1960 and moves down.
    if (x > 0 && x + w > width) x = 0, y += cell;
    blocks.push_back({&row, x, y, lines, cells});
    x += w;
    if (lines > 1) x = 0, y += lines * cell;
  }
  // A wrapped row has already advanced y past itself, so only a line still being filled adds a
  // cell.
  const int height = y + (x > 0 ? cell : 0);

  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, std::max(1, height));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 214 / 255.0, 139 / 255.0);  // the app's cream background
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  bool stripe = false;
  for (const Block& b : blocks) {
    const Row& row = *b.row;
    const LoadedSheet& sheet = sheets.at(row.sheet);
    const int w = b.lines > 1 ? width : kLabel + b.cells * cell;
    cairo_set_source_rgba(cr, 1, 1, 1, stripe ? 0.35 : 0.12);
    cairo_rectangle(cr, b.x, b.y, w, b.lines * cell);
    cairo_fill(cr);
    stripe = !stripe;
    cairo_set_source_rgb(cr, 70 / 255.0, 40 / 255.0, 35 / 255.0);
    cairo_set_font_size(cr, 12);
    std::istringstream words(row.label);
    std::string word;
    for (int line = 0; words >> word; ++line) {
      cairo_move_to(cr, b.x + 6, b.y + 18 + 15 * line);
      cairo_show_text(cr, word.c_str());
    }
    const auto cells = collapse(row.frames);
    for (size_t i = 0; i < cells.size(); ++i) {
      const auto [number, repeats] = cells[i];
      // A number outside the sheet leaves its cell blank, and later frames keep their places.
      if (number < 1 || number > static_cast<int>(sheet.data.frames.size())) continue;
      // In 20 columns, index 23 falls in column 3 of the row's second line.
      const double fx = b.x + kLabel + (i % columns) * cell, fy = b.y + (i / columns) * cell;
      drawFrame(cr, sheet, sheet.data.frames[number - 1], fx, fy, cell);
      cairo_set_source_rgba(cr, 70 / 255.0, 40 / 255.0, 35 / 255.0, 0.7);
      cairo_set_font_size(cr, 10);
      cairo_move_to(cr, fx + 2, fy + cell - 3);
      std::string caption = std::to_string(number);
      if (repeats > 1) caption += " x" + std::to_string(repeats);
      cairo_show_text(cr, caption.c_str());
    }
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, out.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) std::fprintf(stderr, "contact sheet: cannot write %s\n", out.c_str());
  return ok;
}

}  // namespace tools::contact
