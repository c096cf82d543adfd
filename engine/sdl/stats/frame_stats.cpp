/*
 * Collects raw samples while the program runs and turns them into text only in the report, so
 * recording a frame costs little more than a few appends. Drawn frames, GPU figures and touch
 * times go into growing vectors, while scene entries are folded into maxima by scene name. The
 * first drawn frame fixes the moment from which CPU use is counted; the launch figures count from
 * the constructor's time, which must come from the same clock as secondsNow. No lock guards this
 * state, so calls must not overlap across threads.
 */
#include "engine/sdl/stats/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine::sdl {
namespace {

// A second of frames at 30 a second.
constexpr size_t kRestFrames = 30;

}  // namespace

double secondsNow() {
  using namespace std::chrono;
  // A steady clock is not moved when the system time is set, so differences hold; its zero point
  // is arbitrary, and one reading alone means nothing.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double processCpuSeconds() {
#if defined(CLOCK_PROCESS_CPUTIME_ID)
  timespec t{};
  // A failed call falls through to std::clock, as does a platform without this clock.
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) == 0) return double(t.tv_sec) + t.tv_nsec * 1e-9;
#endif
  return double(std::clock()) / CLOCKS_PER_SEC;
}

int64_t residentBytes() {
#if defined(__linux__)
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    // The first two fields of statm are the total and the resident size in pages, hence the
    // factor; a short read falls through to -1.
    if (read == 2) return int64_t(resident) * sysconf(_SC_PAGESIZE);
  }
#endif
  return -1;
}

int64_t peakResidentBytes() {
#if defined(__unix__) || defined(__APPLE__)
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) {
#if defined(__APPLE__)
    return int64_t(usage.ru_maxrss);  // bytes there, kilobytes on Linux
#else
    return int64_t(usage.ru_maxrss) * 1024;
#endif
  }
#endif
  return -1;
}

// Takes its own copy, so sorting leaves the caller's samples in the order they were recorded,
// which the report needs for its "after the first frame" and "last frames" figures.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Picks the nearest sample and does not interpolate: with 10 values, p = 0.95 gives 0.95 * 9 +
  // 0.5 = 9.05, so index 9, the largest. The min keeps a p above 1 inside the vector.
  size_t i = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
  return values[i];
}

// With an even count this is the upper of the two middle values, not their mean: {1, 2, 3, 4}
// gives index 2, so 3.
double median(std::vector<double> values) {
  return percentile(std::move(values), 0.5);
}

// The first step is timed from the launch and later ones from the step before, with a negative
// lastStep_ marking that there is none yet. Launched at 10.000 s, steps at 10.120 and 10.150 read
// "sdl 120.0 ms, boot 30.0 ms". A part longer than the buffer is cut.
void FrameStats::launchStep(const std::string& name) {
  double now = secondsNow();
  char part[96];
  std::snprintf(part, sizeof part, "%s%s %.1f ms", launchSteps_.empty() ? "" : ", ", name.c_str(),
                (now - (lastStep_ < 0 ? launch_ : lastStep_)) * 1000);
  launchSteps_ += part;
  lastStep_ = now;
}

void FrameStats::frameDrawn(double start, double end, int pictures, double redrawn) {
  // Taken once, at the end of the first frame, so the cost of building that frame counts to the
  // launch and not to the running CPU share.
  if (firstFrame_ < 0) {
    firstFrame_ = end;
    cpuAtFirstFrame_ = processCpuSeconds();
  }
  frameMs_.push_back((end - start) * 1000);
  pictures_.push_back(pictures);
  redrawn_.push_back(redrawn);
}

void FrameStats::sceneEntered(const std::string& scene, double preparedMs, double longestStepMs,
                              double frameMs, bool gaveWay) {
  auto e = std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entries& e) { return e.scene == scene; });
  // Inserting at the end keeps the order of first entry; the iterator is taken anew because the
  // insertion may move the vector's storage.
  if (e == entries_.end()) e = entries_.insert(e, Entries{scene});
  ++e->count;
  e->gaveWay += gaveWay;
  // Each maximum is kept by itself, so the three figures of a scene may come from different
  // entries.
  e->preparedMs = std::max(e->preparedMs, preparedMs);
  e->longestStepMs = std::max(e->longestStepMs, longestStepMs);
  e->frameMs = std::max(e->frameMs, frameMs);
}

// The three vectors grow together, one element a call; the report relies on it when it indexes
// uploads and bytes with the same i.
void FrameStats::gpuFrame(int drawCalls, int uploads, int64_t uploadedBytes) {
  drawCalls_.push_back(drawCalls);
  uploads_.push_back(uploads);
  uploadedBytes_.push_back(double(uploadedBytes));
}

