#include "engine/sdl/assets/text_shaper.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/text_fit.h"
#include "engine/sdl/assets/shape_raster.h"

#if defined(__SANITIZE_ADDRESS__)
// Leaks of libraries', not ours, that the sanitized build's leak check must not fail every
// run for (here, since every program that draws links this file):
// - fontconfig 2.14 keeps the character sets it scanned for an application font set after
//   the set and its config are destroyed, once per text shaper;
// - libdbus, which SDL's X11 video loads, keeps a block of 1032 bytes to the end of a
//   windowed run on a real display.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
#endif

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The size every text is laid out at, in content units, before it is scaled to its own.
constexpr double kReferenceSize = 64;

double units(int pangoUnits) {
  return double(pangoUnits) / PANGO_SCALE;
}

PangoAlignment alignmentOf(TextAlign align) {
  return align == TextAlign::center  ? PANGO_ALIGN_CENTER
         : align == TextAlign::right ? PANGO_ALIGN_RIGHT
                                     : PANGO_ALIGN_LEFT;
}

bool isFontFile(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

struct LayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

}  // namespace

// The font map on a fontconfig set of our own fonts only, and one context on it whose
// glyphs are unhinted and placed at fractions of a unit.
struct TextShaper::Pango {
  FcConfig* config = FcConfigCreate();
  PangoFontMap* fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  PangoContext* context = nullptr;

  Pango() {
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
    context = pango_font_map_create_context(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
  }
  ~Pango() {
    g_object_unref(context);
    // Cached fonts keep the map (and through it our font set) alive: let them go first.
    pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(fontMap));
    g_object_unref(fontMap);
    FcConfigDestroy(config);
  }
  // A font file joins the set once; the font map learns of it.
  bool add(const std::string& file) {
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())))
      return false;
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap));
    return true;
  }
};

// A text laid out at the reference size, the scale from it to the size asked for, and the
// shift from its origin to the [0, size] frame in content units.
struct TextShaper::LaidOut {
  LayoutPtr layout;
  MeasuredText measured;
  double scale = 1;
  double dx = 0, dy = 0;
};

// The fonts are read on a helper thread: a CJK font's character set takes a while, and a
// launch's first frame needs no text (or waits for them only as long as they take).
// Nothing else touches Pango until fontsReady() has joined it.
TextShaper::TextShaper(std::string resourceDir, LogLine log)
    : resourceDir_(std::move(resourceDir)), log_(std::move(log)) {
  std::error_code ec;
  const std::string own = resourceDir_ + "/fuente.ttf";
  defaultFont_ = fs::exists(own, ec) ? own : kSystemFallback;
  fontReader_ = std::thread([this] { readFonts(); });
}

TextShaper::~TextShaper() {
  fontsReady();
}

void TextShaper::fontsReady() {
  if (fontReader_.joinable()) fontReader_.join();
}

void TextShaper::readFonts() {
  pango_ = std::make_unique<Pango>();
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(resourceDir_, ec))
    if (entry.is_regular_file(ec) && isFontFile(entry.path())) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());  // fuente.ttf first: the default font
  if (defaultFont_ == kSystemFallback) files.insert(files.begin(), kSystemFallback);
  for (const auto& file : files) {
    const std::string& family = familyOf(file);
    if (family.empty() || fallbackFamilies_.find(family) != std::string::npos) continue;
    fallbackFamilies_ += (fallbackFamilies_.empty() ? "" : ",") + family;
  }
}

const std::string& TextShaper::familyOf(const std::string& file) {
  auto it = families_.find(file);
  if (it != families_.end()) return it->second;
  // Adding the file scans it once (a CJK font's character set takes a while); its family
  // is read back from the set's patterns.
  std::string family;
  if (pango_->add(file)) {
    FcFontSet* set = FcConfigGetFonts(pango_->config, FcSetApplication);
    for (int i = 0; set && i < set->nfont && family.empty(); ++i) {
      FcChar8* path = nullptr;
      FcChar8* name = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) == FcResultMatch &&
          file == reinterpret_cast<const char*>(path) &&
          FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
        family = reinterpret_cast<const char*>(name);
    }
  }
  return families_[file] = family;
}

