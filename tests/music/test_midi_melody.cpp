// Melodies read from MIDI files: which voice is the tune, its top notes, the fold into
// the keyboard's two octaves, and the files that give none.
#include <gtest/gtest.h>

#include "music/midi_melody.h"
#include "tests/support/midi_builder.h"

namespace tobbelkin {
namespace {

using testing::midiChunk;
using testing::midiFile;
using testing::MidiTrack;
using testing::tune;

// C major's first five notes from middle C, and what the keyboard plays for them.
const std::vector<int> kFive = {60, 62, 64, 65, 67};
constexpr const char* kFiveNotes = "C3*D3*E3*F3*G3";

// The highest key of a beat has to be picked before the fold into the keyboard. In the second beat
// 48, 52 and 62 sound: 62 is on top and folds to 50, D3. Folding first would leave 52 on top and
// give E3.
MidiTrack melodyOverChords() {
  MidiTrack t;
  // Each beat: a chord below, the tune on top, struck together; one chord is held over.
  for (int key : kFive) t.on(48).on(52).on(key).off(key, 480).off(48).off(52);
  return t;
}

// Only the first event carries a status byte; the others reuse it. Each note ends by a note-on of
// velocity 0 after 480 ticks, and the next starts at that same tick. Taking velocity 0 as a strike
// would make ten notes of the five.
MidiTrack runningStatus() {
  MidiTrack t;
  t.on(kFive[0]);
  for (size_t i = 1; i < kFive.size(); ++i) t.on(kFive[i - 1], 0, 480, 0, true).on(kFive[i], 90, 0, 0, true);
  return t.on(kFive.back(), 0, 480, 0, true);
}

// Tempo is given in microseconds a beat: 60,000,000 / 1,621,621 is 37, and 60,000,000 / 181,818 is
// 330. The change comes after the first note, and the notes are only 7 ticks long, yet none may be
// lost or joined to its neighbour.
MidiTrack oddTempos() {
  MidiTrack t;
  t.tempo(1'621'621);  // 37 beats a minute
  for (int key : kFive) t.on(key).off(key, 7).tempo(181'818);  // then 330
  return t;
}

// `what` labels a failure; `notes` and `trackName` are the expected results. The name is empty
// where the chosen track carries none.
struct MelodyCase {
  const char* what;
  std::string file;
  const char* notes;
  const char* trackName;
};

std::vector<MelodyCase> melodyCases() {
  MidiTrack named = tune(kFive);
  // The name event has to stand before the tune's events, so the track is built anew around them.
  // The right side is complete before the assignment, so `named.open()` still reads the plain
  // tune.
  named = MidiTrack().name("Tune").raw(named.open());
  // Six keys are struck here against the tune's five, and all lie higher, but they start at only
  // two moments. Neither the raw number of keys nor the pitch may therefore decide which voice is
  // the melody.
  MidiTrack chords;  // two chords, each held two beats, above the tune
  chords.name("Chords");
  for (int root : {72, 77}) chords.on(root).on(root + 4).on(root + 7).off(root, 960).off(root + 4).off(root + 7);
  MidiTrack drumsAndTune;  // format 0: hi-hats on channel 10 twice as often as the tune
  for (int key : kFive)
    drumsAndTune.on(42, 90, 0, 9).on(key).off(42, 240, 9).on(42, 90, 0, 9).off(42, 240, 9).off(key);
  // The keyboard spans keys 36 (C2) to 59 (B3), and other keys move by whole octaves until they
  // fit: 21 rises to 45, A2, and 127 drops to 55, G3. Middle C, 60, thus becomes 48, C3. The sysex
  // case writes its own track count (1) and division (480) after the first 10 header bytes,
  // because the extra chunk must stand between header and track.
  return {
      {"one melody, format 0", midiFile(0, {tune(kFive).bytes()}), kFiveNotes, ""},
      {"a melody over chords on one channel", midiFile(0, {melodyOverChords().bytes()}), kFiveNotes, ""},
      {"format 1: a conductor track, then the tune, then chords above it",
       midiFile(1, {MidiTrack().tempo(500'000).name("Song").bytes(), named.bytes(), chords.bytes()}),
       kFiveNotes, "Tune"},
      {"format 0: the tune beside busier drums", midiFile(0, {drumsAndTune.bytes()}), kFiveNotes, ""},
      {"the tune on another channel of a format 0 file", midiFile(0, {tune(kFive, 3).bytes()}), kFiveNotes, ""},
      {"running status, with note-ons of velocity 0 as note-offs",
       midiFile(0, {runningStatus().bytes()}), kFiveNotes, ""},
      {"odd tempos: 37 then 330 beats a minute", midiFile(1, {oddTempos().bytes()}), kFiveNotes, ""},
      {"a sysex, a program change and an unknown chunk before the track",
       midiFile(0, {}).substr(0, 10) + std::string("\x00\x01\x01\xe0", 4) + midiChunk("XFIH", "junk") +
           midiChunk("MTrk", MidiTrack().raw(std::string("\x00\xf0\x03\x7e\x7f\xf7", 6)).program(5).raw(tune(kFive).open()).bytes()),
       kFiveNotes, ""},
      {"keys far above and below the keyboard fold into it",
       midiFile(0, {tune({21, 35, 36, 59, 60, 71, 108, 127}).bytes()}), "A2*B2*C2*B3*C3*B3*C3*G3", ""},
      {"black keys are written by their sharp names", midiFile(0, {tune({49, 61, 70}).bytes()}), "C#3*C#3*A#3", ""},
  };
}

TEST(MidiMelody, ReadsTheTopNotesOfTheBusiestMelodicVoice) {
  for (const MelodyCase& c : melodyCases()) {
    const MidiMelody melody = readMidiMelody(c.file);
    EXPECT_TRUE(melody.ok) << c.what << ": " << melody.error;
    EXPECT_EQ(melody.notes, c.notes) << c.what;
    EXPECT_EQ(melody.trackName, c.trackName) << c.what;
  }
}

TEST(MidiMelody, AVeryLongMelodyKeepsItsFirstNotes) {
  // Fifty notes too many, all alike but the first: a leading D3 shows that the end was dropped and
  // not the beginning.
  std::vector<int> keys(kMaxMidiMelodyNotes + 50, 60);
  keys[0] = 62;
  const MidiMelody melody = readMidiMelody(midiFile(0, {tune(keys).bytes()}));
  ASSERT_TRUE(melody.ok);
  EXPECT_EQ(melody.notes.substr(0, 6), "D3*C3*");
  // Stars stand between notes, so there is one note more than there are stars.
  EXPECT_EQ(std::count(melody.notes.begin(), melody.notes.end(), '*') + 1, ptrdiff_t(kMaxMidiMelodyNotes));
}

TEST(MidiMelody, RefusesFilesThatGiveNoMelody) {
  const std::string good = midiFile(0, {tune(kFive).bytes()});
  std::string lyingLength = good;
  // Byte 21 is the lowest byte of the track's big-endian length, after the 14-byte header and the
  // four letters "MTrk". The claim becomes at least 127 bytes.
  lyingLength[21] = char(0x7f);  // the track claims more bytes than the file has
  // One byte over the limit, with a good file at its start, so that its size is the only ground
  // for refusing it.
  std::string huge(kMaxMidiFileBytes + 1, '\0');
  huge.replace(0, good.size(), good);
  // `reason` is a piece of the expected error text, so rewording a message in the reader can break
  // a case here. Literals holding a zero byte are given with their length, as the string would
  // otherwise end at that byte.
  const struct {
    const char* what;
    std::string file;
    const char* reason;
  } cases[] = {
      {"an empty file", "", "not a MIDI file"},
      {"a picture", "\x89PNG\r\n\x1a\n", "not a MIDI file"},
      {"only a header's start", good.substr(0, 10), "header"},
      {"a header but no track", good.substr(0, 14), "truncated"},
      {"a track cut in the middle", good.substr(0, good.size() - 9), "longer than the file"},
      {"a track length past the end", lyingLength, "longer than the file"},
      {"a track with an event cut short", midiFile(0, {MidiTrack().raw(std::string("\x00\x90\x3c", 3)).open()}), "truncated"},
      {"a time of five bytes", midiFile(0, {std::string("\x81\x81\x81\x81\x01\x90\x3c\x40", 8)}), "event time"},
      {"data with no status", midiFile(0, {std::string("\x00\x3c\x40", 3)}), "no status"},
      {"a real-time byte", midiFile(0, {std::string("\x00\xf8", 2)}), "system message"},
      {"a tempo of zero", midiFile(0, {MidiTrack().tempo(0).raw(tune(kFive).open()).bytes()}), "absurd tempo"},
      {"a tempo of 16 seconds a beat", midiFile(0, {MidiTrack().tempo(0xffffff).raw(tune(kFive).open()).bytes()}), "absurd tempo"},
      {"no tracks", midiFile(0, {}), "track count"},
      {"sixty thousand tracks", good.substr(0, 10) + std::string("\xea\x60\x01\xe0", 4), "track count"},
      {"a time division of zero", midiFile(0, {tune(kFive).bytes()}, 0), "division"},
      {"format 7", midiFile(7, {tune(kFive).bytes()}), "format"},
      {"drums only", midiFile(0, {tune(kFive, 9).bytes()}), "no notes"},
      {"no notes at all", midiFile(1, {MidiTrack().tempo(500'000).bytes()}), "no notes"},
      {"over 1 MB", huge, "1 MB"},
  };
  for (const auto& c : cases) {
    const MidiMelody melody = readMidiMelody(c.file);
    EXPECT_FALSE(melody.ok) << c.what;
    EXPECT_NE(melody.error.find(c.reason), std::string::npos) << c.what << ": " << melody.error;
    // A refusal leaves no half-read melody behind, even when notes came before the fault.
    EXPECT_TRUE(melody.notes.empty()) << c.what;
  }
}

}  // namespace
}  // namespace tobbelkin
