// The cat choir: eight cats and one melody that belongs to the room. Whichever cat is
// touched sits up and sings the melody's next note; a finished melody is replaced by one
// drawn by chance 1840 ms later. The bar at the bottom shows the title and steps with its
// arrows through the song book and then the child's own songs (titled by their cat faces).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/stroked_text.h"
#include "engine/core/image.h"
#include "engine/core/midi.h"
#include "engine/core/sprite.h"
#include "music/recording.h"
#include "scenes/purrbox/room.h"

namespace tobbelkin::purrbox {

// The room's melody: a song of the book (numbered from 1) and the next note to sing.
class Melody {
 public:
  explicit Melody(int songCount) : songCount_(songCount) {}

  void set(int number, std::vector<std::string> notes);
  int number() const { return number_; }
  bool finished() const { return next_ >= notes_.size(); }
  // The next note's name, and moves on (only while not finished).
  std::string take() { return notes_[next_++]; }
  size_t position() const { return next_ + 1; }  // from 1
  const std::vector<std::string>& notes() const { return notes_; }
  // The song after (+1) or before (-1) the current one, wrapping at both ends.
  int stepped(int direction) const;

 private:
  int songCount_;
  int number_ = 0;
  std::vector<std::string> notes_;
  size_t next_ = 0;
};

class Choir {
 public:
  static constexpr int kRenewalMs = 1840;
  static constexpr int kSwitchBackMs = 200;

  explicit Choir(Room& room);

  // Cat `index` 0..7 in its own sequence, placed, starting after its own delay. Built one
  // by one, at their places in the room's stacking order.
  void buildCat(int index);
  void buildBar();
  // From the moment the room has appeared the arrows answer.
  void listen();
  // Draws a melody from the whole song book (unless the game is paused).
  void chooseByChance();

  // A MIDI keyboard's note-on: the next cat in turn sings, at the note's loudness.
  bool midiNote(const engine::MidiNote& note);

  // Switching off: every waking cat goes to sleep after its own delay of 0 to 2 s.
  void fallAsleep();

  const Melody& melody() const { return melody_; }
  engine::Sprite* cat(int index) const { return cats_[size_t(index)].get(); }
  const stroked_text::StrokedText& title() const { return title_; }
  // The cat faces that title a child's song, while one is chosen.
  engine::Group* pictureTitle() const { return pictureTitle_.get(); }
  engine::Image* arrow(int direction) const { return (direction > 0 ? next_ : previous_).get(); }

 private:
  bool sing(int index, const engine::TouchEvent& touch);
  void singNote(int index, float volume);
  void nextSequence(int index, const engine::SpriteEvent& event);
  void noteRises(const engine::Sprite& cat);
  void setSong(int number);
  void showTitle(const std::string& text);
  void showPictureTitle(const Recording& song);
  void clearTitle();

  Room& room_;
  // The child's songs as they were when the room was entered, oldest first (before the
  // melody, whose song count they are part of).
  MySongs mySongs_;
  Melody melody_;
  std::array<engine::Ref<engine::Sprite>, 8> cats_;
  std::array<std::string, 8> secuencias_;
  // Where the last finger went down on each cat (its local frame): the tap that follows
  // the lift is the cat's too, though the cat sat up meanwhile and shows another frame.
  std::array<std::optional<engine::Point>, 8> fingerDown_;
  stroked_text::StrokedText title_;
  engine::Ref<engine::Group> pictureTitle_;
  engine::Ref<engine::Image> previous_, next_;
  int nextSinger_ = 0;  // the cat a MIDI note makes sing
};

}  // namespace tobbelkin::purrbox
