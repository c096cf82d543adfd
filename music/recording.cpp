/*
 * Records notes against times the caller supplies, and turns the kept songs into JSON text and
 * back. A recording runs from start through add to stop, which hands over the notes; keepSong
 * takes a finished Recording. Reading is all or nothing: decodeMySongs checks size and version,
 * then readSong checks each song and readNote each of its notes, and one bad note refuses the
 * whole list with a reason.
 */
#include "music/recording.h"

#include <nlohmann/json.hpp>

#include "common/json_object.h"
#include "music/bank_files.h"

namespace tobbelkin {

std::string Recording::noteString() const {
  std::string text;
  for (const RecordedNote& note : notes) {
    if (!text.empty()) text += '*';
    text += note.name;
  }
  return text;
}

void Recorder::start(int64_t now) {
  recording_ = true;
  start_ = now;
  notes_.clear();
}

// Both limits are inclusive: the 200th note fits, and so does one at exactly 60000 ms, which is
// also the latest time readNote accepts. This only reports; recording_ stays set until stop is
// called.
bool Recorder::full(int64_t now) const {
  return int(notes_.size()) >= kRecordingMaxNotes || now - start_ > kRecordingMaxMs;
}

bool Recorder::add(std::string_view name, std::string_view voice, int64_t now) {
  if (!recording_ || full(now)) return false;
  notes_.push_back({int(now - start_), std::string(name), std::string(voice)});
  return true;
}

std::optional<std::vector<RecordedNote>> Recorder::stop() {
  recording_ = false;
  if (notes_.empty()) return std::nullopt;
  // Leaves notes_ empty, so a second stop without a new start gives nullopt.
  return std::exchange(notes_, {});
}

void keepSong(MySongs& songs, Recording song) {
  songs.push_back(std::move(song));
  while (songs.size() > size_t(kMySongsKept)) songs.pop_front();
}

namespace {

using nlohmann::json;

bool isVoice(const std::string& voice) {
  return voice == "gato" || voice == "piano";
}

bool isDate(const std::string& date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (date[i] < '0' || date[i] > '9') return false;
  return true;
}

// A note is [ms, name, voice] with ms not before the previous note's and within the minute.
std::optional<RecordedNote> readNote(const json& item, int previousMs) {
  if (!item.is_array() || item.size() != 3 || !item[0].is_number_integer() ||
      !item[1].is_string() || !item[2].is_string())
    return std::nullopt;
  const int64_t ms = item[0].get<int64_t>();
  // The cast can cut a huge number down, 4294967296 to 0 for instance, but the range test below
  // uses the wide ms and refuses it.
  RecordedNote note{int(ms), item[1].get<std::string>(), item[2].get<std::string>()};
  if (ms < previousMs || ms > kRecordingMaxMs || !bankSemitone(note.name) || !isVoice(note.voice))
    return std::nullopt;
  return note;
}

std::optional<Recording> readSong(const json& item) {
  if (!item.is_object()) return std::nullopt;
  const auto date = item.find("date");
  const auto notes = item.find("notes");
  if (date == item.end() || !date->is_string() || notes == item.end() || !notes->is_array() ||
      notes->empty() || notes->size() > size_t(kRecordingMaxNotes))
    return std::nullopt;
  Recording song{date->get<std::string>(), {}};
  if (!isDate(song.date)) return std::nullopt;
  // Starting from 0 refuses a negative first time. Equal times pass, so notes struck together are
  // kept.
  int previous = 0;
  for (const json& entry : *notes) {
    auto note = readNote(entry, previous);
    if (!note) return std::nullopt;
    previous = note->ms;
    song.notes.push_back(std::move(*note));
  }
  return song;
}

DecodedSongs damaged(std::string why) {
  DecodedSongs out;
  out.error = std::move(why);
  return out;
}

}  // namespace

DecodedSongs decodeMySongs(std::string_view text) {
  if (text.size() > kMaxMySongsBytes) return damaged("larger than any list of songs");
  const json doc = parseJsonObject(text);
  if (!doc.is_object()) return damaged("not a JSON object");
  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() < 1)
    return damaged("no version");
  // This must come before the songs are checked, or a newer file with another layout would be
  // reported as damaged.
  if (version->get<int64_t>() > kMySongsVersion) {
    DecodedSongs newer;
    newer.status = DecodedSongs::Status::newer;
    newer.error = "written by a newer version (" + std::to_string(version->get<int64_t>()) + ")";
    return newer;
  }
  const auto songs = doc.find("songs");
  if (songs == doc.end() || !songs->is_array() || songs->size() > size_t(kMySongsKept))
    return damaged("no list of songs");
  DecodedSongs out;
  for (const json& item : *songs) {
    auto song = readSong(item);
    // Songs are counted from 1: with two already read, a failure names song 3, and those two are
    // discarded with out.
    if (!song) return damaged("song " + std::to_string(out.songs.size() + 1) + " is damaged");
    out.songs.push_back(std::move(*song));
  }
  out.status = DecodedSongs::Status::ok;
  return out;
}

std::string encodeMySongs(const MySongs& songs) {
  json list = json::array();
  for (const Recording& song : songs) {
    json notes = json::array();
    for (const RecordedNote& note : song.notes) notes.push_back({note.ms, note.name, note.voice});
    // The JSON library makes an object of a braced list whose elements are all pairs starting with
    // a string, as here; a note's list starts with a number, so it becomes an array.
    list.push_back({{"date", song.date}, {"notes", std::move(notes)}});
  }
  return json{{"version", kMySongsVersion}, {"songs", std::move(list)}}.dump();
}

}  // namespace tobbelkin
