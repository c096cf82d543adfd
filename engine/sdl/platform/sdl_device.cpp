/*
 * Answers the engine's questions about the device from the launch settings where they say
 * something, otherwise from SDL, the build or the system clock. The constructor settles language,
 * store and launch time once. The date, safe area and screenshots also use what is wired in later
 * through the setters, and each has an answer for the time before that.
 */
#include "engine/sdl/platform/sdl_device.h"

#include <SDL.h>

#include <cstdio>

namespace engine::sdl {

std::optional<std::tm> parseLocalDate(const std::string& text) {
  std::tm t{};
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &t.tm_year, &t.tm_mon, &t.tm_mday,
                  &t.tm_hour, &t.tm_min, &t.tm_sec) != 6)
    return std::nullopt;
  // std::tm counts years from 1900 and months from 0: 2024-03-05 becomes year 124, month 2.
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  // A negative value lets mktime work out whether daylight saving time holds on that date.
  t.tm_isdst = -1;
  return t;
}

std::string preferredLanguage() {
  std::string language = "en";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language && *locales[0].language) language = locales[0].language;
    SDL_free(locales);
  }
  return language;
}

SdlDevice::SdlDevice(DeviceSettings settings) : settings_(std::move(settings)) {
  language_ = settings_.language.empty() ? preferredLanguage() : settings_.language;
  store_ = settings_.store.empty() ? TOBBELKIN_TARGET_STORE : settings_.store;
  if (settings_.launchDate) {
    // mktime rewrites the struct it is given, so it gets a copy.
    std::tm t = *settings_.launchDate;
    launchTime_ = std::mktime(&t);
  } else {
    launchTime_ = std::time(nullptr);
  }
}

LocalDateTime SdlDevice::now() {
  // Headless runs (and any run given --date) stay on the simulated clock, so two runs
  // with the same script see the same dates.
  std::time_t t = settings_.headless || settings_.launchDate
                      ? launchTime_ + static_cast<std::time_t>(clock_ ? clock_->now() / 1000 : 0)
                      : std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Month and day of the year count from 0 in std::tm and from 1 here: 1 February gives month 2,
  // day 32.
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,    local.tm_hour,
                       local.tm_min,         local.tm_sec,     local.tm_yday + 1};
}

Size SdlDevice::safeAreaSize() {
  return safeArea_ ? safeArea_() : Size{720, 480};
}

bool SdlDevice::openURL(const std::string& url) {
  if (settings_.headless) return true;  // traced, never opened
  return SDL_OpenURL(url.c_str()) == 0;
}

bool SdlDevice::screenshot(const std::string& path) {
  if (!capture_ || path.empty()) return false;
  if (path[0] != '/' && settings_.documentsDir.empty()) return false;  // no data folder
  std::string full = path[0] == '/' ? path : settings_.documentsDir + "/" + path;
  return capture_(full);
}

}  // namespace engine::sdl
