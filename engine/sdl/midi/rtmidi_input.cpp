#include "engine/sdl/midi/rtmidi_input.h"

#include <RtMidi.h>
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace engine::sdl {

struct RtMidiInput::Port {
  RtMidiInput* owner = nullptr;
  std::string name;
  std::unique_ptr<RtMidiIn> in;
  std::bitset<128> held;  // keys down on this keyboard: the port's thread's, until it stops
};

namespace {

RtMidi::Api rtApi(RtMidiInput::Api api) {
  return api == RtMidiInput::Api::jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA;
}

const char* apiName(RtMidiInput::Api api) {
  return api == RtMidiInput::Api::jack ? "JACK" : "ALSA";
}

// RtMidi reports a failure through the callback instead of throwing once one is set; the
// open-time failures throw before it is.
void quietErrors(RtMidiError::Type, const std::string&, void*) {}

// The sequencer's device; without it ALSA's library would print its own complaint on each try.
constexpr const char* kSequencerDevice = "/dev/snd/seq";

// JACK's library prints to stderr when no server answers, and the app tries again every
// two seconds: our own log line says it once instead.
void quietJack() {
  static std::once_flag once;
  std::call_once(once, [] {
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});
  });
}

}  // namespace

// A JACK client of our own that hears the server stop: RtMidi's clients do not say, and
// would go on as if the server were there with no keyboards.
struct RtMidiInput::JackWatch {
  jack_client_t* client = nullptr;
  std::atomic<bool> stopped{false};  // set on JACK's thread
  ~JackWatch() {
    if (client) jack_client_close(client);
  }
};

namespace {

// Opened before RtMidi is asked, which would open a client without a server all the same
// (with no ports, never told apart from a server with no keyboards) and print to stderr.
std::unique_ptr<RtMidiInput::JackWatch> watchJack(const std::string& clientName) {
  quietJack();
  auto watch = std::make_unique<RtMidiInput::JackWatch>();
  jack_status_t status{};
  watch->client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
  if (!watch->client) return nullptr;
  jack_on_shutdown(
      watch->client, [](void* arg) { static_cast<RtMidiInput::JackWatch*>(arg)->stopped = true; },
      watch.get());
  if (jack_activate(watch->client) != 0) return nullptr;
  return watch;
}

std::vector<std::string> portNames(RtMidiIn& probe) {
  std::vector<std::string> names;
  try {
    const unsigned count = probe.getPortCount();
    for (unsigned i = 0; i < count; ++i) names.push_back(probe.getPortName(i));
  } catch (const RtMidiError&) {
  }
  return names;
}

}  // namespace

std::vector<RtMidiInput::Api> midiApisToTry(const std::string& envPrefix) {
  using Api = RtMidiInput::Api;
  const char* chosen = std::getenv((envPrefix + "_MIDI").c_str());
  const std::string choice = chosen ? chosen : "";
  if (choice == "none") return {};
  if (choice == "jack") return {Api::jack};
  if (choice == "alsa") return {Api::alsa};
  return {Api::alsa, Api::jack};
}

std::unique_ptr<RtMidiInput> RtMidiInput::open(Api api, std::string clientName, LogLine log, Wake wake) {
  std::vector<RtMidi::Api> compiled;
  RtMidi::getCompiledApi(compiled);
  if (std::find(compiled.begin(), compiled.end(), rtApi(api)) == compiled.end()) {
    log(std::string("MIDI: RtMidi was built without ") + apiName(api));
    return nullptr;
  }
  if (api == Api::alsa && ::access(kSequencerDevice, F_OK) != 0) {
    log(std::string("MIDI: no ALSA sequencer (no ") + kSequencerDevice + ")");
    return nullptr;
  }
  std::unique_ptr<JackWatch> jack;
  if (api == Api::jack && !(jack = watchJack(clientName + " watch"))) {
    log("MIDI: no JACK (no server running)");
    return nullptr;
  }
  try {
    auto probe = std::make_unique<RtMidiIn>(rtApi(api), clientName + " ports");
    probe->setErrorCallback(&quietErrors, nullptr);
    std::unique_ptr<RtMidiInput> input(new RtMidiInput(api, std::move(clientName), std::move(log),
                                                       std::move(wake), std::move(probe), std::move(jack)));
    input->rescan();
    return input;
  } catch (const RtMidiError& error) {
    log(std::string("MIDI: no ") + apiName(api) + " (" + error.getMessage() + ")");
    return nullptr;
  }
}

