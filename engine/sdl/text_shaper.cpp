/*
 * Turns a text request into a surface or a size with SDL2_ttf. A request's font path is resolved
 * to a file, opened at a rounded point size, and set to the script and direction guessed from the
 * text; render then draws with it, and measure either asks for the line's size or renders the
 * wrapped text and reads its size. Resolved paths, open fonts and measured sizes are cached for
 * the shaper's life, failures included, so a font file that turns up later is not noticed.
 */
#include "engine/sdl/text_shaper.h"

#include <cmath>
#include <filesystem>
#include <tuple>

namespace engine::sdl {
namespace {

constexpr const char* kSystemFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Decodes one code point; advances i. Bad bytes count as U+FFFD.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  // The lead byte's high bits give the number of bytes to follow; a stray continuation byte gets
  // -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask strips the length bits. For C3 A9, extra is 1, C3 & 1F leaves 3, and (3 << 6) | 29
  // gives E9, "é".
  uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so a letter after a truncated sequence is still read as
    // its own character.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

ScriptGuess guessScript(const std::string& utf8) {
  // Digits, spaces and Latin letters match no range and are passed over, so "10 " before a Hebrew
  // word still gives Hebrew, right to left. The first match ends the scan: Japanese that starts
  // with a kanji gives "Hani" even if kana follow.
  for (size_t i = 0; i < utf8.size();) {
    uint32_t c = nextCodePoint(utf8, i);
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF))
      return {"Arab", true};
    if (c >= 0x0590 && c <= 0x05FF) return {"Hebr", true};
    if (c >= 0x0400 && c <= 0x052F) return {"Cyrl", false};
    if (c >= 0x0370 && c <= 0x03FF) return {"Grek", false};
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return {"Hira", false};
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7AF) ||
        (c >= 0x3130 && c <= 0x318F))
      return {"Hang", false};
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) return {"Hani", false};
    if (c >= 0x0E00 && c <= 0x0E7F) return {"Thai", false};
  }
  return {"Latn", false};
}

// Orders the keys of the size cache. A field that affects the size has to take part, or two
// different requests would share one cached size.
bool TextRequest::operator<(const TextRequest& o) const {
  return std::tie(text, font, size, width, align) <
         std::tie(o.text, o.font, o.size, o.width, o.align);
}

TextShaper::TextShaper(std::string resourceDir, LogLine log)
    : resourceDir_(std::move(resourceDir)), log_(std::move(log)) {
  if (!TTF_WasInit()) TTF_Init();
  std::string own = resourceDir_ + "/fuente.ttf";
  defaultFont_ = std::filesystem::exists(own) ? own : kSystemFallback;
}

TextShaper::~TextShaper() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

std::string TextShaper::resolve(const std::string& path) {
  if (path.empty()) return defaultFont_;
  auto it = resolved_.find(path);
  if (it != resolved_.end()) return it->second;
  std::string full = path[0] == '/' ? path : resourceDir_ + "/" + path;
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing.
  if (!std::filesystem::is_regular_file(full, ec)) {
    if (reportedMissing_.insert(path).second)
      log_("font missing: " + path + ", using " + defaultFont_);
    full = defaultFont_;
  }
  resolved_[path] = full;
  return full;
}

TTF_Font* TextShaper::font(const std::string& path, int pointSize, const std::string& text) {
  std::string full = resolve(path);
  // Keyed by the resolved file, so missing fonts share the default font's handle at each size.
  auto key = std::make_pair(full, pointSize);
  auto it = fonts_.find(key);
  TTF_Font* f = nullptr;
  if (it != fonts_.end()) {
    f = it->second;
  } else {
    f = TTF_OpenFont(full.c_str(), pointSize);
    if (!f && full != defaultFont_) {
      if (reportedMissing_.insert(full).second)
        log_("font unreadable: " + full + ", using " + defaultFont_);
      f = TTF_OpenFont(defaultFont_.c_str(), pointSize);
    }
    if (!f && reportedMissing_.insert(defaultFont_).second)
      log_("default font unreadable: " + defaultFont_);
    // A null is stored too, so a font that failed to open is not tried again. A fallback opened
    // for an unreadable file gets its own handle under that file's key, so no handle is closed
    // twice.
    fonts_[key] = f;
  }
  if (f) {
    // Set on each call, since texts in different scripts share the handle and would otherwise
    // inherit the last one's direction. The font must be used before the next call for the same
    // handle.
    ScriptGuess g = guessScript(text);
    TTF_SetFontScriptName(f, g.script);
    TTF_SetFontDirection(f, g.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  }
  return f;
}

SurfacePtr TextShaper::render(const TextRequest& r, double pixelScale) {
  int pointSize = std::max(1, static_cast<int>(std::lround(r.size * pixelScale)));
  TTF_Font* f = font(r.font, pointSize, r.text);
  if (!f || r.text.empty()) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  if (r.width <= 0) {
    return SurfacePtr(TTF_RenderUTF8_Blended(f, r.text.c_str(), white));
  }
  TTF_SetFontWrappedAlign(f, r.align == TextAlign::center  ? TTF_WRAPPED_ALIGN_CENTER
                             : r.align == TextAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT);
  // Floored so the wrapped text never exceeds the box, but at least one pixel: 100.7 units at
  // scale 1.5 give 151.
  auto wrap = static_cast<Uint32>(std::max(1.0, std::floor(r.width * pixelScale)));
  SurfacePtr s(TTF_RenderUTF8_Blended_Wrapped(f, r.text.c_str(), white, wrap));
  if (!s) return nullptr;
  // A wrapped text is as wide as asked, so the alignment holds inside the box.
  if (s->w < static_cast<int>(wrap)) {
    SurfacePtr box(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(wrap), s->h, 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (!box) return s;
    SDL_FillRect(box.get(), nullptr, 0);
    // Without blending, the blit copies color and alpha as they are instead of mixing the glyphs'
    // soft edges with the empty box.
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
    // A 140 pixel text in a 200 pixel box starts at 30 when centered and at 60 when right.
    int dx = r.align == TextAlign::center  ? (box->w - s->w) / 2
             : r.align == TextAlign::right ? box->w - s->w
                                           : 0;
    SDL_Rect dst{dx, 0, s->w, s->h};
    SDL_BlitSurface(s.get(), nullptr, box.get(), &dst);
    s = std::move(box);
  }
  return s;
}

SDL_Point TextShaper::measure(const TextRequest& r) {
  auto it = sizes_.find(r);
  if (it != sizes_.end()) return it->second;
  SDL_Point size{0, 0};
  if (r.width <= 0) {
    TTF_Font* f = font(r.font, std::max(1, static_cast<int>(std::lround(r.size))), r.text);
    int w = 0, h = 0;
    if (f && !r.text.empty() && TTF_SizeUTF8(f, r.text.c_str(), &w, &h) == 0)
      size = {w, h};
    else if (f)
      size = {0, TTF_FontHeight(f)};
  } else if (SurfacePtr s = render(r, 1.0)) {
    size = {s->w, s->h};
  }
  sizes_[r] = size;
  return size;
}

}  // namespace engine::sdl
