#include "engine/sdl/midi/midi_finder.h"

#include <chrono>
#include <exception>

namespace engine::sdl {

MidiFinder::MidiFinder(Open open, LogLine log) : open_(std::move(open)), log_(std::move(log)) {
  keep_ = [this](const std::string& line) {
    std::lock_guard lock(linesMutex_);
    lines_.push_back(line);
  };
}

MidiFinder::~MidiFinder() {
  // The source logs through keep_ as it closes its ports: it goes while lines_ is here.
  waitForTry();
  input_.reset();
}

void MidiFinder::waitForTry() {
  if (trying_.valid()) trying_.wait();
}

void MidiFinder::poll(double now) {
  // Its last notes (the keys it let go) were taken after the last poll.
  if (input_ && input_->lost()) {
    input_.reset();
    nextTry_ = now;
  }
  if (trying_.valid() && trying_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    finishTry(now);
  if (!input_ && !trying_.valid() && now >= nextTry_) {
    ++tries_;
    trying_ = std::async(std::launch::async, [open = open_, keep = keep_] { return open(keep); });
  }
  if (input_ && now >= nextLook_) {
    nextLook_ = now + kLookSeconds;
    input_->rescan();
  }
  writeLines();
}

void MidiFinder::finishTry(double now) {
  try {
    input_ = trying_.get();
  } catch (const std::exception& error) {
    keep_(std::string("MIDI: ") + error.what());
  }
  nextTry_ = now + kRetrySeconds;
  nextLook_ = now + kLookSeconds;
  if (!input_ && tries_ > 1) {
    std::lock_guard lock(linesMutex_);
    lines_.clear();  // the same reasons as the first try's
  }
}

void MidiFinder::writeLines() {
  if (trying_.valid()) return;  // a try's lines wait for its outcome
  std::vector<std::string> lines;
  {
    std::lock_guard lock(linesMutex_);
    lines.swap(lines_);
  }
  for (const std::string& line : lines) log_(line);
}

}  // namespace engine::sdl
