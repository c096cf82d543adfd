/*
 * Keeps one sound id per semitone and finds it by note name. Playing goes from sonar through
 * sample, which loads the bank if needed and asks bankSemitone for the slot; the two banks differ
 * only in their folder.
 */
#include "music/sound_bank.h"

#include "music/bank_files.h"

namespace tobbelkin {

SoundBank::SoundBank(engine::Audio& audio, std::string_view folder)
    : audio_(audio), folder_(folder) {}

void SoundBank::load() {
  if (loaded_) return;
  // Set before the loop, so a file that fails to load is not tried again on later calls.
  loaded_ = true;
  // A missing file is the audio service's matter: it logs it and hands back an id that
  // plays nothing.
  for (int semitone = 1; semitone <= kBankSemitones; ++semitone) {
    samples_[static_cast<std::size_t>(semitone - 1)] =
        audio_.loadSound(folder_ + bankFileName(semitone));
  }
}

engine::SoundId SoundBank::sample(std::string_view name) {
  load();
  const auto semitone = bankSemitone(name);
  return semitone ? samples_[static_cast<std::size_t>(*semitone - 1)] : engine::SoundId{};
}

bool SoundBank::sonar(std::string_view name, float volume) {
  const engine::SoundId id = sample(name.substr(0, 3));
  engine::PlayOptions options;
  options.volume = volume;
  if (id) audio_.play(id, std::move(options));
  return true;
}

PianoBank::PianoBank(engine::Audio& audio) : SoundBank(audio, kPianoBankFolder) {}
PurrboxBank::PurrboxBank(engine::Audio& audio) : SoundBank(audio, kPurrboxBankFolder) {}

}  // namespace tobbelkin