std::string FrameStats::report(const std::string& renderer, const MemoryFigures& memory) const {
  // An unknown size stays -1 instead of becoming a tiny negative fraction of a megabyte.
  auto mb = [](int64_t bytes) { return bytes < 0 ? -1.0 : double(bytes) / (1024 * 1024); };
  char line[512];
  std::string out;
  std::snprintf(line, sizeof line,
                "stats: renderer %s, %zu frames drawn, %lld unchanged and skipped, %lld at rest "
                "(nothing moved), %.0f pictures a frame, %.0f %% of the screen redrawn a frame\n"
                "stats: frame p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                renderer.c_str(), frameMs_.size(), static_cast<long long>(skipped_), atRest_,
                percentile(pictures_, 0.5), 100 * percentile(redrawn_, 0.5),
                percentile(frameMs_, 0.5), percentile(frameMs_, 0.95), percentile(frameMs_, 0.99),
                frameMs_.empty() ? 0.0 : *std::max_element(frameMs_.begin(), frameMs_.end()));
  out += line;
  // Needs two frames: with one, the range after the first is empty and its max_element could not
  // be dereferenced.
  if (frameMs_.size() > 1) {
    // The first frame builds the scene's copies; after it, a frame over 16 ms is one the
    // screen shows late at 60 Hz.
    const auto after = frameMs_.begin() + 1;
    std::snprintf(line, sizeof line,
                  "stats: after the first frame, max %.2f ms, %lld frames over 16 ms\n",
                  *std::max_element(after, frameMs_.end()),
                  static_cast<long long>(std::count_if(after, frameMs_.end(),
                                                       [](double ms) { return ms > 16; })));
    out += line;
  }
  // The longest the loop spent on an entry at once: a step of its preparation, or its
  // first frame.
  for (const Entries& e : entries_) {
    // The temporary string behind c_str() lives until the whole snprintf call has ended, so the
    // pointer holds for the call.
    std::snprintf(line, sizeof line,
                  "stats: entering %s (%d times): longest %.2f ms on the loop (entry frame "
                  "%.2f ms; prepared %.1f ms beside it, longest step %.2f ms)%s\n",
                  e.scene.c_str(), e.count, std::max(e.frameMs, e.longestStepMs), e.frameMs,
                  e.preparedMs, e.longestStepMs,
                  e.gaveWay ? (", gave way " + std::to_string(e.gaveWay) + " times").c_str() : "");
    out += line;
  }
  if (firstFrame_ >= 0) {
    // The CPU time covers the process's threads together, so the share can pass 100 %: 3 s of CPU
    // over 2 s of wall time prints 150 %.
    double wall = secondsNow() - firstFrame_, cpu = processCpuSeconds() - cpuAtFirstFrame_;
    std::snprintf(line, sizeof line,
                  "stats: cpu %.1f %% of a core since the first frame (%.2f s over %.2f s)\n",
                  wall > 0 ? 100 * cpu / wall : 0.0, cpu, wall);
    out += line;
  }
  std::snprintf(line, sizeof line,
                "stats: resident memory peak %.1f MB, final %.1f MB; textures %.1f MB, "
                "decoded pictures %.1f MB\n",
                mb(std::max(peakResidentBytes(), residentBytes())), mb(residentBytes()),
                mb(memory.textureBytes), mb(memory.pictureBytes));
  out += line;
  std::snprintf(line, sizeof line,
                "stats: kept for drawing peak %.1f MB; copies cap %.1f MB, their peak %.1f MB\n",
                mb(memory.keptPeak), mb(memory.keptCap), mb(memory.keptCopiesPeak));
  out += line;
  if (!drawCalls_.empty()) {
    // At rest: the last second of frames, where a scene that holds still uploads nothing.
    const size_t last = std::min<size_t>(uploads_.size(), kRestFrames);
    double restUploads = 0, restBytes = 0;
    for (size_t i = uploads_.size() - last; i < uploads_.size(); ++i)
      restUploads += uploads_[i], restBytes += uploadedBytes_[i];
    auto most = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    std::snprintf(line, sizeof line,
                  "stats: gpu draw calls a frame p50 %.0f, max %.0f; texture uploads a frame p50 "
                  "%.0f, max %.0f; uploaded a frame p50 %.1f KB, max %.1f KB; the last %zu "
                  "frames: %.0f uploads, %.0f bytes\n",
                  percentile(drawCalls_, 0.5), most(drawCalls_), percentile(uploads_, 0.5),
                  most(uploads_), percentile(uploadedBytes_, 0.5) / 1024,
                  most(uploadedBytes_) / 1024, last, restUploads, restBytes);
    out += line;
  }
  // This line has no newline at its end, so the optional lines below start with one and the report
  // ends without one. Before a frame is drawn the figure is -1.
  std::snprintf(line, sizeof line, "stats: launch to first frame %.1f ms", launchToFirstFrameMs());
  out += line;
  if (!launchSteps_.empty()) out += " (" + launchSteps_ + ")";
  if (audioPace_.buffers > 0) {
    const AudioPace::Figures& a = audioPace_;
    std::snprintf(line, sizeof line,
                  "\nstats: audio %lld buffers of %.1f ms, gap between two p50 %.2f ms, "
                  "p99 %.2f ms, longest gap between two %.1f ms (%.1f s in); underruns %lld "
                  "(gaps over %.1f ms); thread %s; the loop held the audio lock at most %.2f ms",
                  static_cast<long long>(a.buffers), a.bufferMs, a.p50GapMs, a.p99GapMs,
                  a.longestGapMs, a.longestGapAtSeconds, static_cast<long long>(a.underruns),
                  2 * a.bufferMs, audioThread_.c_str(), longestLockMs_);
    out += line;
  }
  // Pointers to the members spare a copy of the samples; a kind of touch that never occurred gets
  // no line.
  for (auto [what, figures] : {std::pair{"sound", &touchToSound_},
                               std::pair{"sound after the device's rest", &touchToSoundAfterRest_},
                               std::pair{"picture", &touchToPicture_}}) {
    if (figures->empty()) continue;
    std::snprintf(line, sizeof line,
                  "\nstats: touch to %s p50 %.2f ms, p95 %.2f ms over %zu touches", what,
                  percentile(*figures, 0.5), percentile(*figures, 0.95), figures->size());
    out += line;
  }
  return out;
}

}  // namespace engine::sdl
