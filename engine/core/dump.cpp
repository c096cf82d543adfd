/*
 * Builds the JSON for a display subtree by depth-first recursion, with every helper appending to
 * one shared string. An object writes its type, the fields of its kind, the transform and naming
 * fields, then its children in group order, so the key order is fixed and equal trees give equal
 * text. Commas are placed by looking at the last character written, so a key may only follow an
 * opening brace or a finished value.
 */
#include "engine/core/dump.h"

#include <charconv>
#include <cmath>

#include "engine/core/group.h"
#include "engine/core/image.h"
#include "engine/core/snapshot.h"
#include "engine/core/sprite.h"
#include "engine/core/text.h"

namespace engine {

namespace {

void appendString(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += char(c);
        }
    }
  }
  out += '"';
}

// JSON has no NaN or infinity, so these are written as 0. The digits are the shortest that read
// back to the same double, whatever the locale.
void appendNumber(std::string& out, double v) {
  if (!std::isfinite(v)) v = 0;
  char buf[32];
  auto result = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero; the returned pointer marks the end.
  out.append(buf, result.ptr);
}

void field(std::string& out, const char* key) {
  // Needs a non-empty buffer. A brace inside a text value cannot be mistaken for an opening one,
  // since strings end with their quote.
  if (out.back() != '{') out += ',';
  appendString(out, key);
  out += ':';
}

void dumpObject(std::string& out, const DisplayObject& o) {
  out += '{';
  field(out, "type");
  appendString(out, kindName(o.kind()));
  if (o.kind() == Kind::Image) {
    field(out, "image");
    appendString(out, static_cast<const Image&>(o).path());
  }
  if (o.kind() == Kind::Sprite) {
    auto& sprite = static_cast<const Sprite&>(o);
    field(out, "image");
    appendString(out, sprite.sheet().image);
    field(out, "sequence");
    appendString(out, sprite.sequence());
    field(out, "frame");
    appendNumber(out, sprite.frame());
    field(out, "playing");
    out += sprite.isPlaying() ? "true" : "false";
  }
  if (o.kind() == Kind::Text) {
    field(out, "text");
    appendString(out, static_cast<const Text&>(o).text());
  }
  const std::pair<const char*, double> numbers[] = {{"x", o.x},
                                                    {"y", o.y},
                                                    {"xScale", o.xScale},
                                                    {"yScale", o.yScale},
                                                    {"rotation", o.rotation},
                                                    {"alpha", o.alpha}};
  for (auto& [key, value] : numbers) {
    field(out, key);
    appendNumber(out, value);
  }
  field(out, "isVisible");
  out += o.isVisible ? "true" : "false";
  field(out, "tag");
  appendString(out, o.tag);
  field(out, "name");
  appendString(out, o.name);
  // A snapshot is not itself cast to a group: its children come from the group it holds.
  const Group* group = o.kind() == Kind::Group      ? static_cast<const Group*>(&o)
                       : o.kind() == Kind::Snapshot ? &static_cast<const Snapshot&>(o).group()
                                                    : nullptr;
  if (group) {
    field(out, "children");
    out += '[';
    bool first = true;
    for (auto& child : group->children()) {
      if (!first) out += ',';
      first = false;
      dumpObject(out, *child);
    }
    out += ']';
  }
  out += '}';
}

}  // namespace

std::string dumpTree(const DisplayObject& root) {
  std::string out;
  dumpObject(out, root);
  return out;
}

}  // namespace engine
