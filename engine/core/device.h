// Device and build information, and the few things the app asks of the device.
#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace engine {

struct LocalDateTime {
  int year = 2026, month = 1, day = 1, hour = 12, minute = 0, second = 0;
  int yearDay = 1;  // 1..366
  bool operator==(const LocalDateTime&) const = default;
};

enum class DeviceOption {
  stickyImmersive,
  mediaPlaybackAudio,
  hideHomeIndicator,
  deferEdgeGestures
};

class Device {
 public:
  virtual ~Device() = default;
  virtual std::string languageCode() = 0;  // "en", "es", ...
  virtual LocalDateTime now() = 0;
  virtual std::string targetStore() = 0;  // "apple", "google", ...
  virtual bool isSimulator() = 0;
  virtual Size safeAreaSize() = 0;  // in content units
  virtual bool openURL(const std::string& url) = 0;
  virtual void quit() = 0;
  // Ends the app because it cannot go on (a file it ships with is broken): the process
  // then exits with a failure status.
  virtual void quitWithError() { quit(); }
  virtual bool screenshot(const std::string& path) = 0;
  virtual void setOption(DeviceOption) {}  // platform settings; a no-op where they mean nothing
  // On: the app fills the screen and stays so (no key of the device leaves full screen);
  // off: the window is the user's again. A no-op where the app always fills the screen.
  virtual void keepFullscreen(bool on) { (void)on; }
};

// The day of the year, 1..366, of a date.
int dayOfYear(int year, int month, int day);

}  // namespace engine
