// A recorded tune: the recorder's limits, the five songs kept, and the file's text read
// back whole or refused as damaged or newer.
#include <gtest/gtest.h>

#include "music/recording.h"

namespace tobbelkin {
namespace {

TEST(Recorder, KeepsEachNoteWithItsMillisecondFromTheStart) {
  Recorder recorder;
  EXPECT_FALSE(recorder.add("C3", "gato", 5));  // not recording yet
  // Times are given by the caller and stored relative to this one: 1237 - 1000 gives the 237
  // expected below.
  recorder.start(1000);
  EXPECT_TRUE(recorder.add("C3", "gato", 1000));
  EXPECT_TRUE(recorder.add("F#4", "piano", 1237));
  const auto notes = recorder.stop();
  // Must hold before `*notes` is read, as `stop` returns an empty optional when there is nothing
  // to give.
  ASSERT_TRUE(notes);
  EXPECT_EQ(*notes, (std::vector<RecordedNote>{{0, "C3", "gato"}, {237, "F#4", "piano"}}));
  EXPECT_FALSE(recorder.recording());
  EXPECT_FALSE(recorder.add("C3", "gato", 1300));
}

TEST(Recorder, StopsTakingNotesAtTwoHundredOrAfterAMinute) {
  Recorder recorder;
  recorder.start(0);
  // The notes lie one millisecond apart, far inside the minute, so only the count can end this
  // recording.
  for (int i = 0; i < kRecordingMaxNotes; ++i) ASSERT_TRUE(recorder.add("D2", "gato", i));
  EXPECT_TRUE(recorder.full(kRecordingMaxNotes));
  EXPECT_FALSE(recorder.add("D2", "gato", kRecordingMaxNotes));
  EXPECT_EQ(recorder.stop()->size(), size_t(kRecordingMaxNotes));

  // The same recorder starts again: the single note at the end shows that the earlier ones are
  // gone and that times count from 500.
  recorder.start(500);
  EXPECT_TRUE(recorder.add("E3", "gato", 500 + kRecordingMaxMs));  // the minute's last ms
  EXPECT_FALSE(recorder.add("E3", "gato", 501 + kRecordingMaxMs));
  EXPECT_EQ(recorder.stop()->size(), 1u);
}

TEST(Recorder, AnEmptyRecordingGivesNothing) {
  Recorder recorder;
  recorder.start(0);
  // No value, rather than an empty list, so a caller has no song without notes to keep; the
  // decoder refuses such a song as damaged.
  EXPECT_FALSE(recorder.stop());
}

// Checks nothing: date and notes go in as given.
Recording song(std::string date, std::vector<RecordedNote> notes) {
  return {std::move(date), std::move(notes)};
}

TEST(MySongsList, ASixthSongPushesTheOldestOut) {
  MySongs songs;
  // Runs one day past the limit, so the first day has to go. The list runs from oldest to newest,
  // and the "0" put before the day suits single digits only.
  for (int day = 1; day <= kMySongsKept + 1; ++day)
    keepSong(songs, song("2027-01-0" + std::to_string(day), {{0, "C3", "gato"}}));
  ASSERT_EQ(songs.size(), size_t(kMySongsKept));
  EXPECT_EQ(songs.front().date, "2027-01-02");
  EXPECT_EQ(songs.back().date, "2027-01-06");
}

TEST(MySongsFileText, ReadsBackWhatItWrote) {
  MySongs songs;
  // The notes sit at the edges of what is allowed: the first and the last millisecond, 0 and
  // 60000, and B4, just below the C5 refused further down. Flats and sharps must return as
  // spelled.
  keepSong(songs,
           song("2027-01-03", {{0, "C3", "gato"}, {250, "Db2", "piano"}, {60000, "B4", "gato"}}));
  keepSong(songs, song("2027-01-04", {{0, "A#3", "piano"}}));
  const DecodedSongs back = decodeMySongs(encodeMySongs(songs));
  ASSERT_EQ(back.status, DecodedSongs::Status::ok) << back.error;
  EXPECT_EQ(back.songs, songs);
  // An empty list is a valid file, not a damaged one.
  EXPECT_EQ(decodeMySongs(encodeMySongs({})).status, DecodedSongs::Status::ok);
}

// Wraps the text in an otherwise valid version 1 file with one song, without checking it, so a
// case can plant a single fault in the notes or the date.
std::string withNotes(const std::string& notes, const std::string& date = "2027-01-03") {
  return R"({"version":1,"songs":[{"date":")" + date + R"(","notes":[)" + notes + "]}]}";
}

TEST(MySongsFileText, RefusesDamagedText) {
  std::string manyNotes;
  // Counting up to and including the limit gives one note too many. The notes share time 0, which
  // is no step back, so the number alone is at fault.
  for (int i = 0; i <= kRecordingMaxNotes; ++i)
    manyNotes += (i ? "," : "") + std::string(R"([0,"C3","gato"])");
  // Each of the six songs is valid by itself; only their number is wrong.
  std::string sixSongs = R"({"version":1,"songs":[)";
  for (int i = 0; i < 6; ++i)
    sixSongs += std::string(i ? "," : "") + R"({"date":"2027-01-03","notes":[[0,"C3","gato"]]})";
  sixSongs += "]}";
  const std::string whole = withNotes(R"([0,"C3","gato"],[10,"E3","piano"])");
  // Each text must be refused whole, without keeping the songs or notes that precede the fault.
  // The deep nesting has to end in an ordinary error too, not in an exhausted stack.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not JSON", "meow"},
      {"truncated", whole.substr(0, whole.size() / 2)},
      {"an array", "[1,2]"},
      {"no version", R"({"songs":[]})"},
      {"version as text", R"({"version":"1","songs":[]})"},
      {"version zero", R"({"version":0,"songs":[]})"},
      {"no songs", R"({"version":1})"},
      {"songs not a list", R"({"version":1,"songs":{}})"},
      {"six songs", sixSongs},
      {"a song without notes", withNotes("")},
      {"201 notes", withNotes(manyNotes)},
      {"unknown name", withNotes(R"([0,"H3","gato"])")},
      {"name past the banks", withNotes(R"([0,"C5","gato"])")},
      {"unknown voice", withNotes(R"([0,"C3","dog"])")},
      {"time going back", withNotes(R"([10,"C3","gato"],[5,"D3","gato"])")},
      {"negative time", withNotes(R"([-1,"C3","gato"])")},
      {"time past the minute", withNotes(R"([60001,"C3","gato"])")},
      {"huge time", withNotes(R"([99999999999999,"C3","gato"])")},
      {"fractional time", withNotes(R"([1.5,"C3","gato"])")},
      {"note of two", withNotes(R"([0,"C3"])")},
      {"bad date", withNotes(R"([0,"C3","gato"])", "yesterday!")},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
  };
  for (const Case& c : cases) {
    const DecodedSongs read = decodeMySongs(c.text);
    EXPECT_EQ(read.status, DecodedSongs::Status::damaged) << c.what;
    EXPECT_TRUE(read.songs.empty()) << c.what;
    EXPECT_FALSE(read.error.empty()) << c.what;
  }
}

TEST(MySongsFileText, RefusesAHugeFileUnread) {
  std::string huge = withNotes(R"([0,"C3","gato"])");
  // The padding goes in before the closing brace, so the text stays well-formed JSON. It is as
  // long as the limit by itself, which puts the whole file over it.
  huge.insert(huge.size() - 1, R"(,"pad":")" + std::string(kMaxMySongsBytes, 'x') + "\"");
  EXPECT_EQ(decodeMySongs(huge).status, DecodedSongs::Status::damaged);
}

// The second text has no "songs" at all, so the version must be judged before the rest: checking
// the contents first would call it damaged. Its songs still come back empty.
TEST(MySongsFileText, ANewerVersionIsToldApartWhateverItHolds) {
  for (const char* text : {R"({"version":2,"songs":[]})", R"({"version":7,"tunes":"?"})"}) {
    const DecodedSongs read = decodeMySongs(text);
    EXPECT_EQ(read.status, DecodedSongs::Status::newer) << text;
    EXPECT_TRUE(read.songs.empty());
  }
}

}  // namespace
}  // namespace tobbelkin
