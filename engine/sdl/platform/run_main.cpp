#include "engine/sdl/platform/run_main.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/viewport.h"
#include "engine/sdl/midi/midi_finder.h"
#include "engine/sdl/midi/rtmidi_input.h"
#include "engine/sdl/platform/disk_files.h"
#include "engine/sdl/platform/display_scale.h"
#include "engine/sdl/platform/event_translator.h"
#include "engine/sdl/platform/instance_lock.h"
#include "engine/sdl/platform/scene_entry.h"
#include "engine/sdl/stats/frame_stats.h"
#include "engine/sdl/audio/headless_audio.h"
#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/script/script_runner.h"
#include "engine/sdl/audio/sdl_audio.h"
#include "engine/sdl/platform/sdl_device.h"
#include "engine/sdl/assets/sdl_metrics.h"
#include "engine/sdl/assets/text_shaper.h"
#include "engine/sdl/render/cpu/pixels/pixel_loops.h"
#include "engine/sdl/render/tree_renderer.h"
#include "engine/sdl/platform/video.h"

namespace engine::sdl {
namespace {

// A window one and a half times the content's size (for 720 x 480, a 3:2 window that
// shows no margin).
constexpr double kWindowScale = 1.5;
// The window never gets smaller than two thirds of the content (480 x 320 for 720 x 480),
// where the smallest button is still a fingertip wide.
constexpr double kMinWindowScale = 2.0 / 3;
constexpr int kMaxStepMs = 250;  // a stalled frame does not fast-forward the toy
// While nothing moves the loop sleeps until the next timer or event, but wakes at least this
// often for the device's own rounds (a sound server that came up, the audio rest, MIDI).
constexpr double kStillWakeSeconds = 1.0;
// A press is shown the moment it is handled; a slide or a lift at most this often, so a
// dragging finger does not draw a frame per mouse event.
constexpr double kTouchFrameGapSeconds = 0.008;
// How often the loop looks at a scene's entry being prepared.
constexpr double kEntryStepSeconds = 0.004;
// A headless run advances a long wait in slices, so that a signal stops it soon.
constexpr int64_t kHeadlessSliceMs = 1000;

// A script is a few kilobytes of commands: anything larger is refused, not read whole.
constexpr size_t kMaxScriptBytes = 4 << 20;

// SIGINT, SIGTERM or SIGHUP received: the loop quits as through the device.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) {
  stopSignal = signal;
}

// Our own handlers rather than SDL's: SDL turns the signals into a quit event, which a
// headless run, reading no events, would never see. A closed terminal (SIGHUP) ends the
// run the same way. The handlers do not restart what they interrupt, so a read that
// blocks (a script from a pipe) ends with them. A file-size limit makes a write fail (and
// the save say so) instead of killing the process.
void installSignalHandlers() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction stop {};
  stop.sa_handler = onStopSignal;
  sigemptyset(&stop.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &stop, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}

struct ScriptRead {
  std::optional<std::string> text;
  std::string error;  // why there is no text, unless a stop signal came
};

// The script file whole, up to kMaxScriptBytes; a stop signal ends a blocked open or read.
ScriptRead readScript(const std::string& path) {
  const auto failed = [](std::string why) { return ScriptRead{std::nullopt, std::move(why)}; };
  int fd = -1;
  while ((fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR && !stopSignal) {
  }
  if (fd < 0) return failed(stopSignal ? "" : std::strerror(errno));
  std::string text;
  char buffer[64 * 1024];
  std::string error;
  while (!stopSignal) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = std::strerror(errno);
    if (n <= 0) break;
    text.append(buffer, size_t(n));
    if (text.size() > kMaxScriptBytes) {
      error = "larger than " + std::to_string(kMaxScriptBytes) + " bytes";
      break;
    }
  }
  ::close(fd);
  if (stopSignal || !error.empty()) return failed(error);
  return {std::move(text), {}};
}

// Where trace lines go: a file, standard output, or nowhere.
class TraceOutput {
 public:
  bool open(const std::string& path) {
    if (path.empty()) return true;
    if (path == "-") {
      file_ = stdout;
      return true;
    }
    file_ = std::fopen(path.c_str(), "w");
    owned_ = file_ != nullptr;
    return owned_;
  }
  ~TraceOutput() {
    if (owned_) std::fclose(file_);
  }
  bool active() const { return file_ != nullptr; }
  // Flushed per line, so a trace survives a crash up to its last event.
  void write(const std::string& line) {
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }

 private:
  FILE* file_ = nullptr;
  bool owned_ = false;
};

// When each press entered SDL's queue, for the touch-to-sound figure: SDL calls the watch
// on the thread that queues the event, before the loop gets to it.
class PressArrivals {
 public:
  void watch() { SDL_AddEventWatch(&PressArrivals::onEvent, this); }
  void unwatch() { SDL_DelEventWatch(&PressArrivals::onEvent, this); }
  // The arrival of the oldest press not yet handled (now when none was seen).
  double take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (times_.empty()) return secondsNow();
    double t = times_.front();
    times_.pop_front();
    return t;
  }

