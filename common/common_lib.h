// The shared library `common` that every scene calls: the clean-up between scenes, the
// debug log, the save file, the choice of language, and the dialog kit (alert, loading
// cover, tap sparkle, exit dialog, back key, exit button) with its panel and dimmer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/save_file.h"
#include "common/stroked_text.h"
#include "engine/core/color.h"
#include "engine/core/events.h"
#include "engine/core/group.h"
#include "engine/core/image.h"
#include "engine/core/ref.h"
#include "engine/core/shapes.h"
#include "engine/core/sprite.h"

namespace tobbelkin {

class Context;

class Common {
 public:
  // Loading the library: the save file's key, the overlays (loading cover, exit-dialog
  // layer, tap sparkle), the back-key handler and, in the simulator, the screenshot key.
  Common(Context& ctx, std::string_view savePassphrase);
  Common(const Common&) = delete;
  Common& operator=(const Common&) = delete;

  // The clean-up run by every scene about to disappear: unlocks, cancels every tween and
  // every timer of table_timers (newest first), remakes items_group and interfaz_group
  // empty, releases every sound of sonidos, and unlocks again 300 ms later. Returns true.
  bool restart();
  // The debug log: written only when game.debug is set. Returns true.
  bool printdebug(std::string_view message) const;

  // Reads the save file into game.data. False when there is no file to read; true when it
  // was read, with game.data left null when its content gave no usable record. A record
  // read whole is kept as the backup. A damaged one is logged, moved aside under a dated
  // name and the backup read instead. A file that is there but cannot be read is logged,
  // the backup played on, and no save of this run writes over it.
  bool loadData();
  // Writes game.data over the save file (atomically) and traces "save". False when it could
  // not be written (logged once until a save succeeds again); the record in memory stays
  // as it is.
  bool saveData();

  // Chooses the interface language (the saved one, else the device's), loads its strings
  // and sets font_file and font_size_offset. Returns true; false only when the default
  // string table is missing, which stops start-up.
  bool cargarIdioma();

  // --- dialog kit ---

  // A message (a key or an already localised text) that fades by itself after 2.2 s.
  void alerta(const std::string& keyOrText);
  // Shows (true) or removes (false) the loading cover.
  void cargando(bool show);
  // The tap sparkle at the tap's position.
  void animacionClick(const engine::TapEvent& tap);
  // Whether the sparkle follows taps that no object consumed (off at launch; mode scenes
  // turn it off while they are shown).
  void setClickListening(bool listening);
  bool isClickListening() const { return bool(clickListener_); }
  // The exit-dialog panel: "borrar" clears it, "salir" draws the exit dialog's panel, any
  // other mode a plain panel. Returns true.
  bool dibujarRecuadro(const std::string& mode);
  // Opens the exit dialog (OK goes to "cat-menu"). Returns true when it did nothing.
  bool saliendo();
  // While a scene shows no exit of its own (baby mode), leaving asks the parental gate
  // instead of the exit dialog, and a passed gate goes to the menu.
  void setExitThroughGate(bool on) { exitThroughGate_ = on; }
  // The back key ("back" or "m" going down) closes an open gate, or outside the menu and
  // the rest picture opens the exit dialog.
  bool buttons(const engine::KeyEvent& event);
  // The exit button of the mode scenes, at the top-left corner of the safe area.
  engine::Ref<engine::Image> interfaz2();
  // The dimmer's tap handler: lets every tap through.
  static bool blockListener(const engine::TapEvent&) { return false; }

  // --- shared shapes ---

  // A rounded panel (radius 12) tiled with the palette's texture in 64-unit squares, with a
  // 6-unit frame.
  engine::Ref<engine::RoundedRect> texturedPanel(engine::Group& parent, double x, double y,
                                                 double width, double height, engine::Color frame);
  // Grey at 0.6, twice the content area, centred, in front of its layer; passes taps on.
  engine::Ref<engine::Rect> dimmer(engine::Group& parent);

  // The library's overlays, for tests and for scenes that raise them.
  engine::Ref<engine::Group> loadingCover() const { return loadingCover_; }
  engine::Ref<engine::Group> exitDialogLayer() const { return exitDialog_; }
  engine::Ref<engine::Sprite> sparkle() const { return sparkle_; }

 private:
  // After a save that could not be used: logs `said` and what is played on instead, the
  // backup's record (true) or, when it is not whole either, nothing (false).
  bool playOnTheBackup(const std::string& said);
  void remakeLayer(engine::Ref<engine::Group>& layer);
  void createOverlays();
  void registerKeys();
  bool screenshotKey(const engine::KeyEvent& event);
  engine::Ref<engine::Image> dialogButton(const char* image, double x, double y);
  // A centred title, 360 wide and `boxHeight` tall, in the title colours and the
  // language's font.
  stroked_text::StrokedText titleText(engine::Group& parent, const std::string& text, double y,
                                      double nominalSize, double strokeWidth, double boxHeight);

  Context& ctx_;
  SaveFile saveFile_;
  bool keepUnreadFile_ = false;
  bool saveFailureLogged_ = false;
  engine::Ref<engine::Group> loadingCover_;
  engine::Ref<engine::Group> exitDialog_;
  bool exitThroughGate_ = false;
  engine::Ref<engine::Sprite> sparkle_;
  engine::Ref<engine::Image> cornerIcon_;
  engine::ListenerId clickListener_{};
  engine::ListenerId sparkleEndListener_{};
};

}  // namespace tobbelkin
