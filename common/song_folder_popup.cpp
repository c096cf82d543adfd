#include "common/song_folder_popup.h"

#include <vector>

#include "common/context.h"
#include "common/outlined_title.h"
#include "common/song_list.h"
#include "engine/core/display.h"

namespace tobbelkin {

namespace {

constexpr double kWidth = 620, kHeight = 360;
constexpr double kTextWidth = 560;
// Two lines of the path's box hold about this many characters at its smallest size.
constexpr size_t kPathChars = 72;
constexpr const char* kEllipsis = "\u2026";
// A break a line may take after each '/', drawn as nothing: a path has no spaces to wrap at.
constexpr const char* kBreak = "\u200b";

// The byte offset of every code point of `text`, and its size at the end.
std::vector<size_t> codePointStarts(const std::string& text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

size_t length(const std::string& text) {
  return codePointStarts(text).size() - 1;
}

// The first and the last code points of `text` around "…", `maxChars` in all.
std::string cutMiddle(const std::string& text, size_t maxChars) {
  const std::vector<size_t> at = codePointStarts(text);
  const size_t n = at.size() - 1, keep = maxChars > 1 ? maxChars - 1 : 0;
  const size_t head = (keep + 1) / 2, tail = keep - head;
  return text.substr(0, at[head]) + kEllipsis + text.substr(at[n - tail]);
}

std::vector<std::string> folders(const std::string& path) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t slash; (slash = path.find('/', from)) != std::string::npos; from = slash + 1)
    parts.push_back(path.substr(from, slash - from));
  parts.push_back(path.substr(from));
  return parts;
}

std::string withBreaks(const std::string& path) {
  std::string out;
  for (char c : path) {
    out += c;
    if (c == '/') out += kBreak;
  }
  return out;
}

}  // namespace

std::string shortenPath(const std::string& path, size_t maxChars) {
  if (length(path) <= maxChars) return path;
  const std::vector<std::string> parts = folders(path);
  // "/home/…" keeps "/home", "~/…" keeps "~".
  const std::string head = parts[0].empty() && parts.size() > 1 ? "/" + parts[1] : parts[0];
  const size_t first = parts[0].empty() ? 2 : 1;
  std::string best;
  std::string tail;
  for (size_t i = parts.size(); i-- > first;) {
    tail = "/" + parts[i] + tail;
    const std::string tried = head + "/" + kEllipsis + tail;
    if (length(tried) > maxChars) break;
    best = tried;
  }
  return best.empty() ? cutMiddle(path, maxChars) : best;
}

std::string songFolderShown(Context& ctx) {
  const std::string dir = ctx.engine.services.files.documentsDirShown();
  return dir.empty() ? std::string() : dir + "/" + kSongsFolder;
}

void showSongFolder(Context& ctx, engine::Group& layer, std::function<void()> closed) {
  auto& d = ctx.engine.display;
  const double cx = ctx.centerX(), cy = ctx.centerY();
  const TitleLook labelLook{ctx.palette.colorLetra, ctx.palette.colorLetraBorde};
  ctx.common.dimmer(layer)->addTapListener([](const engine::TapEvent&) { return true; });
  ctx.common.texturedPanel(layer, cx, cy, kWidth, kHeight, ctx.palette.colorBordeSeleccionado);
  outlinedTitle(ctx, layer, ctx.L("SONGS_FOLDER_TITLE"), cx, cy - 140, 40,
                {.width = kTextWidth, .height = 50, .maxLines = 1},
                {ctx.palette.colorLetraTitulo, ctx.palette.colorLetraTituloBorde});
  outlinedTitle(ctx, layer, ctx.L("SONGS_FOLDER_HOW"), cx, cy - 78, 28,
                {.width = kTextWidth, .height = 76, .maxLines = 2}, labelLook);

  // The path on a dark field, as a file manager's address bar shows it.
  auto field = d.newRoundedRect(layer, cx, cy + 8, kTextWidth + 20, 76, 12);
  field->setFillColor(engine::Color::rgb(96, 62, 44));
  field->setStroke({1, 1, 1, 1}, 3);
  // The folder named is there to be found, even before the first file is put in it.
  if (auto made = ctx.engine.services.files.makeFolder(kSongsFolder); !made)
    ctx.engine.log.info(std::string("songs folder not made: ") + made.reason);
  const std::string folder = songFolderShown(ctx);
  plainLabel(ctx, layer, folder.empty() ? ctx.L("SONGS_FOLDER_NONE") : withBreaks(shortenPath(folder, kPathChars)),
             cx, cy + 8, 26, {.width = kTextWidth, .height = 70, .maxLines = 2});

  const SongList& songs = songFolder(ctx);
  outlinedTitle(ctx, layer,
                ctx.L("SONGS_FOUND") + ": " + std::to_string(songs.fromFiles()) + "      " +
                    ctx.L("SONGS_SKIPPED") + ": " + std::to_string(songs.skipped()),
                cx, cy + 76, 28, {.width = kTextWidth, .height = 40, .maxLines = 1}, labelLook);

  auto ok = d.newImage(layer, "assets/img/ok.png", cx, cy + 132);
  ok->xScale = ok->yScale = 0.3;
  ok->addTapListener([closed = std::move(closed)](const engine::TapEvent&) {
    closed();
    return true;
  });
}

}  // namespace tobbelkin