 private:
  static int onEvent(void* self, SDL_Event* e) {
    if (e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_FINGERDOWN) {
      auto* arrivals = static_cast<PressArrivals*>(self);
      std::lock_guard<std::mutex> lock(arrivals->mutex_);
      if (arrivals->times_.size() < 64) arrivals->times_.push_back(secondsNow());
    }
    return 1;
  }
  std::mutex mutex_;
  std::deque<double> times_;
};

// One run of the app: the SDL side of everything the Engine is given, and the loop.
class Platform {
 public:
  Platform(const AppFacts& app, LaunchOptions options, double launch)
      : app_(app), o_(std::move(options)), stats_(launch) {}
  ~Platform() { shutdownSdl(); }

  // Returns an exit status when start-up fails.
  std::optional<int> start(std::vector<script::Line> script, const BootFunction& boot);
  int run();

 private:
  void logLine(const std::string& message);
  // The resource and documents folders, and the data folder's lock; an exit status when
  // the app cannot or must not run.
  std::optional<int> findFolders();
  bool startSdl();
  bool initVideo();
  // The window's size when --screen names none: one and a half times the content, more on
  // a screen of many dots per inch, within the screen's usable area.
  SDL_Point defaultWindowSize() const;
  void dressWindow();
  RendererChoice rendererChoice();
  void shutdownSdl();
  void makeServices();
  void choosePixelLoops();
  void startVoices();
  Viewport viewport() const;
  Affine contentToPixels() const;
  // A frame due in the windowed loop: drawn, unless the scene it would show is still
  // being prepared (then one step of that, and the screen keeps the last frame).
  void showFrame();
  // One step of the entry's preparation; true once it is done.
  bool prepareEntry(bool first);
  void drawFrame(bool present = true);
  bool capture(const std::string& path);
  bool dump(const std::string& path);
  void handle(const SDL_Event& event);
  bool handleTouchesNow();
  void startMidi();
  void lookForKeyboards(double now);
  void takeMidiNotes();
  void touch(Phase phase, int id, Point p);
  void presented(double frameStart);
  void showWindow();
  // When the picture is next to follow a touch: at once after a press, else a gap after
  // the last frame.
  double touchFrameDue() const {
    return pressedSinceFrame_ ? 0 : lastFrameAt_ + kTouchFrameGapSeconds;
  }
  void key(const std::string& name, bool down);
  void suspend();
  void printStats();
  void resume();
  void quit() { engine_->services.device.quit(); }  // traced "exit"
  // The window's close button: the app may first ask a grown-up, else the run ends.
  void closeRequested() {
    pictureOwed_ = true;  // the grown-ups' question may be shown
    if (!engine_->input.requestClose()) quit();
  }
  // Quits when a stop signal came; true when the loop is to end.
  bool stopping();
  // Runs the script's due commands; an error (naming the file and line) stops the run.
  std::optional<int> runScript();
  // Moves the app on by `ms` of script time (the engine's clock stands still while the
  // app is suspended).
  void advanceHeadless(int64_t ms);
  int runHeadless();
  int runWindowed();
  bool isStill() const;

  const AppFacts& app_;
  LaunchOptions o_;
  std::string resources_, documents_;
  InstanceLock instance_;
  FrameStats stats_;
  bool sdlStarted_ = false;
  Video video_;
  TraceOutput trace_;
  std::unique_ptr<ImageStore> images_;
  std::unique_ptr<TextShaper> texts_;
  std::unique_ptr<SdlMetrics> metrics_;
  std::unique_ptr<DiskFiles> files_;
  std::unique_ptr<SdlDevice> device_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<MidiFinder> midi_;  // windowed runs only: a headless run hears no keyboard
  Uint32 midiArrived_ = 0;           // the SDL event a queued note wakes the loop with
  // Lines of the services made before the engine (no audio device, ...), for its log and
  // trace once it is there; nothing once it has gone.
  std::vector<std::string> earlyLog_;
  bool engineMade_ = false;
  std::unique_ptr<TreeRenderer> renderer_;
  std::unique_ptr<ScriptRunner> script_;
  EventTranslator translator_;
  PressArrivals arrivals_;
  bool suspended_ = false;
  bool touchesWhileDrawing_ = false;
  // A touch was handled since the last frame: the picture follows it before the next tick.
  bool touchedSinceFrame_ = false;
  bool pressedSinceFrame_ = false;
  double lastFrameAt_ = 0;
  // With --stats, presses handled but not yet on screen: when each entered SDL's queue and
  // when it was handled (a frame drawn before the press cannot show it).
  struct PressOnTheWay {
    double arrived, handled;
  };
  std::vector<PressOnTheWay> pressesOnTheWay_;
  bool firstDrawn_ = false;
  std::unique_ptr<SceneEntry> entry_;
  // The window's picture was lost or resized, or a key was handled: drawn at the next frame
  // though nothing moved.
  bool pictureOwed_ = true;
  int exitStatus_ = 0;
};

