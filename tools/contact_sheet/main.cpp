// contact_sheet RESDIR OUT.png [--cell N] [--frames SHEET[:FIRST-LAST,N,...]]...
//
// Without --frames: every sequence of every sprite of the catalogue, one labelled row
// each (the cats' shared table is shown in full on the first cat; every other cat gets
// one row with the first frame of each sequence). With --frames: the frames of a sheet in
// frame order, for working on one pose.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "assets/sprites/animations.h"
#include "assets/sprites/sheet_layout.h"
#include "tools/contact_sheet/contact_sheet.h"

namespace {

using tools::contact::Row;

std::vector<Row> catalogueRows() {
  std::vector<Row> rows;
  for (const auto& entry : tobbelkin::sprites::catalogue()) {
    const bool otherCat = entry.sequences == tobbelkin::sprites::cats_sprite_anim::sequences() &&
                          entry.sheet != "cat1_sprite";
    if (otherCat) {
      Row tour{entry.sheet + " every-sequence", entry.sheet, {}};
      for (const auto& sequence : *entry.sequences) tour.frames.push_back(sequence.frameList()[0]);
      rows.push_back(tour);
      continue;
    }
    for (const auto& sequence : *entry.sequences) {
      rows.push_back({entry.sheet + " " + sequence.name, entry.sheet, sequence.frameList()});
    }
  }
  return rows;
}

Row frameRow(const std::string& arg) {
  const auto colon = arg.find(':');
  const auto& layout = tobbelkin::sprites::sheetLayout(arg.substr(0, colon));
  Row row{layout.name, layout.name, {}};
  if (colon == std::string::npos) {
    for (size_t f = 1; f <= layout.frames.size(); ++f) row.frames.push_back(static_cast<int>(f));
    return row;
  }
  // "FIRST-LAST" or "A,B,C" (or both: "1-4,9").
  std::istringstream parts(arg.substr(colon + 1));
  std::string part;
  while (std::getline(parts, part, ',')) {
    int first = 0, last = 0;
    const int read = std::sscanf(part.c_str(), "%d-%d", &first, &last);
    if (read < 2) last = first;
    for (int f = first; f <= last; ++f) row.frames.push_back(f);
  }
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RESDIR OUT.png [--cell N] [--frames SHEET[:FIRST-LAST]]...\n",
                 argv[0]);
    return 2;
  }
  int cell = 72;
  std::vector<Row> rows;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--cell") {
      cell = std::max(16, std::atoi(argv[i + 1]));
    } else if (flag == "--frames") {
      rows.push_back(frameRow(argv[i + 1]));
    }
  }
  if (rows.empty()) rows = catalogueRows();
  return tools::contact::renderContactSheet(argv[1], rows, cell, 20, argv[2]) ? 0 : 1;
}
