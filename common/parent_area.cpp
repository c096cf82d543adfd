/*
 * Shows the parents' settings panel, puts each change into force and stores it in the save record.
 * The panel has no partial updates: a tap changes the settings or a flag in AreaState, and draw()
 * then clears the layer and builds it again from that state. applyParentSettings is the common
 * path for changes to ParentSettings, while the music switch lives in the record itself and is
 * saved on its own. The area opens directly or through the parental gate, and leaveApp uses the
 * same gate when the child is to be kept in the app.
 */
#include "common/parent_area.h"

#include <string>

#include "common/context.h"
#include "common/outlined_title.h"
#include "common/parental_gate.h"
#include "common/play_timer.h"
#include "common/song_folder_popup.h"
#include "engine/core/display.h"

namespace tobbelkin {

namespace {

using Layout = ParentAreaLayout;

constexpr double kPanelWidth = 700, kPanelHeight = 460;
// The labels keep clear of the controls, which start 8 units right of their column.
constexpr double kLabelX = 185, kLabelWidth = 290;  // the labels' column (its centre from the panel's left edge), 20 clear of the controls
const engine::Color kOn = engine::Color::rgb(110, 190, 60);
const engine::Color kOff = engine::Color::rgb(120, 120, 120);
const engine::Color kMuted = engine::Color::rgb(220, 80, 60);

// One per run, reached through areaOf. A null layer means the area is closed; the two flags tell
// draw() which pop-up to add on top, so they survive the redraws.
struct AreaState {
  engine::Ref<engine::Group> layer;
  ParentAreaHooks hooks;
  bool confirming = false;  // the second question of "start afresh" is shown
  bool songFolder = false;  // the songs folder's pop-up is shown
};

AreaState& areaOf(Context& ctx) {
  return ctx.perRun<AreaState>();
}

// The settings in force, kept beside the record so that every sound can read them.
struct InForce {
  ParentSettings settings;
};

void draw(Context& ctx);

// A shape that takes a lifted tap and runs `onTap`; the area then shows the change.
template <class Shape>
void onTap(Context& ctx, Shape& shape, std::function<void()> action) {
  shape.addTapListener([&ctx, action = std::move(action)](const engine::TapEvent&) {
    action();
    // The redraw replaces the tapped shape along with the rest of the layer. The check comes after
    // the action, which may have closed the area.
    if (areaOf(ctx).layer.get()) draw(ctx);
    return true;
  });
}

void label(Context& ctx, engine::Group& layer, const std::string& text, double x, double y,
           double width, double size) {
  outlinedTitle(ctx, layer, text, x, y, size, {.width = width, .height = 40, .maxLines = 1},
                {ctx.palette.colorLetra, ctx.palette.colorLetraBorde});
}

// A pill with a label, coloured by whether it is chosen.
engine::Ref<engine::RoundedRect> pill(Context& ctx, engine::Group& layer, double x, double y,
                                      double width, engine::Color fill, const std::string& text) {
  auto shape = ctx.engine.display.newRoundedRect(layer, x, y, width, 34, 12);
  shape->setFillColor(fill);
  shape->setStroke({1, 1, 1, 1}, 3);
  // The label's box is 8 units narrower than the pill, so on a 120 wide switch a long text shrinks
  // to fit 112.
  plainLabel(ctx, layer, text, x, y + 2, 24, {.width = width - 8, .height = 32, .maxLines = 1});
  return shape;
}

// Draws one level as a row of bars; `level` names the member of ParentSettings it shows and sets,
// so the three volume rows share this code.
void volumeRow(Context& ctx, engine::Group& layer, Layout::Row row, double ParentSettings::*level) {
  auto& d = ctx.engine.display;
  const double y = Layout::rowY(row);
  const ParentSettings now = parentSettings(ctx);
  // The last step not above the level wins, so the steps must be in rising order and a level
  // between two steps shows the lower one. The small tolerance keeps a level that lost a little
  // precision from dropping a step.
  int chosen = 0;
  for (size_t i = 0; i < kVolumeSteps.size(); ++i)
    if (now.*level >= kVolumeSteps[i] - 1e-6) chosen = int(i);
  for (int i = 0; i < int(kVolumeSteps.size()); ++i) {
    const double x = Layout::choiceX(i), h = 10 + 4.8 * i;
    // Bars that rise like a volume meter; the chosen one and those below it lit, a silenced
    // row shows its first bar red.
    auto bar = d.newRoundedRect(layer, x, y + 17 - h / 2, 30, h, 5);
    bar->setFillColor(chosen == 0 ? (i == 0 ? kMuted : kOff) : (i <= chosen ? kOn : kOff));
    bar->setStroke({1, 1, 1, 1}, 2);
    // The touch area is a whole step wide and the row's height, whatever the bar's size.
    auto area = d.newRect(layer, x, y, Layout::kStepWidth, Layout::kRowStep);
    area->setFillColor({1, 1, 1, 1});
    // The area lies over the bar, so it is made nearly transparent to let the bar show.
    area->alpha = 0.01;
    onTap(ctx, *area, [&ctx, level, i] {
      // The settings are copied at the time of the tap, not when the row was drawn, so the other
      // members keep their current values.
      ParentSettings s = parentSettings(ctx);
      s.*level = kVolumeSteps[size_t(i)];
      applyParentSettings(ctx, s);
    });
  }
}

// `on` is just what the pill shows; `flip` has to work out the new value itself, and onTap redraws
// the row afterwards.
void toggleRow(Context& ctx, engine::Group& layer, Layout::Row row, bool on,
               std::function<void()> flip) {
  auto shape = pill(ctx, layer, Layout::kControlsX, Layout::rowY(row), 120, on ? kOn : kOff,
                    on ? "ON" : "OFF");
  onTap(ctx, *shape, std::move(flip));
}

void timerRow(Context& ctx, engine::Group& layer) {
  const double y = Layout::rowY(Layout::timer);
  for (int i = 0; i < int(kPlayTimerChoices.size()); ++i) {
    const int minutes = kPlayTimerChoices[size_t(i)];
    const bool chosen = parentSettings(ctx).playMinutes == minutes;
    auto shape = pill(ctx, layer, Layout::choiceX(i), y, Layout::kStepWidth - 2,
                      chosen ? kOn : kOff, minutes == 0 ? "OFF" : std::to_string(minutes));
    onTap(ctx, *shape, [&ctx, minutes] {
      ParentSettings s = parentSettings(ctx);
      s.playMinutes = minutes;
      applyParentSettings(ctx, s);
    });
  }
}

// Music counts as on unless the record holds an explicit false, so a null record or one without
// the key plays it. contains() must come first, because reading a missing key of a const JSON
// object is undefined.
bool musicOn(Context& ctx) {
  const auto& data = ctx.game.data;
  return !(data.is_object() && data.contains("music") && data["music"] == false);
}

void startAfresh(Context& ctx) {
  // The installation keeps its own userid (afreshRecord carries it over).
  ctx.game.data = afreshRecord(ctx.game.data, save_template(today(ctx), ""));
  // This has to follow the replacement of the record: the settings are read from the fresh one,
  // and applying them brings the master volume and the full-screen hold in line before the save.
  applyParentSettings(ctx, readParentSettings(ctx.game.data));  // saves
  ctx.common.cargarIdioma();
  // Closing discards the hooks without calling `closed`; the scene change below takes over
  // instead.
  closeParentArea(ctx);
  // Everything is built again from the fresh record, in the device's language: the menu
  // through the reload scene, from the rest picture the menu itself (the reload scene
  // would keep the rest picture as its way back for the run).
  ctx.game.pause = true;
  const bool inMenu = ctx.engine.scenes.currentName() == "cat-menu";
  ctx.engine.scenes.gotoScene(inMenu ? "restart" : "cat-menu");
}

// Drawn into the area's own layer after the rest, so it lies on top and vanishes with the next
// redraw once `confirming` is false.
void confirmAfresh(Context& ctx, engine::Group& layer) {
  auto& d = ctx.engine.display;
  const double cx = ctx.centerX(), cy = ctx.centerY();
  ctx.common.dimmer(layer);
  ctx.common.texturedPanel(layer, cx, cy, 520, 240, ctx.palette.colorBordeSeleccionado);
  outlinedTitle(ctx, layer, ctx.L("AFRESH_CONFIRM"), cx, cy - 40, 44,
                {.width = 460, .height = 110, .maxLines = 3},
                {ctx.palette.colorLetraTitulo, ctx.palette.colorLetraTituloBorde});
  auto ok = d.newImage(layer, "assets/img/ok.png", cx - 120, cy + 65);
  auto cancel = d.newImage(layer, "assets/img/cerrar.png", cx + 120, cy + 65);
  ok->xScale = ok->yScale = cancel->xScale = cancel->yScale = 0.32;
  // This button does not go through onTap, since startAfresh closes the area itself and leaves
  // nothing to redraw.
  ok->addTapListener([&ctx](const engine::TapEvent&) {
    startAfresh(ctx);
    return true;
  });
  onTap(ctx, *cancel, [&ctx] { areaOf(ctx).confirming = false; });
}

// Rebuilds the whole area from AreaState and the settings in force. It does nothing while the area
// is closed; the order of the calls is the stacking order, so the pop-ups come last.
void draw(Context& ctx) {
  auto& state = areaOf(ctx);
  auto* layer = state.layer.get();
  if (!layer) return;
  layer->removeAll();
  auto& d = ctx.engine.display;
  const double cx = ctx.centerX(), cy = ctx.centerY(), left = cx - kPanelWidth / 2;

  // A dimmer that takes every touch: nothing beneath acts while the area is open.
  auto dim = ctx.common.dimmer(*layer);
  dim->addTapListener([](const engine::TapEvent&) { return true; });
  auto panel = ctx.common.texturedPanel(*layer, cx, cy, kPanelWidth, kPanelHeight,
                                        ctx.palette.colorBordeSeleccionado);
  panel->addTapListener([](const engine::TapEvent&) { return true; });
  outlinedTitle(ctx, *layer, ctx.L("PARENT_TITLE"), cx, cy - kPanelHeight / 2 + 36, 44,
                {.width = 520, .height = 50, .maxLines = 1},
                {ctx.palette.colorLetraTitulo, ctx.palette.colorLetraTituloBorde});

  const struct {
    Layout::Row row;
    const char* key;
  } labels[] = {{Layout::volume, "VOLUME_ALL"},    {Layout::notes, "VOLUME_NOTES"},
                {Layout::effects, "VOLUME_EFFECTS"}, {Layout::music, "MUSIC"},
                {Layout::timer, "PLAY_TIMER"},    {Layout::keepInApp, "KEEP_IN_APP"},
                {Layout::askRating, "ASK_RATING"},  {Layout::babyMode, "BABY_MODE"},
                {Layout::noteShapes, "NOTE_SHAPES"}};
  // The label's centre is 185 from the panel's left edge and its box 290 wide, so it spans 40 to
  // 330.
  for (const auto& l : labels)
    label(ctx, *layer, ctx.L(l.key), left + kLabelX, Layout::rowY(l.row), kLabelWidth, 30);

  volumeRow(ctx, *layer, Layout::volume, &ParentSettings::volume);
  volumeRow(ctx, *layer, Layout::notes, &ParentSettings::notesVolume);
  volumeRow(ctx, *layer, Layout::effects, &ParentSettings::effectsVolume);
  // The music switch is no member of ParentSettings: it is written straight into the record and
  // needs its own saveData. The hook, when there is one, tells the opener the new state.
  toggleRow(ctx, *layer, Layout::music, musicOn(ctx), [&ctx] {
    const bool on = !musicOn(ctx);
    ctx.game.data["music"] = on;
    ctx.common.saveData();
    if (auto& hook = areaOf(ctx).hooks.music) hook(on);
  });
  timerRow(ctx, *layer);
  toggleRow(ctx, *layer, Layout::keepInApp, parentSettings(ctx).keepInApp, [&ctx] {
    ParentSettings s = parentSettings(ctx);
    s.keepInApp = !s.keepInApp;
    applyParentSettings(ctx, s);
  });
  // Three switches that differ only in row and member share one loop. The lambda copies the member
  // pointer, so it stays valid after the loop has ended.
  for (const auto& [row, flag] : {std::pair{Layout::askRating, &ParentSettings::askRating},
                                  std::pair{Layout::babyMode, &ParentSettings::babyMode},
                                  std::pair{Layout::noteShapes, &ParentSettings::noteShapes}})
    toggleRow(ctx, *layer, row, parentSettings(ctx).*flag, [&ctx, flag = flag] {
      ParentSettings s = parentSettings(ctx);
      s.*flag = !(s.*flag);
      applyParentSettings(ctx, s);
    });
  auto afresh = pill(ctx, *layer, Layout::kControlsX, Layout::rowY(Layout::afresh), 300,
                     engine::Color::rgb(225, 120, 50), ctx.L("START_AFRESH"));
  // Setting the flag is enough, because the redraw made by onTap then shows the question.
  onTap(ctx, *afresh, [&ctx] { areaOf(ctx).confirming = true; });
  auto songs = pill(ctx, *layer, Layout::kSongFolderX, Layout::rowY(Layout::afresh), 260,
                    engine::Color::rgb(70, 140, 200), ctx.L("SONGS_FOLDER"));
  onTap(ctx, *songs, [&ctx] { areaOf(ctx).songFolder = true; });

  auto close = d.newImage(*layer, "assets/img/cerrar.png", cx + kPanelWidth / 2 - 11,
                          cy - kPanelHeight / 2 + 11);
  close->xScale = close->yScale = 0.2;
  close->addTapListener([&ctx](const engine::TapEvent&) {
    // The hook is copied out first, because closeParentArea resets the state that holds it. It
    // runs after the closing, so it finds the area already closed.
    auto done = areaOf(ctx).hooks.closed;
    closeParentArea(ctx);
    if (done) done();
    return true;
  });
  if (state.confirming) confirmAfresh(ctx, *layer);
  if (state.songFolder)
    showSongFolder(ctx, *layer, [&ctx] {
      areaOf(ctx).songFolder = false;
      draw(ctx);
    });
}

}  // namespace

// Returns a reference to the live settings: take a copy before changing a member, then pass it to
// applyParentSettings, or the change is neither saved nor compared with the old value.
const ParentSettings& parentSettings(Context& ctx) {
  return ctx.perRun<InForce>().settings;
}

// Puts the settings into force, writes them into the record and, unless `save` is false, stores
// it. The comparison with the old keepInApp must come before the assignment.
void applyParentSettings(Context& ctx, const ParentSettings& settings, bool save) {
  auto& inForce = ctx.perRun<InForce>().settings;
  // Only a change of its own moves the window: full screen chosen with F11 stays.
  if (settings.keepInApp != inForce.keepInApp)
    ctx.engine.services.device.keepFullscreen(settings.keepInApp);
  inForce = settings;
  // Before the boot has settled the record it is null; the settings are then in force in memory
  // alone.
  if (ctx.game.data.is_object()) writeParentSettings(ctx.game.data, settings);
  ctx.engine.services.audio.setMasterVolume(static_cast<float>(settings.volume));
  if (save) ctx.common.saveData();
}

bool parentAreaOpen(Context& ctx) {
  return areaOf(ctx).layer.get() != nullptr;
}

// Harmless when nothing is open. Resetting the state also drops the hooks and both pop-up flags,
// so the next opening starts on the plain panel.
void closeParentArea(Context& ctx) {
  auto& state = areaOf(ctx);
  if (auto* layer = state.layer.get()) layer->removeSelf();
  state = AreaState{};
}

void openParentArea(Context& ctx, ParentAreaHooks hooks) {
  // Comes before the hooks are stored, since closing would wipe them; it also keeps a second call
  // from leaving two layers on the stage.
  closeParentArea(ctx);
  auto& state = areaOf(ctx);
  state.hooks = std::move(hooks);
  state.layer = ctx.engine.display.newGroup(ctx.engine.stage());
  state.layer->holdsTouches = true;
  state.layer->toFront();
  ctx.common.printdebug("mostrando area de padres");
  draw(ctx);
}

// Returns false at once when the area is already open, leaving its hooks alone; otherwise the
// result is the gate's. An outcome other than passed calls `closed` here, so the opener is told
// even though the area never appeared.
bool openParentAreaThroughGate(Context& ctx, ParentAreaHooks hooks) {
  if (parentAreaOpen(ctx)) return false;
  return openParentalGate(ctx, [&ctx, hooks = std::move(hooks)](GateOutcome outcome) {
    if (outcome == GateOutcome::passed) {
      openParentArea(ctx, hooks);
    } else if (hooks.closed) {
      hooks.closed();
    }
  });
}

// Without keepInApp the app quits at once; with it the gate must be passed, and another outcome
// leaves the app running.
void leaveApp(Context& ctx) {
  auto& device = ctx.engine.services.device;
  if (!parentSettings(ctx).keepInApp) {
    device.quit();
    return;
  }
  openParentalGate(ctx, [&device](GateOutcome outcome) {
    if (outcome == GateOutcome::passed) device.quit();
  });
}

}  // namespace tobbelkin