void Platform::logLine(const std::string& message) {
  if (engine_)
    engine_->log.info(message);
  else if (!engineMade_)
    earlyLog_.push_back(message);
  else
    std::fprintf(stderr, "%s\n", message.c_str());
}

// --renderer, else PREFIX_RENDERER, else the platform's own choice.
RendererChoice Platform::rendererChoice() {
  if (o_.renderer) return *o_.renderer;
  const std::string variable = app_.envPrefix + "_RENDERER";
  const char* name = std::getenv(variable.c_str());
  if (!name || !*name) return RendererChoice::automatic;
  if (auto choice = rendererChoiceOf(name)) return *choice;
  logLine(variable + ": wants software or accelerated, got " + script::printable(name));
  return RendererChoice::automatic;
}

// SDL opens X's input method as it starts, which reads the locale's whole compose table (a
// few milliseconds of the launch) for composing typed text, which the app never takes.
// An empty table is given for that moment only: programs the app starts (a browser) get
// the user's own.
bool Platform::initVideo() {
  const bool ownCompose = std::getenv("XCOMPOSEFILE") == nullptr;
  if (ownCompose) setenv("XCOMPOSEFILE", "/dev/null", 1);
  const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (ownCompose) unsetenv("XCOMPOSEFILE");
  return started;
}

// Why SDL found no display: none named, or the one named cannot be reached (its server
// is not running, or refuses this user).
std::string noDisplayReason() {
  std::string named;
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value)
      named += std::string(named.empty() ? "" : ", ") + variable + "=" + script::printable(value);
  }
  if (named.empty())
    return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return "cannot open the display " + named + " (is its server running, and open to this user?)";
}

bool Platform::startSdl() {
  const RendererChoice choice = rendererChoice();
  // Headless on the accelerated renderer needs the display's driver for OpenGL.
  if (o_.headless && choice != RendererChoice::accelerated)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // synthesised mice are dropped by id
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (!initVideo()) {
    std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
    return false;
  }
  sdlStarted_ = true;
  // With no display SDL falls back on a driver that draws nowhere: the app would run
  // unseen and never end. Unless that was asked for, say so and stop.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!o_.headless && (driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    std::fprintf(stderr, "%s: %s; --headless runs without one\n", app_.program.c_str(),
                 noDisplayReason().c_str());
    return false;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  auto log = [this](const std::string& m) { logLine(m); };
  // Headless, the content's own size unless told otherwise.
  const SDL_Point size = o_.headless ? SDL_Point{app_.engine.contentWidth, app_.engine.contentHeight}
                                     : defaultWindowSize();
  int w = o_.screenWidth > 0 ? o_.screenWidth : size.x;
  int h = o_.screenHeight > 0 ? o_.screenHeight : size.y;
  if (o_.headless) return video_.openHeadless(w, h, log, choice);
  if (!video_.openWindow(app_.title, w, h, choice, log)) return false;
  dressWindow();  // shown with its first frame (showWindow)
  return true;
}

SDL_Point Platform::defaultWindowSize() const {
  const double cw = app_.engine.contentWidth, ch = app_.engine.contentHeight;
  double scale = kWindowScale * displayScale();
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    scale = std::min(scale, 0.9 * std::min(usable.w / cw, usable.h / ch));
  scale = std::max(scale, kMinWindowScale);
  return {int(cw * scale), int(ch * scale)};
}

// The smallest window that keeps every button big enough for a finger, and the icon.
void Platform::dressWindow() {
  SDL_Window* window = video_.window();
  SDL_SetWindowMinimumSize(window, int(app_.engine.contentWidth * kMinWindowScale),
                           int(app_.engine.contentHeight * kMinWindowScale));
  for (const std::string& path : app_.iconPaths) {
    if (SDL_Surface* icon = IMG_Load((resources_ + "/" + path).c_str())) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
      break;
    }
  }
}

std::optional<int> Platform::findFolders() {
  resources_ = findResourceDir(app_.envPrefix, app_.resourcePlaces);
  if (resources_.empty()) {
    std::string places;
    for (const std::string& p : app_.resourcePlaces) places += (places.empty() ? "" : ", ") + p;
    std::fprintf(stderr,
                 "%s: no resource folder (looked for %s beside the binary); set %s_RESOURCE_DIR "
                 "to the folder of its pictures and sounds\n",
                 app_.program.c_str(), places.c_str(), app_.envPrefix.c_str());
    return 1;
  }
  documents_ = o_.dataDir.empty() ? defaultDocumentsDir(app_.dataFolder) : o_.dataDir;
  if (instance_.take(documents_, "." + app_.program + ".lock") ==
      InstanceLock::Result::heldByAnother) {
    std::fprintf(stderr, "%s is already running (with the data folder %s); this copy ends\n",
                 app_.title.c_str(), documents_.c_str());
    return 3;
  }
  return std::nullopt;
}

