/*
 * Turns script text into a list of typed commands, or into one error and no commands. parse goes
 * through the text line by line, cuts comments, splits the rest at blanks and hands the words to
 * parseWords, which checks their count, then their values, and fills in the command. Only the form
 * is checked: a touch may move without having begun, and nothing is run here.
 */
#include "engine/sdl/script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine::sdl::script {
namespace {

bool toInt(const std::string& s, int& out) {
  // The pointer check makes the whole word count: "12ms" stops at the m and is refused. A number
  // too large for int fails through ec, and from_chars takes no leading '+'.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool toDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also reads "inf" and "nan", which isfinite turns away; "1e3" passes as 1000.
  return ec == std::errc() && p == s.data() + s.size() && !s.empty() && std::isfinite(out);
}

std::optional<TouchPhase> toPhase(const std::string& s) {
  if (s == "began") return TouchPhase::began;
  if (s == "moved") return TouchPhase::moved;
  if (s == "ended") return TouchPhase::ended;
  if (s == "cancelled") return TouchPhase::cancelled;
  return std::nullopt;
}

// Parses one line's words; returns an error text, empty on success.
std::string parseWords(const std::vector<std::string>& w, std::optional<Command>& out) {
  // parse skips lines without words, so w[0] exists. Each path that returns an empty text must
  // have set out, since parse then dereferences it.
  const std::string& verb = w[0];
  auto arity = [&](size_t n, const char* usage) -> std::string {
    // The verb is counted too: "tap 10 20" has n = 2 and three words. The branches read their
    // arguments only after this check.
    return w.size() == n + 1 ? "" : std::string("expected '") + usage + "'";
  };
  std::string err;
  if (verb == "wait") {
    if (!(err = arity(1, "wait MS")).empty()) return err;
    int ms;
    if (!toInt(w[1], ms) || ms < 0) return "wait wants a whole number of milliseconds >= 0";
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
    if (!toInt(w[2], id) || id < 0) return "touch wants a finger id >= 0";
    if (!toDouble(w[3], x) || !toDouble(w[4], y)) return "touch wants two coordinates";
    out = Touch{*phase, id, x, y};
  } else if (verb == "drag") {
    if (!(err = arity(6, "drag ID X1 Y1 X2 Y2 MS")).empty()) return err;
    Drag d;
    if (!toInt(w[1], d.id) || d.id < 0) return "drag wants a finger id >= 0";
    if (!toDouble(w[2], d.x1) || !toDouble(w[3], d.y1) || !toDouble(w[4], d.x2) ||
        !toDouble(w[5], d.y2))
      return "drag wants four coordinates";
    if (!toInt(w[6], d.ms) || d.ms < 0) return "drag wants a duration in milliseconds >= 0";
    out = d;
  } else if (verb == "key") {
    if (!(err = arity(2, "key NAME down|up")).empty()) return err;
    if (w[2] != "down" && w[2] != "up") return "key wants 'down' or 'up', got '" + w[2] + "'";
    out = Key{w[1], w[2] == "down"};
  } else if (verb == "suspend" || verb == "resume" || verb == "quit") {
    if (!(err = arity(0, verb.c_str())).empty()) return err;
    if (verb == "suspend")
      out = Suspend{};
    else if (verb == "resume")
      out = Resume{};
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

ParseResult parse(const std::string& text) {
  ParseResult result;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // A '#' cuts the line wherever it stands, even inside a word: "shot a#1.png" is read as "shot
    // a".
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    std::optional<Command> command;
    std::string error = parseWords(w, command);
    if (!error.empty()) {
      // Commands already read are dropped, so a script with a bad line yields nothing to run.
      return ParseResult{{}, "script line " + std::to_string(number) + ": " + error};
    }
    result.lines.push_back(Line{number, std::move(*command)});
  }
  return result;
}

}  // namespace engine::sdl::script
