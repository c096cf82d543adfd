// The device's MIDI parts that need no MIDI system: what a keyboard's message plays, the
// choice of system, the queue between a port's thread and the loop, and the finder that
// tries again while there is no MIDI system and never makes the loop wait for a try.
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>

#include "engine/sdl/midi/midi_finder.h"
#include "engine/sdl/midi/midi_queue.h"
#include "engine/sdl/midi/rtmidi_input.h"
#include "engine/testing/fake_midi.h"

namespace engine::sdl {
namespace {

TEST(MidiMessages, OnlyNotesArePresses) {
  const struct {
    std::vector<unsigned char> message;
    std::optional<MidiNote> note;
  } cases[] = {
      {{0x90, 60, 100}, MidiNote{true, 60, 100}},
      {{0x95, 72, 1}, MidiNote{true, 72, 1}},  // any channel
      {{0x90, 60, 0}, MidiNote{false, 60, 0}},  // velocity 0: a note-off
      {{0x80, 61, 64}, MidiNote{false, 61, 0}},
      {{0x8f, 127, 0}, MidiNote{false, 127, 0}},
      {{0xb0, 64, 127}, std::nullopt},  // the sustain pedal
      {{0xe0, 0, 64}, std::nullopt},    // pitch bend
      {{0xa0, 60, 30}, std::nullopt},   // pressure
      {{0xc0, 5}, std::nullopt},        // a program change
      {{0x90, 60}, std::nullopt},       // cut short
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto note = noteFromMessage(c.message);
    ASSERT_EQ(note.has_value(), c.note.has_value()) << int(c.message.empty() ? 0 : c.message[0]);
    if (!note) continue;
    EXPECT_EQ(note->on, c.note->on);
    EXPECT_EQ(note->key, c.note->key);
    EXPECT_EQ(note->velocity, c.note->velocity);
  }
}

TEST(MidiSystems, TheEnvironmentChoosesOrBothAreTriedInTurn) {
  using Api = RtMidiInput::Api;
  const struct {
    const char* value;  // nullptr: unset
    std::vector<Api> apis;
  } cases[] = {{nullptr, {Api::alsa, Api::jack}}, {"", {Api::alsa, Api::jack}},
               {"alsa", {Api::alsa}},            {"jack", {Api::jack}},
               {"none", {}},                     {"pipewire", {Api::alsa, Api::jack}}};
  for (const auto& c : cases) {
    if (c.value)
      ::setenv("MIDITEST_MIDI", c.value, 1);
    else
      ::unsetenv("MIDITEST_MIDI");
    EXPECT_EQ(midiApisToTry("MIDITEST"), c.apis) << (c.value ? c.value : "unset");
  }
  ::unsetenv("MIDITEST_MIDI");
}

TEST(MidiQueue, KeepsTheOrderWakesPerNoteAndStopsGrowingWhenNeverEmptied) {
  int wakes = 0;
  MidiQueue queue([&] { ++wakes; });
  for (int i = 0; i < int(MidiQueue::kMaxQueued) + 5; ++i) queue.push({true, i % 128, 100});
  std::vector<MidiNote> notes;
  queue.take(notes);
  ASSERT_EQ(notes.size(), MidiQueue::kMaxQueued);
  EXPECT_EQ(wakes, int(MidiQueue::kMaxQueued)) << "a note refused wakes nobody";
  EXPECT_EQ(notes[0].key, 0);
  EXPECT_EQ(notes[129].key, 1);
  notes.clear();
  queue.take(notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_TRUE(queue.push({false, 60, 0})) << "room again once taken";
}

class CountingMidi : public testing::FakeMidi {
 public:
  explicit CountingMidi(int* rescans) : rescans_(rescans) {}
  void rescan() override { ++*rescans_; }

 private:
  int* rescans_;
};

// A MIDI system that is not there until `up` (a JACK server started after the app).
struct LateSystem {
  bool up = false;
  int opened = 0, rescans = 0;
  std::vector<std::string> log;
  MidiFinder finder{[this](const MidiFinder::LogLine& line) -> std::unique_ptr<MidiInput> {
                      ++opened;
                      if (!up) {
                        line("MIDI: no ALSA sequencer");
                        line("MIDI: no JACK (server not running)");
                        return nullptr;
                      }
                      line("MIDI keyboard: kbd:out");
                      return std::make_unique<CountingMidi>(&rescans);
                    },
                    [this](const std::string& line) { log.push_back(line); }};

  void poll(double now) {
    finder.poll(now);
    finder.waitForTry();
  }
};

TEST(MidiFinder, TriesEveryTwoSecondsSaysWhyOnceAndFindsALateSystem) {
  LateSystem midi;
  for (double now = 0; now < 7; now += 0.25) midi.poll(now);
  midi.poll(7);  // the last try's outcome
  EXPECT_EQ(midi.opened, 4) << "one try at a time, two seconds after the last one's outcome";
  EXPECT_EQ(midi.log, (std::vector<std::string>{"MIDI: no ALSA sequencer", "MIDI: no JACK (server not running)"}))
      << "the reasons once, not at every try";
  EXPECT_EQ(midi.finder.input(), nullptr);

  midi.up = true;
  for (double now = 7.25; now <= 11.5; now += 0.25) midi.poll(now);
  EXPECT_EQ(midi.opened, 5) << "found at the next try (9 s), and never tried again";
  ASSERT_NE(midi.finder.input(), nullptr);
  EXPECT_EQ(midi.log.back(), "MIDI keyboard: kbd:out");
  EXPECT_EQ(midi.rescans, 2) << "keyboards looked for every second once open";

  // The server stops: the source is let go at the next look, and found again once the
  // server is back, without a word for the failed tries between.
  midi.up = false;
  static_cast<testing::FakeMidi*>(midi.finder.input())->lose();
  const size_t said = midi.log.size();
  for (double now = 11.75; now <= 15; now += 0.25) midi.poll(now);
  EXPECT_EQ(midi.finder.input(), nullptr);
  EXPECT_EQ(midi.log.size(), said);
  midi.up = true;
  for (double now = 15.25; now <= 18; now += 0.25) midi.poll(now);
  EXPECT_NE(midi.finder.input(), nullptr);
  EXPECT_EQ(midi.log.back(), "MIDI keyboard: kbd:out");
}

// A try that hangs in a driver does not hold the loop: poll returns at once, no second
// try starts beside it, and its outcome is taken once it is there.
TEST(MidiFinder, TheLoopNeverWaitsForATry) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  int opened = 0;
  std::vector<std::string> log;
  {
    MidiFinder finder(
        [&, released](const MidiFinder::LogLine& line) -> std::unique_ptr<MidiInput> {
          ++opened;
          released.wait();
          line("MIDI keyboard: slow");
          return std::make_unique<testing::FakeMidi>();
        },
        [&](const std::string& line) { log.push_back(line); });
    finder.poll(0);
    for (double now = 0.5; now < 5; now += 0.5) finder.poll(now);
    EXPECT_EQ(finder.input(), nullptr);
    EXPECT_TRUE(log.empty()) << "a try's lines wait for its outcome";
    release.set_value();
    finder.waitForTry();
    finder.poll(5);
    EXPECT_NE(finder.input(), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"MIDI keyboard: slow"});
  }
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace engine::sdl