void Platform::shutdownSdl() {
  if (o_.stats && sdlStarted_) arrivals_.unwatch();
  // The engine and its scenes go before the services they call.
  script_.reset();
  engine_.reset();
  renderer_.reset();
  audio_.reset();
  images_.reset();
  texts_.reset();
  video_.close();
  if (!sdlStarted_) return;
  IMG_Quit();
  SDL_Quit();
}

void Platform::makeServices() {
  auto log = [this](const std::string& m) { logLine(m); };
  const std::string& resources = resources_;
  const std::string& documents = documents_;
  images_ = std::make_unique<ImageStore>(resources, log, 3, video_.accelerated());
  texts_ = std::make_unique<TextShaper>(resources, log);
  metrics_ = std::make_unique<SdlMetrics>(*images_, *texts_);
  files_ = std::make_unique<DiskFiles>(resources, documents, log);
  DeviceSettings settings;
  settings.language = o_.lang;
  settings.store = o_.store;
  settings.simulator = o_.simulator || TOBBELKIN_SIMULATOR;
  settings.headless = o_.headless;
  if (!o_.date.empty()) settings.launchDate = parseLocalDate(o_.date);
  settings.documentsDir = documents;
  device_ = std::make_unique<SdlDevice>(settings);
  if (o_.headless)
    audio_ = std::make_unique<HeadlessAudio>(resources, log);
  else
    // Opened once the first frame is up: connecting to the sound server and decoding the
    // first scene's sounds need not hold the launch's picture back.
    audio_ = std::make_unique<SdlAudio>(resources, log, MixerConfig{}, true);
}

// PREFIX_PIXEL_LOOPS names the widest blend loops the software frame may use ("scalar":
// the reference loops alone), to rule out a set that misbehaves on a device.
void Platform::choosePixelLoops() {
  const std::string variable = app_.envPrefix + "_PIXEL_LOOPS";
  const char* widest = std::getenv(variable.c_str());
  if (!widest || !*widest) return;
  if (!pixels::usePixelLoops(widest))
    logLine(variable + ": no loops named " + script::printable(widest) + " here");
}

// --voices: steady tones up a pentatonic scale from A3, beside the app's sounds and out of
// its reach (no stop of the app's ends them), quiet enough that sixteen do not clip.
void Platform::startVoices() {
  static constexpr int kHz[] = {220, 247, 277, 330, 370, 440,  494,  554,
                                659, 740, 880, 988, 1109, 1319, 1480, 1661};
  auto* sound = dynamic_cast<SdlAudio*>(audio_.get());
  if (!sound) return;
  for (int v = 0; v < std::min<int>(o_.voices, std::size(kHz)); ++v)
    sound->mixer().play(sound->mixer().makeTone(kHz[v], 0.03f), -1, 1.0f);
}