RtMidiInput::RtMidiInput(Api api, std::string clientName, LogLine log, Wake wake,
                         std::unique_ptr<RtMidiIn> probe, std::unique_ptr<JackWatch> jack)
    : api_(api), clientName_(std::move(clientName)), log_(std::move(log)), queue_(std::move(wake)),
      probe_(std::move(probe)), jack_(std::move(jack)) {}

RtMidiInput::~RtMidiInput() {
  // Each port's thread is stopped before the queue it writes to goes.
  while (!ports_.empty()) closePort(ports_.size() - 1);
}

void RtMidiInput::takeNotes(std::vector<MidiNote>& notes) {
  queue_.take(notes);
}

std::vector<std::string> RtMidiInput::ports() const {
  std::vector<std::string> names;
  for (const auto& port : ports_) names.push_back(port->name);
  return names;
}

void RtMidiInput::rescan() {
  if (lost_) return;
  if (jack_ && jack_->stopped) {
    while (!ports_.empty()) closePort(ports_.size() - 1);  // their held keys let go
    lost_ = true;
    log_("MIDI: the JACK server stopped");
    return;
  }
  const std::vector<std::string> now = portNames(*probe_);
  for (size_t i = ports_.size(); i-- > 0;)
    if (std::find(now.begin(), now.end(), ports_[i]->name) == now.end()) closePort(i);
  for (unsigned index = 0; index < now.size(); ++index) {
    const std::string& name = now[index];
    if (name.starts_with(clientName_)) continue;  // our own ports
    const bool known = std::any_of(ports_.begin(), ports_.end(), [&](auto& p) { return p->name == name; });
    if (known) continue;
    auto port = std::make_unique<Port>();
    port->owner = this;
    port->name = name;
    try {
      port->in = std::make_unique<RtMidiIn>(rtApi(api_), clientName_);
      port->in->setErrorCallback(&quietErrors, nullptr);
      port->in->ignoreTypes(true, true, true);
      port->in->setCallback(
          [](double, std::vector<unsigned char>* message, void* user) {
            auto* p = static_cast<Port*>(user);
            if (message) p->owner->received(*p, *message);
          },
          port.get());
      port->in->openPort(index, "in");
    } catch (const RtMidiError& error) {
      log_("MIDI: cannot open " + name + " (" + error.getMessage() + ")");
      continue;
    }
    if (!port->in->isPortOpen()) continue;  // gone between the listing and the opening
    log_("MIDI keyboard: " + name);
    ports_.push_back(std::move(port));
  }
}

std::optional<MidiNote> noteFromMessage(const std::vector<unsigned char>& message) {
  if (message.size() < 3) return std::nullopt;
  const unsigned kind = message[0] & 0xf0;
  const int key = message[1] & 0x7f, velocity = message[2] & 0x7f;
  if (kind != 0x90 && kind != 0x80) return std::nullopt;
  const bool on = kind == 0x90 && velocity > 0;
  return MidiNote{on, key, on ? velocity : 0};
}

// On the port's own thread.
void RtMidiInput::received(Port& port, const std::vector<unsigned char>& message) {
  const std::optional<MidiNote> note = noteFromMessage(message);
  if (note && queue_.push(*note)) port.held[size_t(note->key)] = note->on;
}

// A keyboard unplugged while keys were down lets them go, so no key stays pressed.
void RtMidiInput::closePort(size_t index) {
  std::unique_ptr<Port> port = std::move(ports_[index]);
  ports_.erase(ports_.begin() + std::ptrdiff_t(index));
  try {
    port->in->cancelCallback();
    port->in->closePort();
  } catch (const RtMidiError&) {
  }
  port->in.reset();  // its thread has stopped: `held` is ours now
  for (int key = 0; key < 128; ++key)
    if (port->held[size_t(key)]) queue_.push({false, key, 0});
  log_("MIDI keyboard gone: " + port->name);
}

}  // namespace engine::sdl
