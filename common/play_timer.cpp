/*
 * Counts play time once a second and moves the app between play and the rest scene. Each tick
 * reads the limit in force and adds to the save record, and playTimeIsUp compares the two. Because
 * the rest scene runs the same tick, a new day or a raised limit is noticed there too.
 */
#include "common/play_timer.h"

#include "common/context.h"
#include "common/parent_area.h"

namespace tobbelkin {

DateTime today(Context& ctx) {
  const engine::LocalDateTime t = ctx.engine.services.device.now();
  return {.year = t.year, .month = t.month, .day = t.day, .hour = t.hour, .minute = t.minute,
          .second = t.second, .yday = t.yearDay};
}

namespace {

struct PlayTimer {
  engine::TimerId tick;
  int unsaved = 0;  // ticks counted since the last save
};

void tick(Context& ctx) {
  const int limit = parentSettings(ctx).playMinutes;
  auto& scenes = ctx.engine.scenes;
  // The fade outlasts a tick, so without this the next tick could request the change again.
  if (scenes.isChanging()) return;
  if (scenes.currentName() == kRestScene) {
    // A new day, or more time given: play again.
    if (!playTimeIsUp(ctx)) scenes.gotoScene("cat-menu", engine::Transition::fade(kRestFadeMs));
    return;
  }
  if (limit == 0 || !ctx.game.data.is_object()) return;
  countPlay(ctx.game.data, today(ctx), kPlayTickMs);
  auto& timer = ctx.perRun<PlayTimer>();
  const bool up = playTimeIsUp(ctx);
  // Time running out forces a save before the rest scene, even between regular saves.
  if (++timer.unsaved >= kPlaySaveEveryTicks || up) {
    timer.unsaved = 0;
    ctx.common.saveData();
  }
  if (up) scenes.gotoScene(kRestScene, engine::Transition::fade(kRestFadeMs));
}

}  // namespace

bool playTimeIsUp(Context& ctx) {
  const int limit = parentSettings(ctx).playMinutes;
  // A limit of 20 is reached at 1,200,000 ms.
  return limit > 0 && playedMsOn(ctx.game.data, today(ctx)) >= limit * 60000LL;
}

void startPlayTimer(Context& ctx) {
  auto& timer = ctx.perRun<PlayTimer>();
  if (timer.tick) return;
  // Not registered: it outlives every scene.
  timer.tick = ctx.engine.timers.every(kPlayTickMs, 0,
                                       [&ctx](const engine::TimerEvent&) { tick(ctx); });
}

}  // namespace tobbelkin