std::optional<int> Platform::start(std::vector<script::Line> script, const BootFunction& boot) {
  if (!trace_.open(o_.tracePath)) {
    std::fprintf(stderr, "cannot write the trace %s\n", o_.tracePath.c_str());
    return 2;
  }
  if (auto refused = findFolders()) return refused;
  if (!startSdl()) return 1;
  stats_.launchStep("sdl");
  makeServices();
  choosePixelLoops();
  stats_.launchStep("services");
  EngineConfig config = app_.engine;
  // Without --seed every launch draws anew: the gate's questions, the first melodies.
  config.seed = o_.seed ? *o_.seed : Random::entropySeed();
  config.debug = device_->isSimulator();
  engine_ = std::make_unique<Engine>(Services{*audio_, *files_, *device_, *metrics_}, config);
  engine_->log.addSink(
      [](LogLevel, const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
  // The engine writes every log line to the trace itself.
  if (trace_.active())
    engine_->trace.addSink([this](const std::string& line) { trace_.write(line); });
  engineMade_ = true;
  entry_ = std::make_unique<SceneEntry>(*engine_, secondsNow);
  for (const std::string& line : earlyLog_) engine_->log.info(line);
  earlyLog_.clear();
  if (auto* headless = dynamic_cast<HeadlessAudio*>(audio_.get()))
    headless->setClock(&engine_->clock);
  device_->setClock(&engine_->clock);
  device_->setSafeArea([this] { return viewport().safeAreaSize(); });
  device_->setKeepFullscreen([this](bool on) { video_.keepFullscreen(on); });
  device_->setCapture([this](const std::string& path) { return capture(path); });
  renderer_ = std::make_unique<TreeRenderer>(video_.renderer(), *images_, *texts_);
  renderer_->setLog([this](const std::string& m) { logLine(m); });
  if (!o_.headless)
    renderer_->setBetweenCopies([this] { return !touchesWhileDrawing_ || handleTouchesNow(); });
  if (!script.empty() || !o_.scriptPath.empty()) {
    ScriptHost host;
    host.shot = [this](const std::string& p) { return capture(p); };
    host.dump = [this](const std::string& p) { return dump(p); };
    host.key = [this](const std::string& n, bool down) { key(n, down); };
    host.suspend = [this] { suspend(); };
    host.resume = [this] { resume(); };
    host.quit = [this] { quit(); };
    host.close = [this] { closeRequested(); };
    script_ = std::make_unique<ScriptRunner>(std::move(script), *engine_, std::move(host),
                                             engine_->config.fps);
  }
  stats_.launchStep("engine");
  boot(*engine_, o_);
  if (!o_.scene.empty() && engine_->scenes.currentName() != o_.scene)
    engine_->scenes.gotoScene(o_.scene);
  engine_->settle();
  stats_.launchStep("boot");
  return std::nullopt;
}

Viewport Platform::viewport() const {
  SDL_Point size = video_.outputSize();
  return Viewport::fit(engine_->config.contentWidth, engine_->config.contentHeight, size.x, size.y);
}

Affine Platform::contentToPixels() const {
  const Viewport v = viewport();
  return Affine{v.scale, 0, 0, v.scale, v.offsetX, v.offsetY};
}

bool Platform::prepareEntry(bool first) {
  // The last scene's copies go before the new one's are made.
  if (first) renderer_->forgetUndrawn();
  return renderer_->prepare(engine_->stage(), contentToPixels());
}

void Platform::showFrame() {
  if (entry_->mayDraw([this](bool first) { return prepareEntry(first); })) drawFrame();
}

void Platform::drawFrame(bool present) {
  // A frame that cannot wait for the loop (a headless run's, a shot) waits for its
  // scene's preparation here; the helpers make the copies side by side.
  while (!entry_->mayDraw([this](bool first) { return prepareEntry(first); }))
    renderer_->waitForPrepared();
  double start = secondsNow();
  if (present) {
    lastFrameAt_ = start;
    touchedSinceFrame_ = pressedSinceFrame_ = pictureOwed_ = false;
  }
  const Affine toPixels = contentToPixels();
  Color bg = engine_->backgroundColor;
  auto u8 = [](float c) { return static_cast<Uint8>(std::clamp(c, 0.0f, 1.0f) * 255 + 0.5f); };
  // Touches come in between the copies of a frame the loop shows, not of a shot taken
  // while a key or the script is being handled (the input would be entered twice).
  touchesWhileDrawing_ = present;
  bool changed =
      renderer_->drawFrame(engine_->stage(), toPixels, SDL_Color{u8(bg.r), u8(bg.g), u8(bg.b), 255});
  touchesWhileDrawing_ = false;
  // Unchanged or not, what the frame asked of the GPU (an unchanged one may still upload).
  if (video_.accelerated()) {
    const FrameCounts& counts = renderer_->counts();
    stats_.gpuFrame(counts.drawCalls, counts.uploads, counts.uploadedBytes);
  }
  // An unchanged frame is neither drawn nor presented: the screen still shows it.
  if (!changed) {
    stats_.frameSkipped();
    return;
  }
  if (present && !video_.headless()) {
    video_.present();
    presented(start);
  }
  SDL_Point size = video_.outputSize();
  const FrameCounts& counts = renderer_->counts();
  const double end = secondsNow();
  stats_.frameDrawn(start, end, counts.drawn, double(counts.redrawn) / std::max(1, size.x * size.y));
  if (auto entered = entry_->drawn())
    stats_.sceneEntered(entered->scene, entered->preparedMs, entered->longestStepMs,
                        (end - start) * 1000, entered->gaveWay);
  if (!firstDrawn_) {
    firstDrawn_ = true;
    stats_.launchStep("first frame");
  }
}

// The presses that a frame begun at `frameStart` shows have reached the screen.
// The first frame drawn, the window is shown with it, so no empty window is mapped first
// (nor looked at by the X server's clients while the launch goes on): the software frame
// is in the window's surface, presented again; a GPU's back buffer is undefined after a
// present, so its frame is drawn again.
void Platform::showWindow() {
  video_.show();
  if (!video_.accelerated()) {
    video_.present();
    return;
  }
  renderer_->invalidate();
  drawFrame();
}

void Platform::presented(double frameStart) {
  if (pressesOnTheWay_.empty()) return;
  double now = secondsNow();
  auto shown = std::stable_partition(pressesOnTheWay_.begin(), pressesOnTheWay_.end(),
                                     [&](const PressOnTheWay& p) { return p.handled > frameStart; });
  for (auto p = shown; p != pressesOnTheWay_.end(); ++p) stats_.touchToPicture((now - p->arrived) * 1000);
  pressesOnTheWay_.erase(shown, pressesOnTheWay_.end());
}

bool Platform::capture(const std::string& path) {
  // Asked for by a touch handled between the copies of a frame: that frame is not done.
  if (renderer_->drawing()) {
    logLine("a shot asked for while a frame is being drawn is refused: " + script::printable(path));
    return false;
  }
  // Drawn whole and read back before presenting: a presented buffer is undefined.
  renderer_->invalidate();
  drawFrame(false);
  SurfacePtr frame = video_.readFrame();
  return frame && saveSurface(frame.get(), path);
}

bool Platform::dump(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << dumpTree(engine_->stage());
  return static_cast<bool>(out);
}

// The MIDI system is tried after the first frame and then every two seconds until one is
// there; keyboards are looked for every second: one plugged in later is found within
// about a second, one unplugged is let go.
void Platform::startMidi() {
  if (o_.headless) return;
  midiArrived_ = SDL_RegisterEvents(1);
  if (midiArrived_ == Uint32(-1)) return;
  auto wake = [type = midiArrived_] {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  };
  std::vector<RtMidiInput::Api> apis = midiApisToTry(app_.envPrefix);
  if (apis.empty()) return;  // MIDI turned off
  auto open = [apis = std::move(apis), client = app_.program,
               wake](const MidiFinder::LogLine& log) -> std::unique_ptr<MidiInput> {
    for (RtMidiInput::Api api : apis)
      if (auto input = RtMidiInput::open(api, client, log, wake)) return input;
    return nullptr;
  };
  midi_ = std::make_unique<MidiFinder>(std::move(open), [this](const std::string& m) { logLine(m); });
}

void Platform::lookForKeyboards(double now) {
  if (midi_) midi_->poll(now);
}

// A note is a press: it is handled at once and what it changed drawn without waiting for
// the next frame, as a touch is.
void Platform::takeMidiNotes() {
  if (suspended_ || !midi_ || !midi_->input()) return;
  if (pumpMidi(*engine_, *midi_->input()) > 0) touchedSinceFrame_ = true;
}

void Platform::touch(Phase phase, int id, Point p) {
  touchedSinceFrame_ = true;
  pressedSinceFrame_ = pressedSinceFrame_ || phase == Phase::began;
  if (!o_.stats || phase != Phase::began) {
    engine_->input.touch(phase, id, p.x, p.y);
    return;
  }
  double arrived = arrivals_.take();
  auto* sound = dynamic_cast<SdlAudio*>(audio_.get());
  uint64_t before = sound ? sound->playsStarted() : 0;
  const bool resting = sound && sound->resting();
  engine_->input.touch(phase, id, p.x, p.y);
  if (sound && sound->playsStarted() != before) sound->mixer().probeNextBuffer(arrived, resting);
  if (pressesOnTheWay_.size() < 64) pressesOnTheWay_.push_back({arrived, secondsNow()});
}

void Platform::key(const std::string& name, bool down) {
  pictureOwed_ = true;  // what a key changed is drawn though nothing moves
  bool handled = engine_->input.key(name, down);
#if defined(__ANDROID__)
  // Left to the platform, "back" leaves the app, as Android's back key does at the root.
  if (!handled && down && name == "back") quit();
#else
  (void)handled;  // a desktop has no back action: a key the app leaves does nothing
#endif
}

void Platform::suspend() {
  if (suspended_) return;
  suspended_ = true;
  engine_->services.audio.pauseAll();
  engine_->input.suspend();
}

void Platform::resume() {
  if (!suspended_) return;
  suspended_ = false;
  pictureOwed_ = true;
  engine_->input.resume();
  engine_->services.audio.resumeAll();
}

bool Platform::stopping() {
  if (stopSignal != 0 && !device_->quitRequested()) quit();
  return device_->quitRequested();
}

std::optional<int> Platform::runScript() {
  std::string error = script_->runDue();
  if (error.empty()) return std::nullopt;
  std::fprintf(stderr, "%s: %s\n", script::printable(o_.scriptPath).c_str(), error.c_str());
  return 2;
}

void Platform::advanceHeadless(int64_t ms) {
  if (suspended_) return;
  while (ms > 0 && stopSignal == 0) {
    // With --stats, every frame on the way is drawn.
    int64_t step = std::min(ms, kHeadlessSliceMs);
    if (o_.stats)
      step = std::min<int64_t>(
          step, std::max<int64_t>(1, engine_->nextFrameTime() - engine_->clock.now()));
    engine_->advance(static_cast<int>(step));
    if (o_.stats) drawFrame();
    ms -= step;
  }
}

void Platform::handle(const SDL_Event& event) {
  if (midi_ && event.type == midiArrived_) {
    takeMidiNotes();
    return;
  }
  if (event.type == SDL_AUDIODEVICEREMOVED && !event.adevice.iscapture) {
    if (auto* sound = dynamic_cast<SdlAudio*>(audio_.get())) sound->deviceRemoved(event.adevice.which);
    return;
  }
  // Drawn at the loop's next turn, resting or not.
  if (losesPicture(event)) {
    renderer_->invalidate();
    pictureOwed_ = true;
  }
  int ww = 0, wh = 0;
  if (video_.window()) SDL_GetWindowSize(video_.window(), &ww, &wh);
  auto action = translator_.translate(event, video_.outputSize(), SDL_Point{ww, wh});
  if (!action) return;
  std::visit(
      [this](auto&& a) {
        using T = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<T, input::Touch>) {
          Point p = viewport().screenToContent(Point{a.px, a.py});
          touch(a.phase, a.id, p);
        } else if constexpr (std::is_same_v<T, input::Key>) {
          key(a.name, a.down);
        } else if constexpr (std::is_same_v<T, input::Suspend>) {
          suspend();
        } else if constexpr (std::is_same_v<T, input::Resume>) {
          resume();
        } else if constexpr (std::is_same_v<T, input::Quit>) {
          closeRequested();
        } else if constexpr (std::is_same_v<T, input::ToggleFullscreen>) {
          video_.toggleFullscreen();
        } else if constexpr (std::is_same_v<T, input::CancelTouches>) {
          engine_->input.cancelTouches();
        }
      },
      *action);
}

// Before a frame and between its copies: the touches that came meanwhile are handled at
// once, so a touch's sound never waits for the frame's drawing. Everything else waits
// for the loop; false when a resize came (it lets go of the surface being drawn on).
bool Platform::handleTouchesNow() {
  SDL_PumpEvents();
  SDL_Event events[16];
  int n = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i)
    if (events[i].window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
        events[i].window.event == SDL_WINDOWEVENT_RESIZED)
      return false;
  if (SDL_HasEvents(SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET)) return false;
  for (auto [first, last] : {std::pair{SDL_MOUSEMOTION, SDL_MOUSEWHEEL},
                             std::pair{SDL_FINGERDOWN, SDL_FINGERMOTION}})
    while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, first, last)) > 0)
      for (int i = 0; i < n; ++i) handle(events[i]);
  return true;
}

