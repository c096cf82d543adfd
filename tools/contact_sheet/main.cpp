// contact_sheet RESDIR OUT.png [--cell N] [SHEET[:FIRST-LAST]...]: frames of the named
// sheets (all frames of all sheets when none is named) in frame order, to review the art.
#include <algorithm>
#include <cstdio>
#include <string>

#include "assets/sprites/sheet_layout.h"
#include "tools/contact_sheet/contact_sheet.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RESDIR OUT.png [--cell N] [SHEET[:FIRST-LAST]...]\n", argv[0]);
    return 2;
  }
  int cell = 96;
  std::vector<tools::contact::Row> rows;
  for (int i = 3; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--cell" && i + 1 < argc) {
      cell = std::stoi(argv[++i]);
      continue;
    }
    const auto colon = arg.find(':');
    const auto& layout = tobbelkin::sprites::sheetLayout(arg.substr(0, colon));
    int first = 1, last = static_cast<int>(layout.frames.size());
    if (colon != std::string::npos) std::sscanf(arg.c_str() + colon + 1, "%d-%d", &first, &last);
    tools::contact::Row row{layout.name, layout.name, {}};
    for (int f = first; f <= last; ++f) row.frames.push_back(f);
    rows.push_back(row);
  }
  if (rows.empty()) {
    for (const auto& layout : tobbelkin::sprites::sheetLayouts()) {
      tools::contact::Row row{layout.name, layout.name, {}};
      for (size_t f = 1; f <= layout.frames.size(); ++f) row.frames.push_back(static_cast<int>(f));
      rows.push_back(row);
    }
  }
  return tools::contact::renderContactSheet(argv[1], rows, cell, 10, argv[2]) ? 0 : 1;
}
