/*
 * Turns script text into typed commands with bounded values, or into one error that names the line
 * and no commands. parse cleans each line of a byte order mark and comment, splits it at blanks
 * and passes the words to parseWords, which checks their count before it reads any value. The
 * helpers above it refuse a word unless the whole of it is valid and in range. Error texts may
 * quote the script, so parse passes them through printable before returning them.
 */
#include "engine/sdl/script/script.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <sstream>

namespace engine::sdl::script {
namespace {

// Bounds on what a script may ask for, so that no arithmetic on a value can overflow
// and no command floods the run: a day of waiting, a minute of dragging (one move a
// frame), coordinates far beyond any screen, a thousand fingers.
constexpr int kMaxWaitMs = 24 * 3600 * 1000;
// A drag is queued whole when it starts, so this also bounds the queue: at 60 frames a second the
// longest one makes 3600 moves.
constexpr int kMaxDragMs = 60 * 1000;
constexpr double kMaxCoordinate = 100000;
constexpr int kMaxFingerId = 1000;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool toInt(const std::string& s, int& out, int lo, int hi) {
  // out may already hold a value when the range check fails, so callers use it only after true. A
  // word with anything left over, such as "12ms", is refused, and so is a leading '+'.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty() && out >= lo && out <= hi;
}

bool toDouble(const std::string& s, double& out) {
  // from_chars accepts "inf" and "nan" as well as "1e3"; the checks below let only the last
  // through, as 1000.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty() && std::isfinite(out) &&
         std::fabs(out) <= kMaxCoordinate;
}

// Key names as the device gives them: lower case; Escape is the back key there too.
std::optional<std::string> toKeyName(std::string name) {
  for (char& c : name) {
    // isalnum and tolower are undefined for negative values, which a plain char can hold for bytes
    // above 0x7f, hence the cast.
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '_') return std::nullopt;
    c = static_cast<char>(std::tolower(u));
  }
  // Compared after lowering, so "Escape" and "ESCAPE" become "back" too.
  if (name == "escape") return "back";
  return name;
}

// A comment starts at a '#' that begins the line or follows a blank, so that a file
// name may hold one.
void dropComment(std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    // "shot a#1.png # first" keeps a#1.png, since that '#' follows a letter, and is cut at the
    // second one.
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
      line.resize(i);
      return;
    }
  }
}

std::optional<TouchPhase> toPhase(const std::string& s) {
  if (s == "began") return TouchPhase::began;
  if (s == "moved") return TouchPhase::moved;
  if (s == "ended") return TouchPhase::ended;
  if (s == "cancelled") return TouchPhase::cancelled;
  return std::nullopt;
}

std::string fingerError(const std::string& verb) {
  return verb + " wants a finger id from 0 to " + std::to_string(kMaxFingerId);
}

