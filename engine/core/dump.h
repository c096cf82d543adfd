// The display tree as JSON for scripts and tests: per object its type, image or text,
// x, y, xScale, yScale, rotation, alpha, sequence, tag, name and children.
#pragma once

#include <string>

namespace engine {

class DisplayObject;

std::string dumpTree(const DisplayObject& root);

}  // namespace engine
