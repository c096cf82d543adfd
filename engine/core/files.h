// The file service: read-only resources (the built asset folder) and the app's documents
// folder (whole files, flushed to the disk). Names of documents are plain file names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What reading a document gave. "absent" (there is no such file) is told apart from
// "unreadable" (something is there but could not be read: permissions, a read error, a
// file too large, a folder, a device or a pipe), since only an absent file may be
// created afresh.
struct DocumentRead {
  enum class Status { ok, absent, unreadable };
  Status status = Status::absent;
  std::string bytes;   // the whole content, when ok
  std::string reason;  // the system's reason, when not ok
};

// The outcome of a write, a rename or a removal; false with the system's reason.
struct FileResult {
  bool ok = false;
  std::string reason;
  explicit operator bool() const { return ok; }
  static FileResult success() { return {true, {}}; }
  static FileResult failure(std::string why) { return {false, std::move(why)}; }
};

class Files {
 public:
  virtual ~Files() = default;
  virtual std::optional<std::string> readResource(const std::string& path) = 0;
  virtual bool resourceExists(const std::string& path) = 0;
  // Reads a regular file of at most `maxBytes` (anything larger is unreadable); never
  // blocks on a pipe or a device.
  virtual DocumentRead readDocument(const std::string& name, size_t maxBytes) = 0;
  // Writes a new file of that name (one already there is removed first, never written
  // through, so a link cannot lead the bytes elsewhere) and has it on the disk before it
  // returns success. Replacing a file safely is the caller's: write a temporary
  // document, then rename it over the old one.
  virtual FileResult writeDocument(const std::string& name, const std::string& bytes) = 0;
  virtual FileResult renameDocument(const std::string& from, const std::string& to) = 0;
  // As renameDocument, but never replaces anything: fails when `to` is taken.
  virtual FileResult renameDocumentNoReplace(const std::string& from, const std::string& to) = 0;
  virtual FileResult removeDocument(const std::string& name) = 0;
  // The names of the regular files in a folder of the documents folder, in name order
  // (none when there is no such folder).
  virtual std::vector<std::string> listDocuments(const std::string& folder) = 0;
  // Makes a folder of the documents folder (success when it is there already).
  virtual FileResult makeFolder(const std::string& folder) = 0;
  virtual std::string documentsDir() const = 0;
  // The documents folder as a grown-up would look for it: absolute, "~" for the home folder.
  virtual std::string documentsDirShown() const { return documentsDir(); }
  virtual std::string resourceDir() const = 0;
};

}  // namespace engine
