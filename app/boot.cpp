#include "app/boot.h"

#include <string>

#include "app/scene_registry.h"
#include "common/context.h"
#include "common/parent_area.h"
#include "common/parent_settings.h"
#include "common/play_timer.h"
#include "common/save_record.h"
#include "common/song_list.h"
#include "music/bank_files.h"
#include "scenes/cat-menu/menu_music.h"
#include "scenes/rest/rest_scene.h"

namespace tobbelkin {
namespace {

// 0 for Sunday: Sakamoto's method.
int weekDay(int year, int month, int day) {
  static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  const int m = (month >= 1 && month <= 12) ? month - 1 : 0;
  return (year + year / 4 - year / 100 + year / 400 + kOffsets[m] + day) % 7;
}

DateTime localNow(engine::Device& device) {
  const engine::LocalDateTime t = device.now();
  return {.year = t.year,
          .month = t.month,
          .day = t.day,
          .hour = t.hour,
          .minute = t.minute,
          .second = t.second,
          .yday = t.yearDay,
          .wday = (weekDay(t.year, t.month, t.day) + 7) % 7 + 1,
          .isdst = false};
}

void listRecord(Context& ctx) {
  const std::string rule(65, '-');
  ctx.common.printdebug(rule);
  for (const auto& [key, value] : ctx.game.data.items()) {
    ctx.common.printdebug(key + ": " + value.dump());
  }
  ctx.common.printdebug(rule);
}

// After loadData: no file or a file that gives no record gives the default record, saved
// at once; an older layout is migrated and saved; otherwise the record stays as it was read,
// and gains the keys it lacks (settings newer than the file) with their defaults.
void settleRecord(Context& ctx, bool read, nlohmann::json defaults) {
  Common& common = ctx.common;
  nlohmann::json& data = ctx.game.data;
  if (!read || data.is_null()) {
    data = std::move(defaults);
    common.saveData();
  } else if (needsMigration(data, defaults)) {
    data = migrate(data, defaults);
    common.saveData();
  } else {
    gainNewKeys(data, defaults);
    if (ctx.game.debug) listRecord(ctx);
  }
}

// The grown-ups' settings in force from the start: the volume cap, full screen, and each
// sound's level by its kind (the note banks' folders are notes, the two tunes are music and
// follow the music switch alone, everything else is an effect).
void applyGrownUpsSettings(Context& ctx) {
  applyParentSettings(ctx, readParentSettings(ctx.game.data), false);
  ctx.engine.setSoundLevels([&ctx](const std::string& path) {
    const ParentSettings& s = parentSettings(ctx);
    const auto under = [&path](std::string_view folder) { return path.starts_with(folder); };
    if (under(kPianoBankFolder) || under(kPurrboxBankFolder)) return float(s.notesVolume);
    if (path == MenuMusic::kPath || path == kLullaby) return 1.0f;
    return float(s.effectsVolume);
  });
}

void countTheLaunch(Context& ctx, const DateTime& now) {
  const int numdays = countLaunch(ctx.game.data, now);
  ctx.common.printdebug("Ultima ejecución hace: " + std::to_string(numdays) + " dias");
  ctx.common.saveData();
}

}  // namespace

const char* buildSavePassphrase() {
  return TOBBELKIN_SAVE_PASSPHRASE;
}
const char* buildTienda() {
  return TOBBELKIN_TIENDA;
}

std::unique_ptr<Context> boot(engine::Engine& engine, const BootOptions& options) {
  engine.log.info(std::string("Tobbelkin ver: ") + appver);
  engine::Device& device = engine.services.device;
  device.setOption(engine::DeviceOption::stickyImmersive);

  ContextConfig config;
  config.savePassphrase =
      options.savePassphrase.empty() ? buildSavePassphrase() : options.savePassphrase;
  config.tienda = buildTienda();
  config.debug = options.simulator || device.isSimulator();
  auto ctx = std::make_unique<Context>(engine, config);
  ctx->common.restart();

  ctx->common.printdebug("Loading save file");
  const bool read = ctx->common.loadData();
  // The default record is built after the file was read: its userid and lastrun belong to
  // this moment, which is also the launch that is counted.
  const DateTime now = localNow(device);
  const double fraction = engine.random.random(0, 999999) / 1e6;
  settleRecord(*ctx, read, save_template(now, makeUserId(engine.clock.now(), fraction)));
  countTheLaunch(*ctx, now);
  applyGrownUpsSettings(*ctx);

  if (!ctx->common.cargarIdioma()) {
    // The default strings ship with the app: without them nothing can be shown.
    engine.log.info(kDefaultLocaleMissing);
    device.quitWithError();
    return ctx;
  }
  if (device.targetStore() == "apple") {
    device.setOption(engine::DeviceOption::mediaPlaybackAudio);
    device.setOption(engine::DeviceOption::hideHomeIndicator);
    device.setOption(engine::DeviceOption::deferEdgeGestures);
  }

  // The grown-ups' song files are read now, so no scene waits for them later.
  songList(*ctx);
  registerScenes(*ctx);
  if (!options.modo.empty()) ctx->game.modo = options.modo;
  startPlayTimer(*ctx);
  // A day whose play time is used up starts at rest.
  const std::string first = !options.startScene.empty() ? options.startScene
                            : playTimeIsUp(*ctx)         ? kRestScene
                                                         : "cat-splash";
  if (!engine.scenes.gotoScene(first)) {
    engine.log.info("no scene named " + first + ", starting in cat-splash");
    engine.scenes.gotoScene("cat-splash");
  }
  return ctx;
}

}  // namespace tobbelkin
