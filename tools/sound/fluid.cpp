/*
 * Plays a list of notes through FluidSynth and returns the sound as one mono signal. The
 * constructor sets up the synth and its soundfont, program picks the instruments, and render turns
 * each note into an on and an off event and produces audio up to each event before sending it. The
 * synth lives as long as the object, so programs are chosen before render and stay for later
 * calls.
 */
#include "tools/sound/fluid.h"

#include <fluidsynth.h>

#include <algorithm>

#include "tools/common/generator.h"

namespace tools::sound {

GeneralMidi::GeneralMidi(const std::filesystem::path& soundfont) {
  if (!std::filesystem::exists(soundfont)) {
    tools::fail("missing soundfont " + soundfont.string() + " (install fluid-soundfont-gm)");
  }
  // A null handler drops warnings and notices; errors are still logged.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  settings_ = new_fluid_settings();
  fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
  fluid_settings_setint(settings_, "synth.reverb.active", 0);
  fluid_settings_setint(settings_, "synth.chorus.active", 0);
  fluid_settings_setnum(settings_, "synth.gain", 0.5);
  fluid_settings_setint(settings_, "synth.polyphony", 256);
  synth_ = new_fluid_synth(settings_);
  if (fluid_synth_sfload(synth_, soundfont.c_str(), 1) == FLUID_FAILED) {
    tools::fail("cannot load soundfont " + soundfont.string());
  }
}

GeneralMidi::~GeneralMidi() {
  // The synth goes first because it was built on these settings.
  delete_fluid_synth(synth_);
  delete_fluid_settings(settings_);
}

void GeneralMidi::program(int channel, int program) {
  fluid_synth_program_change(synth_, channel, program);
}

Signal GeneralMidi::render(const std::vector<MidiNote>& notes, double seconds) {
  struct Event {
    std::size_t at;
    bool on;
    const MidiNote* note;
  };
  std::vector<Event> events;
  for (const MidiNote& n : notes) {
    events.push_back({sampleAt(n.start), true, &n});
    events.push_back({sampleAt(n.start + n.duration), false, &n});
  }
  // Offs before ons at the same instant, so a repeated key sounds again.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.at != b.at ? a.at < b.at : (!a.on && b.on);
  });

  Signal out(seconds);
  std::vector<float> left(out.size()), right(out.size());
  std::size_t done = 0;
  auto renderUntil = [&](std::size_t end) {
    // Events beyond the end are clamped to it, and several events at one sample add no audio. With
    // events at 0, 100 and 100, only the second renders, filling samples 0 to 99.
    end = std::min(end, out.size());
    if (end <= done) return;
    fluid_synth_write_float(synth_, static_cast<int>(end - done), left.data(),
                            static_cast<int>(done), 1, right.data(), static_cast<int>(done), 1);
    done = end;
  };
  for (const Event& e : events) {
    renderUntil(e.at);
    if (e.on) {
      fluid_synth_noteon(synth_, e.note->channel, e.note->key, e.note->velocity);
    } else {
      fluid_synth_noteoff(synth_, e.note->channel, e.note->key);
    }
  }
  renderUntil(out.size());
  // Averaging keeps the mix no louder than the louder channel.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (left[i] + right[i]);
  for (int channel = 0; channel < 16; ++channel) fluid_synth_all_sounds_off(synth_, channel);
  return out;
}

}  // namespace tools::sound
