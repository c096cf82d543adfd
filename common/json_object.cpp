#include "common/json_object.h"

namespace tobbelkin {
namespace {

// Nesting depth of brackets outside strings; stops counting once past the limit.
bool nestedWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace

nlohmann::json parseJsonObject(std::string_view text) {
  if (!nestedWithin(text, kMaxJsonDepth)) return nullptr;
  nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded() || !value.is_object()) return nullptr;
  // The parser accepts invalid UTF-8 inside strings, but writing such a value back throws:
  // refuse it here, where the file is read.
  try {
    (void)value.dump();
  } catch (const nlohmann::json::exception&) {
    return nullptr;
  }
  return value;
}

}  // namespace tobbelkin