std::string TextShaper::resolve(const std::string& path) {
  if (path.empty()) return defaultFont_;
  auto it = resolved_.find(path);
  if (it != resolved_.end()) return it->second;
  std::string full = path[0] == '/' ? path : resourceDir_ + "/" + path;
  std::error_code ec;
  if (!fs::is_regular_file(full, ec) || familyOf(full).empty()) {
    if (reportedMissing_.insert(path).second)
      log_("font missing: " + path + ", using " + defaultFont_);
    full = defaultFont_;
  }
  return resolved_[path] = full;
}

// A Chinese, Japanese or Korean word is one unit to the line breaker; a word too long for
// its line makes the fitting shrink the text, as a long Latin word does.
void TextShaper::keepWordsWhole(PangoLayout* layout, const std::string& text) {
  const std::vector<ByteSpan> spans = words_.unbreakable(text);
  if (spans.empty()) return;
  PangoAttrList* attrs = pango_attr_list_new();
  for (const ByteSpan& span : spans) {
    PangoAttribute* keep = pango_attr_allow_breaks_new(FALSE);
    keep->start_index = guint(span.begin);
    keep->end_index = guint(span.end);
    pango_attr_list_insert(attrs, keep);
  }
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
}

// How far the font's accented capitals rise above its line box, at the reference size.
double TextShaper::accentRoom(const std::string& family) {
  auto it = accentRooms_.find(family);
  if (it != accentRooms_.end()) return it->second;
  LayoutPtr probe(pango_layout_new(pango_->context));
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family.c_str());
  pango_font_description_set_absolute_size(font, kReferenceSize * PANGO_SCALE);
  pango_layout_set_font_description(probe.get(), font);
  pango_font_description_free(font);
  pango_layout_set_text(probe.get(), "ÁÉÍÓÚÀÈÑÂÊÔÅÄÖÜÇ", -1);
  PangoRectangle ink, logical;
  pango_layout_get_extents(probe.get(), &ink, &logical);
  return accentRooms_[family] = std::max(0.0, units(logical.y - ink.y));
}

TextShaper::LaidOut TextShaper::laidOut(const TextStyle& style, double fontSize) {
  // Unhinted, a layout scales with its size: every size is laid out at the reference size
  // in a width scaled to match, so fitting's trials share one set of fonts.
  fontsReady();
  LaidOut out;
  out.scale = std::max(1.0, fontSize) / kReferenceSize;
  const double k = out.scale;
  out.layout.reset(pango_layout_new(pango_->context));
  PangoLayout* layout = out.layout.get();
  // The text's own font first, then the rest of the resource folder's for what it lacks.
  const std::string& family = familyOf(resolve(style.font));
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, (family + "," + fallbackFamilies_).c_str());
  pango_font_description_set_absolute_size(font, kReferenceSize * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, style.text.c_str(), -1);
  keepWordsWhole(layout, style.text);
  pango_layout_set_alignment(layout, alignmentOf(style.align));
  const double stroke = std::max(0.0, style.strokeWidth);
  if (style.width > 0) {
    const double room = std::max(1.0, style.width - 2 * stroke) / k;
    pango_layout_set_width(layout, int(room * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  }
  if (style.maxLines == 1) pango_layout_set_single_paragraph_mode(layout, TRUE);

  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  double widest = 0;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    PangoRectangle line;
    pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(l->data), nullptr, &line);
    widest = std::max(widest, k * units(line.width));
  }
  // A wrapped text spans its box, so its alignment holds inside it; one line spans itself.
  TextLayout& result = out.measured.layout;
  // The box holds the ink too where it reaches past the lines' own height: the accent on a
  // capital ("MÚSICA") rises above a rounded font's ascent and was cut off. Every text of
  // a font gets the room its accented capitals need, so titles side by side keep one
  // size and one baseline whether they carry an accent or not.
  const bool inked = ink.width > 0 && ink.height > 0;
  const double above =
      std::max(k * accentRoom(family), inked ? std::max(0.0, k * units(logical.y - ink.y)) : 0);
  // As much below, so the lines stay centred where they were (the labels placed by eye).
  const double below = std::max(
      above, inked ? std::max(0.0, k * units(ink.y + ink.height - logical.y - logical.height)) : 0);
  out.dx = stroke - (style.width > 0 ? 0 : k * units(logical.x));
  out.dy = stroke - k * units(logical.y) + above;
  result.size = {style.width > 0 ? style.width : k * units(logical.width) + 2 * stroke,
                 k * units(logical.height) + 2 * stroke + above + below};
  result.fontSize = fontSize;
  result.lines = pango_layout_get_line_count(layout);
  if (inked)
    result.ink = {k * units(ink.x) + out.dx - stroke, k * units(ink.y) + out.dy - stroke,
                  k * units(ink.x + ink.width) + out.dx + stroke,
                  k * units(ink.y + ink.height) + out.dy + stroke};
  out.measured.widest = widest + 2 * stroke;
  return out;
}