int Platform::runHeadless() {
  if (!script_) {
    drawFrame();
    quit();
    return exitStatus_;
  }
  while (!stopping()) {
    if (auto failed = runScript()) return *failed;
    if (stopping()) break;
    if (script_->finished()) {
      quit();
      break;
    }
    // Jump to the next due time.
    const int64_t due = script_->nextDue();
    advanceHeadless(due - script_->now());
    script_->advanceTo(due);
  }
  return exitStatus_;
}

int Platform::runWindowed() {
  if (o_.stats) arrivals_.watch();
  const double frameSeconds = 1.0 / engine_->config.fps;
  double lastAdvance = secondsNow(), nextFrame = lastAdvance, carryMs = 0;
  double restUntil = 0;  // the loop chose to sleep until then: that time is no stall
  // The clock (and the script's) moved on to `now`; false when a script ended the run.
  auto catchUp = [&](double now) -> std::optional<int> {
    carryMs += (now - lastAdvance) * 1000;
    const int maxStep = kMaxStepMs + std::max(0, static_cast<int>((restUntil - lastAdvance) * 1000));
    lastAdvance = now;
    const int ms = static_cast<int>(carryMs);
    carryMs -= ms;
    // The script's clock goes on while the app is suspended; the app's stands still.
    if (!suspended_) entry_->advance(std::min(ms, maxStep));
    if (script_) {
      script_->advanceTo(script_->now() + std::min(ms, maxStep));
      if (auto failed = runScript()) return failed;
      if (script_->finished() && !device_->quitRequested()) quit();
    }
    return std::nullopt;
  };
  drawFrame();
  showWindow();
  if (auto* sound = dynamic_cast<SdlAudio*>(audio_.get())) sound->openDeferred();
  startVoices();
  startMidi();  // after the first frame: the launch does not wait for the ports
  lookForKeyboards(secondsNow());
  while (!stopping()) {
    // Events are handled the moment they arrive, so a touch sounds without waiting for
    // the next frame.
    double now = secondsNow();
    double wake = touchedSinceFrame_ ? std::min(nextFrame, touchFrameDue()) : nextFrame;
    // A scene being prepared is looked at every few milliseconds, its clock standing still.
    const bool entering = entry_->pending() && !suspended_;
    if (entering) wake = std::min(wake, now + kEntryStepSeconds);
    // A timer due before the next frame wakes the loop at its own time: a recorded tune's
    // notes start within an audio buffer of theirs, not at the next frame.
    const int64_t timerDue = suspended_ || entering ? INT64_MAX : engine_->timers.nextDue();
    if (timerDue != INT64_MAX)
      wake = std::min(wake, lastAdvance + double(timerDue - engine_->clock.now()) / 1000);
    // Nothing moves before the next frame: no frame is due until something will, or until
    // the device's next round. Woken early (an event), the loop takes its frame's turn at
    // once: it draws only what stirred.
    restUntil = 0;
    if (isStill()) {
      const int64_t changeAt = suspended_ ? INT64_MAX : engine_->nextChangeTime();
      wake = lastAdvance + kStillWakeSeconds;
      if (changeAt != INT64_MAX)
        wake = std::min(wake, lastAdvance + double(changeAt - engine_->clock.now()) / 1000);
      if (touchedSinceFrame_) wake = std::min(wake, touchFrameDue());
      restUntil = wake;
    }
    int timeout = std::max(0, static_cast<int>((wake - now) * 1000));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout)) {
      // Between frames the clock first catches up, so a touch is timed to the millisecond.
      if (auto failed = catchUp(secondsNow())) return *failed;
      handle(event);
      while (SDL_PollEvent(&event)) handle(event);
    }
    now = secondsNow();
    // What a touch changed is shown at once, not at the next tick: the key goes down as it
    // sounds. Animations keep their own pace: they move only at the frames.
    if (((touchedSinceFrame_ && now >= touchFrameDue()) || entry_->pending()) && now < nextFrame &&
        !suspended_ && !device_->quitRequested())
      showFrame();
    if (now < nextFrame || device_->quitRequested()) {
      if (timerDue != INT64_MAX && !device_->quitRequested())
        if (auto failed = catchUp(now)) return *failed;
      continue;
    }
    nextFrame = std::max(nextFrame + frameSeconds, now);
    // A sound server that came up after the app: the device is tried every few seconds.
    if (auto* sound = dynamic_cast<SdlAudio*>(audio_.get())) sound->poll(now);
    lookForKeyboards(now);
    takeMidiNotes();
    if (auto failed = catchUp(now)) return *failed;
    if (!suspended_) {
      handleTouchesNow();  // those that came while the app moved on
      // A frame at which nothing ran that could change the tree is not even recorded; a
      // slide's picture keeps its gap.
      if (engine_->takeStirred() || pictureOwed_ || script_ || entry_->pending() ||
          (touchedSinceFrame_ && now >= touchFrameDue()))
        showFrame();
      else
        stats_.frameAtRest();
    }
  }
  return exitStatus_;
}

