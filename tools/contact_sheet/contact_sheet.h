// Renders rows of sprite frames, each row labelled, into one PNG, so that the art of every
// sequence can be reviewed at a glance.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools::contact {

struct Row {
  std::string label;        // "cat1_sprite  walk"
  std::string sheet;        // sheet name: picture and frame data in <res>/assets/sprites/
  std::vector<int> frames;  // 1-based frame numbers, in play order
};

// Draws every row at `cell` pixels per frame (frames scaled to fit, keeping their
// untrimmed place) and writes the PNG. Returns false with a message on stderr when a
// sheet cannot be read.
bool renderContactSheet(const std::filesystem::path& resourceDir, const std::vector<Row>& rows,
                        int cell, int columns, const std::filesystem::path& out);

}  // namespace tools::contact
