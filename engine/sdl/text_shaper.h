// Text to pixels with SDL2_ttf and HarfBuzz: picks the script and direction from the
// text itself (Arabic joins and runs right to left), falls back to the default font when
// a font file is missing, and remembers measured sizes. Text is rendered white; the
// renderer tints it.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/sdl/sdl_ptr.h"

namespace engine::sdl {

struct ScriptGuess {
  const char* script;  // ISO 15924 tag for HarfBuzz: "Latn", "Arab", "Hebr", "Cyrl", "Hani"...
  bool rightToLeft;
};

// The dominant script of a UTF-8 text: the first letter outside Latin/Common decides.
ScriptGuess guessScript(const std::string& utf8);

enum class TextAlign { left, center, right };

struct TextRequest {
  std::string text;
  std::string font;  // a path below the resource folder, or absolute; empty: the default font
  double size = 20;  // point size in content units
  double width = 0;  // wrap width in content units; 0: one line
  TextAlign align = TextAlign::left;
  bool operator<(const TextRequest& o) const;
};

using LogLine = std::function<void(const std::string&)>;

class TextShaper {
 public:
  // `resourceDir` resolves relative font paths; `log` gets one line per missing font.
  TextShaper(std::string resourceDir, LogLine log);
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // The text's size in content units (independent of the screen's scale).
  SDL_Point measure(const TextRequest& request);

  // The text drawn white on transparent at `pixelScale` pixels per content unit; empty
  // for an empty text or when no font can be opened.
  SurfacePtr render(const TextRequest& request, double pixelScale);

  // The font files tried when a text names none or a missing one.
  const std::string& defaultFontPath() const { return defaultFont_; }

 private:
  TTF_Font* font(const std::string& path, int pointSize, const std::string& text);
  std::string resolve(const std::string& path);

  std::string resourceDir_;
  LogLine log_;
  std::string defaultFont_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::set<std::string> reportedMissing_;
  std::map<std::string, std::string> resolved_;
  std::map<TextRequest, SDL_Point> sizes_;
};

}  // namespace engine::sdl
