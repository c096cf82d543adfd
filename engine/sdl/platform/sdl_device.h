// The device service on SDL: the preferred locale's language, the local date and time
// (fixed at launch and moved by the simulated clock when headless), the build's target
// store and simulator flag (flags override them), the safe area of the current screen,
// opening links, quitting and screenshots.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/device.h"

namespace engine::sdl {

struct DeviceSettings {
  std::string language;  // empty: ask SDL
  std::string store;     // empty: the build's
  bool simulator = false;
  bool headless = false;              // no browser, and the date moves with the simulated clock
  std::optional<std::tm> launchDate;  // --date
  std::string documentsDir;           // relative screenshot paths land here
};

class SdlDevice : public Device {
 public:
  using Capture = std::function<bool(const std::string& path)>;
  using SafeArea = std::function<Size()>;
  using KeepFullscreen = std::function<void(bool)>;

  explicit SdlDevice(DeviceSettings settings);

  // The engine's clock, which moves the date of a headless run (wired once it exists).
  void setClock(const Clock* clock) { clock_ = clock; }

  // Wired by the loop once the window and the viewport exist.
  void setCapture(Capture capture) { capture_ = std::move(capture); }
  void setSafeArea(SafeArea safeArea) { safeArea_ = std::move(safeArea); }
  void setKeepFullscreen(KeepFullscreen keep) { keepFullscreen_ = std::move(keep); }

  std::string languageCode() override { return language_; }
  LocalDateTime now() override;
  std::string targetStore() override { return store_; }
  bool isSimulator() override { return settings_.simulator; }
  Size safeAreaSize() override;
  bool openURL(const std::string& url) override;
  void quit() override { quitRequested_ = true; }
  void quitWithError() override { failed_ = quitRequested_ = true; }
  bool screenshot(const std::string& path) override;
  void keepFullscreen(bool on) override {
    if (keepFullscreen_) keepFullscreen_(on);
  }

  bool quitRequested() const { return quitRequested_; }
  bool failed() const { return failed_; }

 private:
  DeviceSettings settings_;
  const Clock* clock_ = nullptr;
  std::string language_;
  std::string store_;
  std::time_t launchTime_;
  Capture capture_;
  SafeArea safeArea_;
  KeepFullscreen keepFullscreen_;
  bool quitRequested_ = false;
  bool failed_ = false;
};

// "YYYY-MM-DDTHH:MM:SS" as a local time; empty when malformed.
std::optional<std::tm> parseLocalDate(const std::string& text);

// The language part of the device's first preferred locale ("es" of es_MX); "en" when
// the device tells none.
std::string preferredLanguage();

}  // namespace engine::sdl
