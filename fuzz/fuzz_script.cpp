// Any script text: parsing never crashes, a line it takes holds values within their
// bounds, and an error quotes nothing but printable ASCII.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "engine/sdl/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine::sdl::script;
  const ParseResult r = parse(std::string(reinterpret_cast<const char*>(data), size));
  for (char c : r.error)
    if (c < 0x20 || c > 0x7e) std::abort();
  if (!r.error.empty() && !r.lines.empty()) std::abort();
  for (const Line& line : r.lines) {
    if (const auto* d = std::get_if<Drag>(&line.command); d && (d->ms < 0 || d->ms > 60000))
      std::abort();
    if (const auto* w = std::get_if<Wait>(&line.command); w && w->ms < 0) std::abort();
  }
  return 0;
}
