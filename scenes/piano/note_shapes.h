// Each note's shape, so that a child who does not tell the colours apart still tells the
// notes apart: C a circle, D a square, E a triangle, F a diamond, G a star, A a hexagon,
// B a cross; a sharp (a black key) wears a small dot at its shape's upper right. The
// shape is white with a dark outline, so it reads on every key colour and on the staff.
#pragma once

#include <string>

#include "engine/core/display.h"
#include "engine/core/group.h"
#include "engine/core/ref.h"

namespace tobbelkin::piano {

// The name a shape is found by: "note shape C", "note shape C#".
std::string noteShapeName(const std::string& nota);

// A group at (x, y) holding the shape of `nota`'s letter (and the sharp's dot when its
// first name is sharp), `size` units across.
engine::Ref<engine::Group> newNoteShape(engine::Display& display, engine::Group& parent,
                                        const std::string& nota, double x, double y,
                                        double size);

}  // namespace tobbelkin::piano
