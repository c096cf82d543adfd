#include "common/common_lib.h"

#include <cstdio>

#include "common/context.h"
#include "common/i18n.h"
#include "common/parent_area.h"
#include "common/parental_gate.h"
#include "common/save_cipher.h"

namespace tobbelkin {

Common::Common(Context& ctx, std::string_view savePassphrase)
    : ctx_(ctx), saveFile_(ctx.engine.services.files, md5Hex(savePassphrase)) {
  engine::Engine& engine = ctx_.engine;
  if (ctx_.game.debug) engine.log.setDebug(true);
  remakeLayer(ctx_.items_group);
  remakeLayer(ctx_.interfaz_group);
  engine.backgroundColor = ctx_.palette.colorFondo;
  createOverlays();
  registerKeys();
}

bool Common::printdebug(std::string_view message) const {
  if (ctx_.game.debug) ctx_.engine.log.debug(std::string(message));
  return true;
}

void Common::remakeLayer(engine::Ref<engine::Group>& layer) {
  if (engine::Group* old = layer.get()) {
    old->removeAll();
    old->removeSelf();
  }
  layer = ctx_.engine.display.newGroup(ctx_.engine.stage());
}

bool Common::restart() {
  engine::Engine& engine = ctx_.engine;
  ctx_.game.pause = false;
  printdebug("restart");
  // A gate or the parent area open over the scene that goes closes with it.
  closeParentalGate(ctx_);
  closeParentArea(ctx_);
  engine.tweens.cancelAll();
  // Newest first; the entries stay, and cancelling a spent timer does nothing.
  for (auto it = ctx_.table_timers.rbegin(); it != ctx_.table_timers.rend(); ++it) {
    engine.timers.cancel(*it);
  }
  remakeLayer(ctx_.items_group);
  remakeLayer(ctx_.interfaz_group);
  for (const auto& [name, sound] : ctx_.sonidos) engine.services.audio.release(sound);
  ctx_.sonidos.clear();
  // Not registered, so no clean-up cancels it: a dialog opened within these 300 ms loses
  // its lock when it fires.
  engine.timers.after(300, [&game = ctx_.game](const engine::TimerEvent&) { game.pause = false; });
  return true;
}

namespace {

// "20260314-103000": the local date and time, for the name a damaged save is kept under.
std::string fileStamp(const engine::LocalDateTime& t) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return stamp;
}

}  // namespace

bool Common::loadData() {
  LoadedSave loaded = saveFile_.load();
  switch (loaded.status) {
    case SaveStatus::ok:
      // The record read whole is the one to fall back on the day the save is found damaged.
      if (std::string error; !saveFile_.keepBackup(loaded.record, &error))
        printdebug("File error: " + error);
      ctx_.game.data = std::move(loaded.record);
      return true;
    case SaveStatus::noFile:
      printdebug("File error: " + loaded.error);
      return false;
    case SaveStatus::inaccessible:
      // The record may be whole behind a passing fault: the run goes on without it and
      // leaves the file as it is.
      keepUnreadFile_ = true;
      printdebug("File error: " + loaded.error);
      return playOnTheBackup(loaded.error + "; the file is kept as it is");
    case SaveStatus::unreadable:
      break;
  }
  std::string said = std::string(kSaveFileName) + " is damaged (" + loaded.error + ")";
  std::string error;
  if (const auto keptAs =
          saveFile_.setAside(fileStamp(ctx_.engine.services.device.now()), &error)) {
    said += ", kept as " + *keptAs;
  } else {
    // Never written over: it stays where it is for this run.
    keepUnreadFile_ = true;
    said += " and cannot be set aside (" + error + "), so it is kept as it is";
  }
  if (!playOnTheBackup(said)) ctx_.game.data = nullptr;  // no record: the defaults
  return true;
}

bool Common::playOnTheBackup(const std::string& said) {
  LoadedSave backup = saveFile_.loadBackup();
  if (backup.status == SaveStatus::ok) {
    ctx_.engine.log.info(said + "; playing on the backup " + kSaveBackupName);
    ctx_.game.data = std::move(backup.record);
    return true;
  }
  std::string why;
  if (backup.status == SaveStatus::unreadable)
    why = "; " + std::string(kSaveBackupName) + " is damaged too (" + backup.error + ")";
  else if (backup.status == SaveStatus::inaccessible)
    why = "; " + backup.error;
  ctx_.engine.log.info(said + why + "; playing on the defaults");
  return false;
}

bool Common::saveData() {
  if (keepUnreadFile_) {
    printdebug(std::string("File error: ") + kSaveFileName + " could not be read, so it is kept");
    return false;
  }
  std::string error;
  if (!saveFile_.save(ctx_.game.data, &error)) {
    printdebug("File error: " + error);
    // A full or read-only folder fails every save alike: said once, until one succeeds.
    // Without a data folder at all the files service has said so.
    const bool noFolder = ctx_.engine.services.files.documentsDir().empty();
    if (!saveFailureLogged_ && !noFolder) ctx_.engine.log.info("cannot save: " + error);
    saveFailureLogged_ = true;
    return false;
  }
  saveFailureLogged_ = false;
  ctx_.engine.trace.write("save", kSaveFileName);
  return true;
}

bool Common::cargarIdioma() {
  auto& device = ctx_.engine.services.device;
  if (!ctx_.i18n.setLocale()) return false;
  std::string code = device.languageCode();
  nlohmann::json& data = ctx_.game.data;
  if (data.is_object()) {
    auto lang = data.find("lang");
    if (lang != data.end() && lang->is_string() && !lang->get<std::string>().empty()) {
      code = lang->get<std::string>();
      printdebug("cargando idioma local " + code);
    }
  }
  printdebug("Idioma movil: " + code + " Default i18n: " + ctx_.i18n.language);
  const LanguageFont font = fontForLanguage(code);
  if (!ctx_.i18n.setLocale(font.table)) return false;
  ctx_.font_file = font.font_file;
  ctx_.font_size_offset = font.font_size_offset;
  // Kept in memory only: it reaches the file with the record's next save.
  if (data.is_object()) data["lang"] = font.table;
  printdebug("Current language: " + ctx_.i18n.language);
  return true;
}

}  // namespace tobbelkin
