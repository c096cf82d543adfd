// The texts of the app's screens, in the language's font, centred on (x, y) and kept to a
// box. A text given a box wraps within its width (between words, and between the
// characters of Chinese, Japanese and Korean) and shrinks until it fits; it is laid out
// again in the same box whenever its text changes.
//
// Sizes are nominal: a text starts at the nominal size plus the language's offset, and a
// text whose box bounds its height (a height or a line limit) grows back up to the
// nominal size while it still fits, so a Japanese label is not left at half the English
// size where there is room.
//
//   outlinedTitle(ctx, layer, ctx.L("MUSIC"), x, y, 54, {.width = 250, .height = 70},
//                 {palette.colorLetraTitulo, palette.colorLetraTituloBorde});
//   plainLabel(ctx, layer, ctx.L("Not now"), x, y, 48, {.width = 170, .height = 70});
#pragma once

#include <string>
#include <vector>

#include "common/stroked_text.h"

namespace tobbelkin {

class Context;

// The box a text keeps to, centred on its position, in content units.
struct TextBox {
  double width = 0;   // 0: one line at its size, no box
  double height = 0;  // 0: any height
  int maxLines = 0;   // 0: as many as fit; 1: one line that shrinks to fit the width
};

struct TitleLook {
  engine::Color fill, outline;
  double strokeWidth = 2;
};

stroked_text::StrokedText outlinedTitle(Context& ctx, engine::Group& layer, const std::string& text,
                                        double x, double y, double nominalSize, const TextBox& box,
                                        const TitleLook& look);
// The same with a box of `width` and at most `maxLines` lines (0: any).
stroked_text::StrokedText outlinedTitle(Context& ctx, engine::Group& layer, const std::string& text,
                                        double x, double y, double nominalSize, double width,
                                        const TitleLook& look, int maxLines = 0);

// An outlined title at one fixed size (`fontSize`, the language's offset already in it),
// shrunk only where it still would not fit its box.
stroked_text::StrokedText outlinedTitleAt(Context& ctx, engine::Group& layer,
                                          const std::string& text, double x, double y,
                                          double fontSize, const TextBox& box,
                                          const TitleLook& look);
// The largest size at which every one of `texts` fits `box` as an outlined title: texts
// shown in turn in one place (the gate's questions) keep one steady size.
double steadyTitleSize(Context& ctx, const std::vector<std::string>& texts, double nominalSize,
                       const TextBox& box, const TitleLook& look);

// A plain white centred label (a button's, the music switch's).
engine::Ref<engine::Text> plainLabel(Context& ctx, engine::Group& layer, const std::string& text,
                                     double x, double y, double nominalSize, const TextBox& box);
// At `fontSize` as it is (the language's offset already added), in a box of `width`.
engine::Ref<engine::Text> plainLabel(Context& ctx, engine::Group& layer, const std::string& text,
                                     double x, double y, double fontSize, double width,
                                     int maxLines = 0);

// The style of a text in the language's font at a nominal size, in `box`.
engine::TextStyle languageStyle(const Context& ctx, const std::string& text, double nominalSize,
                                const TextBox& box);

}  // namespace tobbelkin
