/*
 * Draws a cat's face from plain shapes and lines up such faces as the picture title of a
 * recording. The title makes its own group and hands it to the face drawing as parent, so the
 * whole row can be moved or removed through the returned reference.
 */
#include "common/song_title.h"

#include <algorithm>

#include "engine/core/display.h"
#include "engine/core/shapes.h"
#include "music/note_colours.h"

namespace tobbelkin {
namespace {

const engine::Color kInk = engine::Color::rgb(70, 46, 40);
const engine::Color kNose = engine::Color::rgb(240, 110, 150);

}  // namespace

void drawCatFace(engine::Display& display, engine::Group& parent, double x, double y, double size,
                 engine::Color colour) {
  // Every measure below is a share of this half size: at size 100 the head has radius 40 and the
  // ears sit 27.5 to each side, so a face keeps its proportions at any size.
  const double r = size / 2;
  for (double side : {-1.0, 1.0}) {
    auto ear =
        display.newPolygon(parent, x + side * r * 0.55, y - r * 0.75,
                           {{-r * 0.35, r * 0.3}, {r * 0.35, r * 0.3}, {side * r * 0.2, -r * 0.4}});
    ear->setFillColor(colour);
    ear->setStroke(kInk, 2);
  }
  auto head = display.newCircle(parent, x, y, r * 0.8);
  head->setFillColor(colour);
  head->setStroke(kInk, 2);
  for (double side : {-1.0, 1.0})
    display.newCircle(parent, x + side * r * 0.3, y - r * 0.1, r * 0.12)->setFillColor(kInk);
  display.newCircle(parent, x, y + r * 0.22, r * 0.09)->setFillColor(kNose);
}

engine::Ref<engine::Group> drawSongTitle(engine::Display& display, engine::Group& parent,
                                         const Recording& song, double size, double step) {
  auto title = display.newGroup(parent);
  title->name = "song title";
  const int faces = std::min(int(song.notes.size()), kSongTitleFaces);
  // Half the row's length to the left: five faces 10 apart start at -20 and end at 20. With no
  // notes the loop does not run and the group stays empty.
  const double first = -step * (faces - 1) / 2;
  for (int i = 0; i < faces; ++i) {
    const Rgb rgb = noteNameColour(song.notes[size_t(i)].name);
    drawCatFace(display, *title, first + step * i, 0, size,
                engine::Color::rgb(rgb.r, rgb.g, rgb.b));
  }
  return title;
}

}  // namespace tobbelkin