// Parses one line's words; returns an error text, empty on success.
std::string parseWords(const std::vector<std::string>& w, std::optional<Command>& out) {
  // w is never empty, as parse skips lines without words. A new branch must set out before it
  // reaches the empty return at the end, because parse dereferences it on success.
  const std::string& verb = w[0];
  auto arity = [&](size_t n, const char* usage) -> std::string {
    // The verb counts as a word, so n arguments mean n + 1 entries in w.
    return w.size() == n + 1 ? "" : std::string("expected '") + usage + "'";
  };
  std::string err;
  if (verb == "wait") {
    if (!(err = arity(1, "wait MS")).empty()) return err;
    int ms;
    if (!toInt(w[1], ms, 0, kMaxWaitMs))
      return "wait wants a whole number of milliseconds from 0 to " + std::to_string(kMaxWaitMs);
    out = Wait{ms};
  } else if (verb == "tap") {
    if (!(err = arity(2, "tap X Y")).empty()) return err;
    double x, y;
    if (!toDouble(w[1], x) || !toDouble(w[2], y)) return "tap wants two numbers";
    out = Tap{x, y};
  } else if (verb == "touch") {
    if (!(err = arity(4, "touch began|moved|ended|cancelled ID X Y")).empty()) return err;
    auto phase = toPhase(w[1]);
    if (!phase) return "unknown touch phase '" + w[1] + "'";
    int id;
    double x, y;
    if (!toInt(w[2], id, 0, kMaxFingerId)) return fingerError(verb);
    if (!toDouble(w[3], x) || !toDouble(w[4], y)) return "touch wants two coordinates";
    out = Touch{*phase, id, x, y};
  } else if (verb == "drag") {
    if (!(err = arity(6, "drag ID X1 Y1 X2 Y2 MS")).empty()) return err;
    Drag d;
    if (!toInt(w[1], d.id, 0, kMaxFingerId)) return fingerError(verb);
    if (!toDouble(w[2], d.x1) || !toDouble(w[3], d.y1) || !toDouble(w[4], d.x2) ||
        !toDouble(w[5], d.y2))
      return "drag wants four coordinates";
    if (!toInt(w[6], d.ms, 0, kMaxDragMs))
      return "drag wants a duration in milliseconds from 0 to " + std::to_string(kMaxDragMs);
    out = d;
  } else if (verb == "key") {
    if (!(err = arity(2, "key NAME down|up")).empty()) return err;
    if (w[2] != "down" && w[2] != "up") return "key wants 'down' or 'up', got '" + w[2] + "'";
    auto name = toKeyName(w[1]);
    if (!name) return "key wants a name of letters, digits or '_', got '" + w[1] + "'";
    out = Key{*name, w[2] == "down"};
  } else if (verb == "midi") {
    // This runs before the count is checked, so the size test keeps a lone "midi" from reading
    // past the end of w.
    const bool on = w.size() > 1 && w[1] == "on";
    // The inner quotes pair with those arity adds around the usage, giving: expected 'midi on KEY
    // VELOCITY' or 'midi off KEY'.
    if (!(err = arity(on ? 3 : 2, "midi on KEY VELOCITY' or 'midi off KEY")).empty()) return err;
    if (!on && w[1] != "off") return "midi wants 'on' or 'off', got '" + w[1] + "'";
    int key, velocity = 0;
    if (!toInt(w[2], key, 0, 127)) return "midi wants a key from 0 to 127";
    // In MIDI a note-on with velocity 0 means a note-off, so the range starts at 1 here; "midi
    // off" leaves velocity at 0.
    if (on && !toInt(w[3], velocity, 1, 127)) return "midi on wants a velocity from 1 to 127";
    out = Midi{on, key, velocity};
  } else if (verb == "suspend" || verb == "resume" || verb == "quit" || verb == "close") {
    if (!(err = arity(0, verb.c_str())).empty()) return err;
    if (verb == "suspend")
      out = Suspend{};
    else if (verb == "resume")
      out = Resume{};
    else if (verb == "close")
      out = Close{};
    else
      out = Quit{};
  } else if (verb == "shot" || verb == "dump") {
    if (!(err = arity(1, verb == "shot" ? "shot FILE.png" : "dump FILE.json")).empty()) return err;
    if (verb == "shot")
      out = Shot{w[1]};
    else
      out = Dump{w[1]};
  } else {
    return "unknown command '" + verb + "'";
  }
  return "";
}

}  // namespace

std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) {
      out += c;
    } else {
      out += "\\x";
      // The high four bits come first: byte 0x1b gives 1 and then 11, written \x1b. A backslash in
      // the text is itself printable and stays single, so the result can't be turned back with
      // certainty.
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

ParseResult parse(const std::string& text) {
  ParseResult result;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++number;
    // The mark has to go before dropComment: left in place, it would stand in front of a '#' that
    // begins the file and hide the comment, or stick to the first verb.
    if (number == 1 && raw.starts_with(kByteOrderMark)) raw.erase(0, kByteOrderMark.size());
    dropComment(raw);
    std::istringstream words(raw);
    std::vector<std::string> w;
    // Blanks include the '\r' that getline leaves at the end of a Windows line, so it never
    // reaches a word.
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    std::optional<Command> command;
    std::string error = parseWords(w, command);
    if (!error.empty()) {
      return ParseResult{{}, "script line " + std::to_string(number) + ": " + printable(error)};
    }
    result.lines.push_back(Line{number, std::move(*command)});
  }
  return result;
}

}  // namespace engine::sdl::script
