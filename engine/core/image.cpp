/*
 * Replaces a picture's drawn size and follows each change with touchRevision.
 */
#include "engine/core/image.h"

namespace engine {

void Image::setSize(double width, double height) {
  size_ = {width, height};
  touchRevision();
}

}  // namespace engine
