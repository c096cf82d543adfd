// The staff above the keys: its lines and clef, and a falling cat face for every played
// note that can be touched to hear the note again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "scenes/piano/piano_shared.h"
#include "scenes/piano/staff_layout.h"

namespace tobbelkin::piano {

class Staff {
 public:
  explicit Staff(PianoShared& shared) : shared_(shared), cursor_(shared.area) {}

  // The five lines, the invisible ledger positions, the clef and the closing line.
  void draw();
  // Drops a head for a played name ("C3", "C#3-Db3") onto the staff.
  void addNote(const std::string& played);

  struct Head {
    engine::Ref<engine::Image> face, ojos;
    engine::Ref<engine::Group> shape;  // the note's shape under the head, when shown
    std::string name;  // the first three characters of the played name
    bool sonando = false;
  };
  // The heads on the staff, oldest first; a head that faded out at a slide is gone.
  const std::vector<std::shared_ptr<Head>>& heads() const { return heads_; }

 private:
  void slide(const HeadPlacement& placement);
  void removeHead(const std::shared_ptr<Head>& head);
  bool onHeadTouch(const std::shared_ptr<Head>& head, const engine::TouchEvent& event);
  void starBurst(double x, double y);

  PianoShared& shared_;
  StaffCursor cursor_;
  std::vector<std::shared_ptr<Head>> heads_;
};

}  // namespace tobbelkin::piano