TextShaper::LaidOut TextShaper::fitted(const TextStyle& style) {
  const TextLayout chosen = layout(style);
  return laidOut(style, chosen.fontSize);
}

TextLayout TextShaper::layout(const TextStyle& s) {
  Key key{s.text,     s.font,      s.fontSize,    s.width,      s.height,
          s.maxLines, s.maxFontSize, int(s.align), s.strokeWidth};
  auto it = layouts_.find(key);
  if (it != layouts_.end()) return it->second;
  TextLayout result =
      fitText(s, [&](double fontSize) { return laidOut(s, fontSize).measured; });
  return layouts_[key] = result;
}

SurfacePtr TextShaper::render(const TextStyle& style, Color fill, Color stroke,
                              double pixelScale) {
  if (style.text.empty()) return nullptr;
  LaidOut l = fitted(style);
  const Size size = l.measured.layout.size;
  const int w = std::max(1, int(std::ceil(size.width * pixelScale)));
  const int h = std::max(1, int(std::ceil(size.height * pixelScale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, pixelScale, pixelScale);
  cairo_translate(cr, l.dx, l.dy);
  cairo_scale(cr, l.scale, l.scale);
  // The glyphs' outlines as a path, exact at any scale: stroked for the outline (half of
  // the line lies under the fill), then filled.
  pango_cairo_layout_path(cr, l.layout.get());
  if (style.strokeWidth > 0) {
    cairo_set_source_rgba(cr, stroke.r, stroke.g, stroke.b, stroke.a);
    cairo_set_line_width(cr, 2 * style.strokeWidth / l.scale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
  }
  cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
  cairo_fill(cr);
  cairo_destroy(cr);
  SurfacePtr out = cairoToSdl(surface);
  cairo_surface_destroy(surface);
  return out;
}

std::vector<std::string> TextShaper::lines(const TextStyle& style) {
  LaidOut l = fitted(style);
  std::vector<std::string> out;
  const char* text = pango_layout_get_text(l.layout.get());
  for (GSList* it = pango_layout_get_lines_readonly(l.layout.get()); it; it = it->next) {
    auto* line = static_cast<PangoLayoutLine*>(it->data);
    out.emplace_back(text + line->start_index, size_t(line->length));
  }
  return out;
}

Bounds TextShaper::characterBox(const TextStyle& style, size_t index) {
  LaidOut l = fitted(style);
  PangoRectangle r;
  pango_layout_index_to_pos(l.layout.get(), int(index), &r);
  // A right-to-left character has a negative width.
  const double k = l.scale;
  const double x0 = k * units(r.x) + l.dx, x1 = k * units(r.x + r.width) + l.dx;
  return {std::min(x0, x1), k * units(r.y) + l.dy, std::max(x0, x1),
          k * units(r.y + r.height) + l.dy};
}

}  // namespace engine::sdl
