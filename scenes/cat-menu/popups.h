// The main menu's pop-ups in submenu_group: the games pop-up, the quit dialog, the
// settings (language flag and music switch) and the language chooser. All share one frame:
// a dimmer, a textured panel and a close icon.
#pragma once

#include <functional>
#include <string>

#include "engine/core/group.h"
#include "engine/core/image.h"
#include "engine/core/scene.h"
#include "engine/core/text.h"

namespace tobbelkin {
class Context;
}

namespace tobbelkin::cat_menu {

class MenuPopups {
 public:
  using Navigate = std::function<void(const std::string& scene)>;

  // `scene` guards every delayed callback, so nothing fires once the menu has been left.
  MenuPopups(Context& ctx, engine::Scene& scene, engine::Ref<engine::Group> submenu,
             Navigate navigate);

  // "borrar" clears every pop-up; any other mode draws a frame, 722 x 340 for "salas" and
  // 600 x 270 otherwise, whose close icon becomes closeIcon().
  bool dibujarRecuadro(const std::string& mode);
  engine::Ref<engine::Image> closeIcon() const { return closeIcon_; }

  bool openGames();      // the GAMES item's tap (consumed)
  bool openQuit();       // the exit button's tap
  bool openSettings();   // the settings button's tap (consumed)
  bool openLanguages();  // the settings' flag

 private:
  engine::Image& closeWith(std::function<void()> onClose);
  void unlockLater(int ms);
  void toggleMusic();
  void grownUpsButton(double y);
  void chooseFlag(const std::string& code, engine::Ref<engine::Image> flag);
  void changeLanguage(const std::string& code);

  static constexpr double kFlagScale = 0.33, kChosenFlagScale = 0.42;

  Context& ctx_;
  engine::Scene& scene_;
  engine::Ref<engine::Group> submenu_;
  Navigate navigate_;
  engine::Ref<engine::Image> closeIcon_;
  engine::Ref<engine::Image> offFace_;
  engine::Ref<engine::Text> switchLabel_;
  bool languagesOpen_ = false;  // the language pop-up lies over the settings
  std::string chosenFlag_;       // the flag a first tap picked out ("" none)
  engine::Ref<engine::Image> chosenFlagImage_;
};

}  // namespace tobbelkin::cat_menu
