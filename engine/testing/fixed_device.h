// The test device: language, date and time, store, simulator flag and safe area are
// plain settable fields; URLs opened, quits, screenshots and options are recorded.
#pragma once

#include <string>
#include <vector>

#include "engine/core/device.h"

namespace engine::testing {

class FixedDevice : public Device {
 public:
  std::string language = "en";
  LocalDateTime dateTime{2026, 3, 14, 10, 30, 0, 73};
  std::string store = "google";
  bool simulator = false;
  Size safeArea{720, 480};
  bool openURLResult = true;

  std::vector<std::string> urlsOpened;
  int quitCount = 0;
  int errorQuitCount = 0;  // of quitCount, those of quitWithError
  std::vector<std::string> screenshots;
  std::vector<DeviceOption> options;

  std::string languageCode() override { return language; }
  LocalDateTime now() override { return dateTime; }
  std::string targetStore() override { return store; }
  bool isSimulator() override { return simulator; }
  Size safeAreaSize() override { return safeArea; }
  bool openURL(const std::string& url) override {
    urlsOpened.push_back(url);
    return openURLResult;
  }
  void quit() override { ++quitCount; }
  void quitWithError() override {
    ++quitCount;
    ++errorQuitCount;
  }
  bool screenshot(const std::string& path) override {
    screenshots.push_back(path);
    return true;
  }
  void setOption(DeviceOption option) override { options.push_back(option); }
  bool fullscreenKept = false;
  void keepFullscreen(bool on) override { fullscreenKept = on; }
};

}  // namespace engine::testing
