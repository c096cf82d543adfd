// Texts to pixels with Pango on cairo: bidirectional runs by the Unicode algorithm
// (FriBidi), Unicode line breaking (no line starting with closing punctuation; Chinese,
// Japanese and Korean between words, see word_spans.h), HarfBuzz shaping, and fallback among the
// resource folder's fonts for a character the text's font lacks. Each text is fitted to
// its box (engine/core/text_fit.h) and laid out in content units without hinting, so it
// breaks its lines alike at every on-screen scale; an outline is the layout's path
// stroked under its fill.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/text.h"
#include "engine/sdl/assets/word_spans.h"
#include "engine/sdl/sdl_ptr.h"

typedef struct _PangoLayout PangoLayout;

namespace engine::sdl {

using LogLine = std::function<void(const std::string&)>;

class TextShaper {
 public:
  // `resourceDir` holds the app's fonts (the fonts at its top are the fallback set) and
  // resolves relative font paths; `log` gets one line per missing font.
  TextShaper(std::string resourceDir, LogLine log);
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // The text fitted to its box, in content units (independent of the screen's scale).
  TextLayout layout(const TextStyle& style);

  // The fitted text in its colours (the outline under the fill) on transparent, at
  // `pixelScale` pixels per content unit, as large as layout().size; empty for an
  // empty text.
  SurfacePtr render(const TextStyle& style, Color fill, Color stroke, double pixelScale);

  // The fitted text's lines, as the texts they hold, top to bottom.
  std::vector<std::string> lines(const TextStyle& style);
  // Where the character at byte `index` of the text lies, in the [0, size] frame.
  Bounds characterBox(const TextStyle& style, size_t index);

  // The font file used when a text names none or a missing one.
  const std::string& defaultFontPath() const { return defaultFont_; }

 private:
  struct Pango;
  struct LaidOut;
  LaidOut laidOut(const TextStyle& style, double fontSize);
  void keepWordsWhole(PangoLayout* layout, const std::string& text);
  double accentRoom(const std::string& family);
  LaidOut fitted(const TextStyle& style);
  std::string resolve(const std::string& path);
  const std::string& familyOf(const std::string& file);
  void readFonts();   // on fontReader_
  void fontsReady();  // joins fontReader_: every use of Pango comes after it

  std::string resourceDir_;
  LogLine log_;
  std::string defaultFont_;
  std::unique_ptr<Pango> pango_;
  WordSpans words_;
  std::set<std::string> reportedMissing_;
  std::map<std::string, std::string> resolved_;
  std::map<std::string, std::string> families_;  // font file -> its family
  std::map<std::string, double> accentRooms_;    // family -> room above its lines
  std::string fallbackFamilies_;                 // the resource folder's, comma-separated
  using Key = std::tuple<std::string, std::string, double, double, double, int, double, int, double>;
  std::map<Key, TextLayout> layouts_;
  std::thread fontReader_;  // last: it starts once everything it fills is there
};

}  // namespace engine::sdl
