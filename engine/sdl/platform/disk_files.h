// The files service on the real file system: the resource folder (read only) and the
// documents folder (created on first use; a folder that cannot be written, or none at all,
// is logged once and every write then fails softly). Documents are read only when they are regular files
// of bounded size, and written as new files (O_EXCL | O_NOFOLLOW), never through a link.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/files.h"

namespace engine::sdl {

class DiskFiles : public Files {
 public:
  using LogLine = std::function<void(const std::string&)>;
  DiskFiles(std::string resourceDir, std::string documentsDir, LogLine log);

  std::optional<std::string> readResource(const std::string& path) override;
  bool resourceExists(const std::string& path) override;
  DocumentRead readDocument(const std::string& name, size_t maxBytes) override;
  FileResult writeDocument(const std::string& name, const std::string& bytes) override;
  FileResult renameDocument(const std::string& from, const std::string& to) override;
  FileResult renameDocumentNoReplace(const std::string& from, const std::string& to) override;
  FileResult removeDocument(const std::string& name) override;
  std::vector<std::string> listDocuments(const std::string& folder) override;
  FileResult makeFolder(const std::string& folder) override;
  std::string documentsDir() const override { return documentsDir_; }
  std::string documentsDirShown() const override;
  std::string resourceDir() const override { return resourceDir_; }

  // The full path of a document, or empty when the name would leave the folder.
  std::string documentPath(const std::string& name) const;

 private:
  bool ensureDocumentsDir();

  std::string resourceDir_;
  std::string documentsDir_;
  LogLine log_;
  bool documentsReady_ = false;
  bool documentsReported_ = false;
};

// `path` made absolute (against the working folder), with "~" for `home` when it lies in it.
std::string pathAsShown(const std::string& path, const std::string& home);

// The resource folder: PREFIX_RESOURCE_DIR in the environment (`envPrefix` the app's),
// else the first of `places` (relative to the binary's folder) that is a folder; empty
// when there is none.
std::string findResourceDir(const std::string& envPrefix, const std::vector<std::string>& places);

// The app's folder `name` in the per-user data folder (not created here):
// $XDG_DATA_HOME/<name> when that is an absolute path, else ~/.local/share/<name> when HOME
// is an existing folder; empty when neither, and the files service then keeps no documents.
std::string defaultDocumentsDir(const std::string& name);

std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace engine::sdl