// Nothing will move before the next frame on its own: no tween moves, no sprite plays, no
// frame listener listens, no sound's end is awaited, no scene waits to be shown and no
// picture is owed to the window.
bool Platform::isStill() const {
  if (suspended_) return true;
  if (script_ || pictureOwed_ || entry_->pending()) return false;
  return engine_->nextChangeTime() > engine_->nextFrameTime();
}

int Platform::run() {
  int status = o_.headless ? runHeadless() : runWindowed();
  if (o_.stats) printStats();
  if (device_->failed()) return 1;
  // Stopped by a signal: the conventional status of a process it ended.
  if (stopSignal != 0) return 128 + stopSignal;
  return status;
}

void Platform::printStats() {
  if (auto* sound = dynamic_cast<SdlAudio*>(audio_.get())) {
    for (const Mixer::Probe& probe : sound->mixer().takeProbes())
      (probe.afterRest ? stats_.touchToSoundAfterRest(probe.ms) : stats_.touchToSound(probe.ms));
    Mixer& mixer = sound->mixer();
    stats_.audioPace(mixer.pace(), mixer.threadPriority(), mixer.longestLockMs());
  }
  MemoryFigures memory;
  memory.textureBytes = renderer_->textureBytes() + images_->textureBytes();
  memory.pictureBytes = images_->pictureBytes();
  const TreeRenderer::KeptFigures& kept = renderer_->keptFigures();
  memory.keptCap = kept.cap;
  memory.keptCopiesPeak = kept.copiesPeak;
  memory.keptPeak = kept.allPeak;
  std::fprintf(stderr, "%s\n", stats_.report(video_.rendererName(), memory).c_str());
}

}  // namespace

