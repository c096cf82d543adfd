// Reading the app's small JSON files (the save record, the string tables) safely.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace tobbelkin {

// The deepest nesting a file of the app may have; deeper text is refused before parsing,
// so hostile content can never exhaust the stack when the value is later written out.
inline constexpr int kMaxJsonDepth = 32;

// The object that `text` holds, or null when the text is not a JSON object, is nested
// deeper than kMaxJsonDepth or is not valid UTF-8. Never throws.
nlohmann::json parseJsonObject(std::string_view text);

}  // namespace tobbelkin
