/*
 * Turns the text form of a tune into timed notes, renders them, and folds a rendered tail into a
 * loop. parse feeds words one by one to a Parser, whose channel, velocity, legato and cursor carry
 * over from line to line, so the order of statements matters. Positions are counted in beats while
 * parsing but stored in seconds on each note. wrapLoop works on a signal whose tail runs past the
 * loop end, such as render returns.
 */
#include "tools/sound/note_list.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <fstream>
#include <sstream>

#include "tools/common/generator.h"
#include "tools/sound/notes.h"

namespace tools::sound {

namespace {

struct Parser {
  std::string origin;
  int line = 0;
  NoteList list;
  int channel = 0;
  int velocity = 100;
  double legato = 0.9;
  double cursor = 0;  // beats, of the current channel

  [[noreturn]] void error(const std::string& what) const {
    tools::fail(origin + ":" + std::to_string(line) + ": " + what);
  }

  double number(const std::string& text) const {
    try {
      const auto slash = text.find('/');
      if (slash != std::string::npos) {
        return std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1));
      }
      return std::stod(text);
    } catch (const std::exception&) {
      error("not a number: " + text);
    }
  }

  int key(const std::string& text) const {
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
      return static_cast<int>(number(text));
    }
    const auto k = keyOfName(text);
    if (!k) error("not a note: " + text);
    return *k;
  }

  void note(const std::string& token) {
    const auto colon = token.find(':');
    if (colon == std::string::npos) error("a note needs its length, as in C4:1 (" + token + ")");
    const double beats = number(token.substr(colon + 1));
    if (beats <= 0) error("a length must be positive: " + token);
    const std::string pitches = token.substr(0, colon);
    if (pitches != "r") {
      std::istringstream chord(pitches);
      for (std::string p; std::getline(chord, p, '+');) {
        // At tempo 120 and legato 0.9, a length of 1 at beat 2 starts at 1.0 s and sounds for 0.45
        // s. The pitches of a chord share the same start.
        const double secondsPerBeat = 60.0 / list.tempo;
        list.notes.push_back(
            {cursor * secondsPerBeat, beats * legato * secondsPerBeat, key(p), velocity, channel});
      }
    }
    cursor += beats;
    // Channels overlap in time, so the list ends where the longest one does.
    list.beats = std::max(list.beats, cursor);
  }

  void statement(std::istringstream& words, const std::string& word) {
    auto next = [&] {
      std::string w;
      if (!(words >> w)) error(word + " needs a value");
      return number(w);
    };
    if (word == "tempo") {
      // Stored notes already hold seconds worked out from the tempo, so a later change would not
      // move them.
      if (!list.notes.empty()) error("tempo must come before the notes");
      list.tempo = next();
    } else if (word == "program") {
      const int ch = static_cast<int>(next());
      list.programs[ch] = static_cast<int>(next());
    } else if (word == "channel") {
      channel = static_cast<int>(next());
      // Each channel statement starts again at beat 0, even for a channel used before; `at` moves
      // on from there.
      cursor = 0;
    } else if (word == "velocity") {
      velocity = static_cast<int>(next());
    } else if (word == "legato") {
      legato = next();
    } else if (word == "at") {
      cursor = next();
    } else {
      note(word);
    }
  }
};

}  // namespace

NoteList NoteList::parse(const std::string& text, const std::string& origin) {
  Parser p;
  p.origin = origin;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    ++p.line;
    std::istringstream words(line.substr(0, line.find('#')));
    for (std::string word; words >> word;) p.statement(words, word);
  }
  return p.list;
}

NoteList NoteList::load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) tools::fail("cannot read note list " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

Signal render(GeneralMidi& gm, const NoteList& list, double tailSeconds) {
  for (const auto& [channel, program] : list.programs) gm.program(channel, program);
  return gm.render(list.notes, list.seconds() + tailSeconds);
}

void wrapLoop(Signal& s, double loopSeconds) {
  const std::size_t loop = sampleAt(loopSeconds);
  assert(loop > 0 && "a loop needs a length");
  // The remainder also folds a tail longer than the loop: with a loop of 100 samples, sample 250
  // is added to sample 50.
  for (std::size_t i = loop; i < s.size(); ++i) s[i % loop] += s[i];
  // A signal shorter than the loop is padded with silence here.
  s.samples.resize(loop, 0.0f);
}

}  // namespace tools::sound
