/*
 * Walks scene items in order and turns them into draw items on the caller's list: pictures,
 * rasters and shapes go to the subclass's virtual methods, while pixels items become plain copies
 * here. Items reach the list through emit, which stamps the current object on them and seals them
 * first. The output size, list and step are members set for the length of one record call, so
 * quadOf and offScreen measure against the output of the call in progress.
 */
#include "engine/sdl/render/item_recorder.h"

#include <cmath>
#include <utility>

#include "engine/sdl/render/item_math.h"
#include "engine/sdl/render/render_backend.h"
#include "engine/sdl/render/sdl_renderer/textures.h"
#include "engine/sdl/stats/frame_stats.h"

namespace engine::sdl {

void ItemRecorder::record(SceneList& items, SDL_Point size, std::vector<DrawItem>& out,
                          PrepareStep* step) {
  // A snapshot's items are recorded into their own list while the frame's wait.
  const SDL_Point outerOutput = std::exchange(output_, size);
  std::vector<DrawItem>* outerList = std::exchange(out_, &out);
  PrepareStep* outerStep = std::exchange(step_, step);
  for (SceneItem& item : items) {
    // Tested between items, so one already begun is recorded whole even if it overruns the step.
    if (step && secondsNow() > step->ends) {
      step->unfinished = true;
      break;
    }
    object_ = item.object;
    switch (item.kind) {
      case SceneItem::Kind::picture:
        picture(item);
        break;
      case SceneItem::Kind::raster:
        raster(item);
        break;
      case SceneItem::Kind::shape:
        shape(item);
        break;
      case SceneItem::Kind::pixels: {
        // Drawn by SDL's renderer on every backend: a masked object is rare and small.
        DrawItem copy;
        // Read before the move below empties item.texture.
        const uint64_t serial = serialOf(item.texture.get());
        copy.owned = std::move(item.texture);  // lives as long as the frame's items
        copy.dst =
            SDL_FRect{float(item.at.x), float(item.at.y), float(item.at.w), float(item.at.h)};
        ++counts_.drawn;
        emit(std::move(copy), serial);
        break;
      }
    }
  }
  // Reached after an early break too, so an outer record call goes on with its own output, list
  // and step.
  output_ = outerOutput;
  out_ = outerList;
  step_ = outerStep;
}

void ItemRecorder::emit(DrawItem item, uint64_t serial) {
  item.object = object_;
  seal(item, serial);
  out_->push_back(std::move(item));
}

bool ItemRecorder::quadOf(SDL_Texture* texture, const SDL_Rect* src, const Bounds& box,
                          const Affine& m, SDL_Color c, bool premultiplied, DrawItem& item,
                          double& degrees) const {
  // Skip what lies wholly outside the output.
  Bounds onScreen = m.apply(box);
  if (onScreen.isEmpty() || onScreen.xMax < 0 || onScreen.yMax < 0 || onScreen.xMin > output_.x ||
      onScreen.yMin > output_.y)
    return false;
  item.texture = texture;
  item.color = c;
  item.blend = true;
  if (src) {
    item.hasSrc = true;
    item.src = *src;
  }
  if (isSkewed(m)) {
    // A skewed map (a rotated parent of an unevenly scaled child): two textured triangles.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect s = src ? *src : SDL_Rect{0, 0, tw, th};
    // The part as fractions of the texture: x 64 and width 64 of a 256 pixel wide texture give u
    // from 0.25 to 0.5.
    float u0 = float(s.x) / tw, v0 = float(s.y) / th, u1 = float(s.x + s.w) / tw,
          v1 = float(s.y + s.h) / th;
    const Point corners[4] = {
        {box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    item.op = DrawItem::Op::geometry;
    for (int i = 0; i < 4; ++i) {
      Point p = m.apply(corners[i]);
      item.vertices[i] = {
          {float(p.x), float(p.y)}, vertexColor(c, premultiplied), {uv[i][0], uv[i][1]}};
    }
    // The mapped vertices already contain the turn.
    degrees = 0;
    return true;
  }
  // Rotation, scale and mirroring: one copy of the texture.
  const bool mirrored = m.determinant() < 0;
  const double sx = lengthOf(m.a, m.b), sy = lengthOf(m.c, m.d);
  const Point centre = m.apply(box.center());
  const float w = float(sx * box.width()), h = float(sy * box.height());
  // Built around the mapped centre, which a turn about the middle of the rectangle leaves in
  // place.
  item.dst = SDL_FRect{float(centre.x) - w / 2, float(centre.y) - h / 2, w, h};
  degrees = angleOf(m);
  // Lengths carry no sign, so mirroring needs the flip: a = 1, d = -1 gives -180 degrees with a
  // horizontal flip, which together mirror vertically.
  if (mirrored || std::abs(degrees) >= 1e-6) {
    item.angle = degrees;
    item.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  }
  return true;
}

bool ItemRecorder::offScreen(SDL_Point at, int w, int h) const {
  // A rectangle that just touches an edge still counts as on the output.
  return at.x + w < 0 || at.y + h < 0 || at.x > output_.x || at.y > output_.y;
}

}  // namespace engine::sdl
