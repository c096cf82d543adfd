/*
 * Turns a sheet layout and a draw callback into one picture and its text data file. drawFrames
 * renders each frame that owns a rectangle on a canvas of its own and measures its box;
 * packShelves places the boxes, and buildSheet copies the pieces into the sheet. Pieces and
 * placements match by index, and the owners list leads from a piece back to its frame. Frames that
 * share a picture get their records last, copied from the owner's.
 */
#include "tools/sprites/sheet_packer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <thread>

#include "tools/common/image_io.h"
#include "tools/sprites/canvas.h"

namespace tools::sprites {
namespace {

using tobbelkin::sprites::FrameRecord;
using tobbelkin::sprites::SheetData;
using tobbelkin::sprites::SheetLayout;

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

// The smallest box holding every pixel that is not fully transparent.
Box opaqueBox(cairo_surface_t* surface) {
  // Cairo may hold drawing back, so the flush must come before the pixel memory is read directly.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      if (row[x] >> 24) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = y;
      }
    }
  }
  if (x1 < 0) return {0, 0, 1, 1};  // an empty frame keeps one pixel
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

struct DrawnFrame {
  std::unique_ptr<FrameCanvas> canvas;
  Box box;
};

// Draws the frames that own a rectangle, spread over the machine's cores.
std::vector<DrawnFrame> drawFrames(const SheetLayout& layout, const DrawFrame& draw) {
  const int n = static_cast<int>(layout.frames.size());
  std::vector<DrawnFrame> drawn(n);
  // Each thread takes every step-th frame from its own start, so no two write the same slot of
  // drawn, which already has its full size. That is why no lock is needed.
  auto work = [&](int first, int step) {
    for (int i = first; i < n; i += step) {
      const auto& frame = layout.frames[i];
      // The canvas stays null here, and buildSheet takes that to mean the frame has no piece to
      // pack.
      if (frame.sharedWith) continue;
      drawn[i].canvas = std::make_unique<FrameCanvas>(frame.size.width, frame.size.height);
      draw(drawn[i].canvas->cr, i + 1);
      drawn[i].box = frame.trimmed ? opaqueBox(drawn[i].canvas->surface)
                                   : Box{0, 0, frame.size.width, frame.size.height};
    }
  };
  // hardware_concurrency() may return 0 when the count is unknown; the clamp makes that one
  // thread, the calling one.
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work, t, threads);
  work(0, threads);
  for (auto& thread : pool) thread.join();
  return drawn;
}

struct Piece {
  int width = 0, height = 0;
};
struct Placement {
  int x = 0, y = 0;
};

// Aims at a roughly square sheet with a tenth of slack in width. Four 14x14 pieces count as 16x16
// each with padding: area 1024, root 32, times 1.1 is 35.2, so the width is 36.
int freeWidth(const std::vector<Piece>& pieces) {
  double area = 0;
  int widest = 0;
  for (const Piece& p : pieces) {
    area += double(p.width + 2) * (p.height + 2);
    widest = std::max(widest, p.width + 2);
  }
  return std::max(widest, static_cast<int>(std::ceil(std::sqrt(area) * 1.1)));
}

// Shelf-packs the pieces, tallest first, into `width` with `padding` pixels between them;
// returns the placements and the height used.
std::vector<Placement> packShelves(const std::vector<Piece>& pieces, int width, int padding,
                                   int* heightUsed) {
  std::vector<int> order(pieces.size());
  std::iota(order.begin(), order.end(), 0);
  // A stable sort keeps pieces of equal height in frame order, so the same sizes give the same
  // placements.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return pieces[a].height > pieces[b].height; });
  std::vector<Placement> placed(pieces.size());
  int x = 0, y = 0, shelf = 0;
  for (int i : order) {
    const Piece& p = pieces[i];
    // Padding after the last piece does not count: at width 100 and padding 2, a 38 wide piece
    // still fits after a 60 wide one. A piece wider than the sheet gets a shelf to itself, and
    // buildSheet rejects it afterwards.
    if (x > 0 && x + p.width > width) {
      y += shelf + padding;
      x = 0;
      shelf = 0;
    }
    placed[i] = {x, y};
    x += p.width + padding;
    shelf = std::max(shelf, p.height);
  }
  *heightUsed = y + shelf;
  return placed;
}

}  // namespace

SheetData buildSheet(Manifest& manifest, const SheetLayout& layout, const DrawFrame& draw) {
  const std::vector<DrawnFrame> drawn = drawFrames(layout, draw);
  std::vector<int> owners;  // frames with a rectangle of their own
  std::vector<Piece> pieces;
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (!drawn[i].canvas) continue;
    owners.push_back(static_cast<int>(i));
    pieces.push_back({drawn[i].box.width, drawn[i].box.height});
  }

  // A fixed picture tries generous padding first and gives it up before giving up.
  const int width = layout.pictureSize ? layout.pictureSize->width : freeWidth(pieces);
  std::vector<Placement> placed;
  int height = 0;
  for (int padding : {2, 1, 0}) {
    placed = packShelves(pieces, width, padding, &height);
    if (!layout.pictureSize || height <= layout.pictureSize->height) break;
  }
  for (const Piece& p : pieces) {
    if (p.width > width) fail(layout.name + ": a frame is wider than the sheet's fixed width");
  }
  if (layout.pictureSize) {
    if (height > layout.pictureSize->height) {
      fail(layout.name + ": frames need " + std::to_string(width) + "x" + std::to_string(height) +
           ", more than the sheet's fixed size");
    }
    height = layout.pictureSize->height;
  }

  SheetData data{width, height, std::vector<FrameRecord>(layout.frames.size())};
  FrameCanvas picture(width, height);
  for (size_t k = 0; k < owners.size(); ++k) {
    const int i = owners[k];
    const Box& box = drawn[i].box;
    // Shifting the canvas back by the box's corner puts that corner on the placement; the
    // rectangle below then limits the copy to the box.
    cairo_set_source_surface(picture.cr, drawn[i].canvas->surface, placed[k].x - box.x,
                             placed[k].y - box.y);
    cairo_rectangle(picture.cr, placed[k].x, placed[k].y, box.width, box.height);
    cairo_fill(picture.cr);
    FrameRecord& record = data.frames[i];
    record = {layout.frames[i].name, placed[k].x, placed[k].y, box.width, box.height, {}};
    if (layout.frames[i].trimmed) {
      const auto size = layout.frames[i].size;
      record.source = FrameRecord::Source{box.x, box.y, size.width, size.height};
    }
  }
  // Must follow the loop above, which fills the owners' records. sharedWith counts frames from 1,
  // with 0 for none, so a value of 3 copies record 2 and then restores the frame's own name.
  for (size_t i = 0; i < layout.frames.size(); ++i) {
    if (const int owner = layout.frames[i].sharedWith) {
      data.frames[i] = data.frames[owner - 1];
      data.frames[i].name = layout.frames[i].name;
    }
  }

  // With a tiled copy beside it: the app keeps a big sheet compressed, a tenth of its size.
  writePng(picture.surface, manifest.output(layout.picturePath()));
  const auto dataFile = manifest.output(layout.dataPath());
  FILE* out = std::fopen(dataFile.c_str(), "wb");
  const std::string text = tobbelkin::sprites::formatSheet(data);
  if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
    fail("cannot write " + dataFile.string());
  }
  std::fclose(out);
  return data;
}

}  // namespace tools::sprites
