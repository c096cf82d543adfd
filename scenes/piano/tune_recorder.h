// Free play's own tunes: the round red record button (it pulses while it records and its
// little cat ear twitches), the play button that has the keys sing the last tune back with
// its timing and voices, and the "my songs" button that lists the last five with their
// picture titles and dates. A tap on play or on any key stops a playback; a playback
// never records; while it plays, the stage's cats send up a note with each one. Leaving the piano
// keeps what was recorded so far.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/shapes.h"
#include "music/recording.h"
#include "scenes/piano/keyboard.h"
#include "scenes/piano/piano_shared.h"
#include "scenes/piano/stage.h"

namespace tobbelkin {
class MySongsStore;
}

namespace tobbelkin::piano {

class TuneRecorder {
 public:
  TuneRecorder(PianoShared& shared, Keyboard& keyboard, Stage& stage);

  // The three buttons, beside the octave button at the height `y`.
  void build(double y);
  // Every key played by a finger: kept while recording, and it stops a playback.
  void keyPlayed(const std::string& played);
  // The scene is being left: a running recording is kept, a playback stops.
  void leave();

  bool recording() const { return recorder_.recording(); }
  bool playing() const { return playing_.has_value(); }
  bool listShown() const { return list_.get() != nullptr; }

  // For tests and shots: the buttons and the rows of the list (newest first).
  engine::Ref<engine::Group> recordButton() const { return recordButton_; }
  engine::Ref<engine::Group> playButton() const { return playButton_; }
  engine::Ref<engine::Group> songsButton() const { return songsButton_; }
  const std::vector<engine::Ref<engine::Group>>& listRows() const { return rows_; }

 private:
  bool tapRecord();
  bool tapPlay();
  bool tapSongs();
  void startRecording();
  void stopRecording();
  void startPlayback(Recording song);
  void stopPlayback();
  void playNext();
  void catSings();
  void showList();
  void hideList();
  void showPlayState();

  PianoShared& shared_;
  Keyboard& keyboard_;
  Stage& stage_;
  MySongsStore& store_;
  Recorder recorder_;
  engine::TimerId minuteTimer_;
  engine::Ref<engine::Group> recordButton_, playButton_, songsButton_, list_;
  engine::Ref<engine::DisplayObject> ear_, playSign_, stopSign_;
  std::vector<engine::Ref<engine::Group>> rows_;

  struct Playback {
    Recording song;
    int64_t start = 0;
    size_t next = 0;
    engine::TimerId timer;
  };
  std::optional<Playback> playing_;
};

}  // namespace tobbelkin::piano