int runMain(int argc, char** argv, const AppFacts& app, BootFunction boot) {
  double launch = secondsNow();
#if defined(__GLIBC__)
  // Pictures are megabytes each. glibc raises its threshold for mapping a block of its
  // own after such a block is freed, so later pictures land in the heap, and the heap
  // keeps what a scene left behind: a fixed threshold maps every picture and gives its
  // memory back when it goes.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  installSignalHandlers();
  ParseResult parsed = parseLaunchOptions(argc, argv, app.flags);
  if (!parsed.options) {
    std::fprintf(stderr, "%s: %s\n%s", app.program.c_str(), parsed.error.c_str(),
                 usageText(app.program, app.flags).c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(usageText(app.program, app.flags).c_str(), stdout);
    return 0;
  }
  if (parsed.options->version) {
    std::printf("%s %s\n", app.program.c_str(), app.version.c_str());
    return 0;
  }
  std::vector<script::Line> lines;
  if (!parsed.options->scriptPath.empty()) {
    ScriptRead read = readScript(parsed.options->scriptPath);
    if (stopSignal) return 128 + stopSignal;
    if (!read.text) {
      std::fprintf(stderr, "cannot read the script %s: %s\n",
                   script::printable(parsed.options->scriptPath).c_str(), read.error.c_str());
      return 2;
    }
    script::ParseResult s = script::parse(*read.text);
    if (!s.error.empty()) {
      std::fprintf(stderr, "%s: %s\n", script::printable(parsed.options->scriptPath).c_str(),
                   s.error.c_str());
      return 2;
    }
    lines = std::move(s.lines);
  }
  Platform platform(app, *parsed.options, launch);
  if (auto failed = platform.start(std::move(lines), boot)) return *failed;
  return platform.run();
}

}  // namespace engine::sdl
