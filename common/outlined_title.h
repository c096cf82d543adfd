// The outlined texts of the shell's screens, in the language's font at a nominal size plus
// the language's offset, centred on (x, y). A text wraps at `width`, but never inside a
// word: the width grows to the widest word. A text that must stay inside a box instead
// (a button's label, a prompt's question) gives `maxLines`: it keeps its width and gets
// smaller until its words fit and it takes at most that many lines.
#pragma once

#include <string>

#include "common/stroked_text.h"

namespace tobbelkin {

class Context;

struct TitleLook {
  engine::Color fill, outline;
  double strokeWidth = 2;
};

stroked_text::StrokedText outlinedTitle(Context& ctx, engine::Group& layer, const std::string& text,
                                        double x, double y, double nominalSize, double width,
                                        const TitleLook& look, int maxLines = 0);

// The plain label texts (buttons, switch), white, centred, `width` wide.
engine::Ref<engine::Text> plainLabel(Context& ctx, engine::Group& layer, const std::string& text,
                                     double x, double y, double fontSize, double width,
                                     int maxLines = 0);

}  // namespace tobbelkin
