/*
 * Answers the core's size questions through the image store and the text shaper, whose integer
 * points it widens to doubles.
 */
#include "engine/sdl/sdl_metrics.h"

namespace engine::sdl {

TextRequest textRequest(const TextStyle& style) {
  // Two enums of the same name meet here; a value other than center or right becomes left.
  auto align = style.align == engine::TextAlign::center  ? sdl::TextAlign::center
               : style.align == engine::TextAlign::right ? sdl::TextAlign::right
                                                         : sdl::TextAlign::left;
  return TextRequest{style.text, style.font, style.fontSize, style.width, align};
}

Size SdlMetrics::imageSize(const std::string& path) {
  SDL_Point p = images_.size(path);
  return {double(p.x), double(p.y)};
}

Size SdlMetrics::textSize(const TextStyle& style) {
  SDL_Point p = texts_.measure(textRequest(style));
  return {double(p.x), double(p.y)};
}

}  // namespace engine::sdl
