// The script language of the binary: one command a line, '#' at the start of a line or
// after a blank starts a comment, coordinates in content units, key names as the device
// gives them (lower case; "escape" is "back"). Parsing is separate from running so that
// a bad line stops the run before anything happens.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::sdl::script {

enum class TouchPhase { began, moved, ended, cancelled };

struct Wait {
  int ms;
};
struct Tap {
  double x, y;
};
struct Touch {
  TouchPhase phase;
  int id;
  double x, y;
};
struct Drag {
  int id;
  double x1, y1, x2, y2;
  int ms;
};
struct Key {
  std::string name;
  bool down;
};
struct Midi {  // a keyboard's note, as a MIDI keyboard would play it
  bool on;
  int key;
  int velocity;  // 1..127 for a note-on
};
struct Suspend {};
struct Resume {};
struct Shot {
  std::string path;
};
struct Dump {
  std::string path;
};
struct Quit {};
struct Close {};  // the window's close button: the app may take it

using Command =
    std::variant<Wait, Tap, Touch, Drag, Key, Midi, Suspend, Resume, Shot, Dump, Quit, Close>;

struct Line {
  int number;  // 1-based line in the file
  Command command;
};

struct ParseResult {
  std::vector<Line> lines;
  std::string error;  // "script line 3: ..." when a line is bad; lines is then empty
};

// A UTF-8 byte order mark before the first line is skipped.
ParseResult parse(const std::string& text);

// `text` with every byte outside printable ASCII written as \xNN, for messages that quote
// what a file holds.
std::string printable(std::string_view text);

}  // namespace engine::sdl::script
