/*
 * Plays sequences of sheet frames by working out the step from the time elapsed since startTime_.
 * play and pause shift that start, update moves the frame and marks events, and flushEvents later
 * hands them to the listeners. Every change of run bumps run_, so events marked for an earlier run
 * are dropped.
 */
#include "engine/core/sprite.h"

#include <algorithm>

#include "engine/core/clock.h"

namespace engine {

Size ImageSheet::frameSize() const {
  if (frames.empty()) return {};
  const Frame& f = frames.front();
  if (f.sourceWidth && f.sourceHeight) return {double(*f.sourceWidth), double(*f.sourceHeight)};
  return {double(f.width), double(f.height)};
}

std::vector<int> Sequence::frameList() const {
  if (!frames.empty()) return frames;
  std::vector<int> list;
  list.reserve(size_t(std::max(0, count)));
  for (int i = 0; i < count; ++i) list.push_back(start + i);
  return list;
}

Sprite::Sprite(std::shared_ptr<const ImageSheet> sheet,
               std::shared_ptr<const SequenceTable> sequences)
    : DisplayObject(Kind::Sprite), sheet_(std::move(sheet)), table_(std::move(sequences)) {
  // An empty sheet stands in for null, so the other methods can use sheet_ unchecked.
  if (!sheet_) sheet_ = std::make_shared<ImageSheet>();
  size_ = sheet_->frameSize();
  if (table_ && !table_->empty()) {
    // Points into the table, which table_ keeps alive.
    current_ = &table_->front();
    frames_ = current_->frameList();
  }
}

void Sprite::attach(const Clock* clock, std::function<void(const std::string&)> debugLog) {
  clock_ = clock;
  debugLog_ = std::move(debugLog);
  if (clock_) lastNow_ = clock_->now();
}

int64_t Sprite::now() const {
  return clock_ ? clock_->now() : lastNow_;
}

const std::string& Sprite::sequence() const {
  static const std::string none;
  return current_ ? current_->name : none;
}

int Sprite::sheetFrame() const {
  return frameIndex_ < int(frames_.size()) ? frames_[size_t(frameIndex_)] : 0;
}

const Frame* Sprite::currentFrame() const {
  int n = sheetFrame();
  return n >= 1 && n <= int(sheet_->frames.size()) ? &sheet_->frames[size_t(n - 1)] : nullptr;
}

void Sprite::restartRun() {
  ++run_;
  pendingBegan_ = pendingLoop_ = pendingEnded_ = false;
}

bool Sprite::setSequence(const std::string& name) {
  const Sequence* found = nullptr;
  if (table_)
    for (const Sequence& s : *table_)
      if (s.name == name) found = &s;
  if (!found) {
    if (debugLog_) debugLog_("sprite: no sequence named \"" + name + "\"");
    return false;
  }
  current_ = found;
  frames_ = found->frameList();
  frameIndex_ = 0;
  playing_ = ended_ = false;
  pausedElapsed_ = 0;
  lastPass_ = 0;
  restartRun();
  return true;
}

void Sprite::play() {
  if (playing_ || removed() || frames_.empty()) return;
  if (ended_) {
    pausedElapsed_ = 0;
    lastPass_ = 0;
    ended_ = false;
  }
  // Moves the start back by the time already played: paused at 300 ms and resumed at 5000, the run
  // counts from 4700.
  startTime_ = now() - pausedElapsed_;
  playing_ = true;
  restartRun();
  pendingBegan_ = pausedElapsed_ == 0;
  pendingRun_ = run_;
  pendingSequence_ = sequence();
}

void Sprite::pause() {
  if (!playing_) return;
  pausedElapsed_ = now() - startTime_;
  playing_ = false;
  restartRun();
}

// Endless sequences have no step count (0).
int Sprite::stepCount() const {
  int n = int(frames_.size());
  if (!current_ || current_->loopCount <= 0 || n == 0) return 0;
  int passes = current_->loopCount;
  // With 4 frames and 2 passes this is 2 * 6 + 1 = 13; the extra step returns to the first frame.
  if (current_->loopDirection == LoopDirection::bounce && n > 1) return passes * (2 * n - 2) + 1;
  return passes * n;
}

int Sprite::frameOfStep(int64_t step) const {
  int64_t n = int64_t(frames_.size());
  if (current_->loopDirection == LoopDirection::bounce && n > 1) {
    // With 4 frames c runs from 0 to 5, giving the indexes 0, 1, 2, 3, 2, 1.
    int64_t c = step % (2 * n - 2);
    return int(c < n ? c : 2 * n - 2 - c);
  }
  return int(step % n);
}

bool Sprite::update(int64_t now) {
  lastNow_ = now;
  if (!playing_ || !current_) return false;
  int64_t n = int64_t(frames_.size());
  // A time of zero or less falls back to 1 ms per frame, which also avoids dividing by zero.
  int64_t time = current_->time > 0 ? current_->time : n;
  int64_t elapsed = std::max<int64_t>(0, now - startTime_);
  // Multiplying first keeps the precision: 600 ms of 1000 with 4 frames is 2400 / 1000, step 2.
  int64_t step = elapsed * n / time;
  int64_t total = stepCount();
  int64_t perPass = current_->loopDirection == LoopDirection::bounce && n > 1 ? 2 * n - 2 : n;
  if (total > 0 && step >= total) {
    frameIndex_ = frameOfStep(total - 1);
    // run_ is left alone here, unlike in pause, so that the ended event still passes the check in
    // flushEvents.
    playing_ = false;
    ended_ = true;
    pendingEnded_ = true;
  } else {
    frameIndex_ = frameOfStep(step);
    int64_t pass = step / perPass;
    // Several passes skipped between two updates still make one loop event.
    if (pass != lastPass_) pendingLoop_ = true;
    lastPass_ = pass;
  }
  if (pendingLoop_ || pendingEnded_ || pendingBegan_) {
    pendingRun_ = run_;
    pendingSequence_ = sequence();
    return true;
  }
  return false;
}

void Sprite::flushEvents() {
  using P = SpriteEvent::Phase;
  const std::pair<bool*, P> order[] = {
      {&pendingBegan_, P::began}, {&pendingLoop_, P::loop}, {&pendingEnded_, P::ended}};
  for (auto [flag, phase] : order) {
    if (!*flag) continue;
    *flag = false;
    // An earlier listener may have paused, switched or removed the sprite, which makes the
    // remaining events stale.
    if (removed() || run_ != pendingRun_) return;  // a listener changed the sprite
    emit(phase);
  }
}

void Sprite::emit(SpriteEvent::Phase phase) {
  if (listeners_.empty()) return;
  SpriteEvent event{phase, this, pendingSequence_};
  // Listeners are found again by id each round, because a callback may add or remove some. Those
  // added meanwhile get ids from limit up and wait for the next event.
  uint32_t last = 0, limit = nextListenerId_;
  while (!removed()) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](auto& l) { return l.first > last && l.first < limit; });
    if (it == listeners_.end()) break;
    last = it->first;
    // The copied pointer keeps the function alive if it removes itself while running.
    auto fn = it->second;
    (*fn)(event);
  }
}

ListenerId Sprite::addSpriteListener(Listener listener) {
  uint32_t id = nextListenerId_++;
  listeners_.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
  return {id, 1};
}

void Sprite::removeSpriteListener(ListenerId id) {
  std::erase_if(listeners_, [&](auto& l) { return l.first == id.index; });
}

void Sprite::markRemoved() {
  DisplayObject::markRemoved();
  listeners_.clear();
  playing_ = false;
  restartRun();
}

}  // namespace engine
