// Guided learning on screen: the key labels, the help and naming buttons, the song bar
// with its arrows, the indicator with its eyes over the next key, the next-note box, and
// what a played key changes. The rules themselves live in guided_lesson.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/stroked_text.h"
#include "engine/core/image.h"
#include "engine/core/shapes.h"
#include "engine/core/sprite.h"
#include "engine/core/text.h"
#include "music/recording.h"
#include "scenes/piano/guided_lesson.h"
#include "scenes/piano/hear_first.h"
#include "scenes/piano/piano_shared.h"

namespace tobbelkin::piano {

class Keyboard;
class Stage;

inline constexpr double kQuaverScale = 0.36;  // `escala`

class Guided {
 public:
  Guided(PianoShared& shared, Keyboard& keyboard, Stage& stage);

  // At creation: the labels on the white keys, and the help and naming buttons.
  void buildLabels();
  void evenLabels();
  void buildButtons(double wallY);
  // Before the scene appears: the song bar, the indicator, its eyes and the next-note box.
  void buildSongBar();
  // Places the indicator on the expected note again (after the scene appears).
  void showTitle();
  void placeIndicator();
  // Baby mode: every key plays the note the song waits for.
  void enterBabyMode();
  // Once the scene is shown: the indicator in place, and a first-time song heard.
  void appeared();
  // The guided check, with the played key's name.
  void check(const std::string& played);

  const Lesson& lesson() const { return lesson_; }
  bool helpOn() const { return indicator_ && indicator_->alpha > 0; }
  bool solfege() const { return nomenclatura() != "C"; }

  // What the child sees, for tests.
  const stroked_text::StrokedText& title() const { return title_; }
  engine::Group* pictureTitle() const { return pictureTitle_.get(); }  // a child's song's
  const stroked_text::StrokedText& progress() const { return progress_; }
  engine::Ref<engine::Image> indicator() const { return indicator_; }
  engine::Ref<engine::Sprite> eyes() const { return eyes_; }
  engine::Ref<engine::Image> quaver() const { return quaver_; }
  engine::Ref<engine::RoundedRect> nextBox() const { return nextBox_; }
  engine::Ref<engine::Rect> markerButton() const { return markerButton_; }
  engine::Ref<engine::Group> markerShape() const { return markerShape_; }
  engine::Ref<engine::Text> nextName() const { return nextName_; }
  std::vector<engine::DisplayObject*> labels() const;
  HearFirst& hearFirst() { return hearFirst_; }

  void next();
  void previous();
  void toggleHelp();
  void toggleNaming();

 private:
  std::string nomenclatura() const;
  std::string shown(const std::string& letters) const;  // in the chosen naming
  void loadSong();
  void wrongKey();
  void rightKey();
  void songFinished();
  void showTip();
  void nodAtKey();
  int expectedKey() const;
  void placeMarkerShape(int numero);  // the key the indicator stands over (0: none)
  bool tapMarker();
  void setHelp(bool on);
  engine::Ref<engine::Image> button(const std::string& path, double x, double y, double scale,
                                    bool (Guided::*onTap)());
  bool tapHelp();
  bool tapNaming();
  bool tapNext();
  bool tapPrevious();

  PianoShared& shared_;
  Keyboard& keyboard_;
  const std::vector<KeySpec>& keys_;
  Stage& stage_;
  MySongs mySongs_;  // the child's songs as they were when guided learning began
  std::vector<LessonSong> book_;
  Lesson lesson_;
  engine::Ref<engine::Image> helpIcon_, doImage_, quaver_, indicator_;
  engine::Ref<engine::Sprite> eyes_;
  engine::Ref<engine::RoundedRect> nextBox_;
  engine::Ref<engine::Rect> markerButton_;  // the indicator and its eyes, as one target
  engine::Ref<engine::Group> markerShape_;  // the expected note's shape on the indicator
  engine::Ref<engine::Text> nextName_;
  stroked_text::StrokedText title_, progress_;
  engine::Ref<engine::Group> pictureTitle_;  // a child's song's cat faces
  HearFirst hearFirst_;
};

}  // namespace tobbelkin::piano
