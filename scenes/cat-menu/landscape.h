// The menu's landscape in items_group: rows of tiles, clouds, the rainbow, the bird and
// the flowers, moved left every scroll tick at their own speeds and wrapped round.
#pragma once

#include <unordered_map>

#include "engine/core/display_object.h"
#include "engine/core/group.h"
#include "scenes/cat-menu/menu_rules.h"

namespace tobbelkin {
class Context;
}

namespace tobbelkin::cat_menu {

class Landscape {
 public:
  explicit Landscape(Context& ctx) : ctx_(ctx) {}

  void buildRows();  // back to front, as the rows overlap
  void addBird();
  void addFlowers();  // seven, each a stem and a blossom
  // One scroll tick: every child of items_group from the topmost down, until the first one
  // that does not scroll.
  void tick();

  struct Scroller {
    double scroll = 0;
    WrapRule rule = WrapRule::none;
    double separacion = 0;
  };
  const Scroller* scrollerOf(const engine::DisplayObject& o) const;

 private:
  engine::DisplayObject& scrolls(engine::DisplayObject& o, double scroll, const char* name,
                                 double separacion = 0);
  double row(const char* path, int tiles, double y, double scroll, double alpha = 1,
             double spacing = 0);

  Context& ctx_;
  std::unordered_map<uint64_t, Scroller> scrollers_;  // by object id
};

}  // namespace tobbelkin::cat_menu
