// The test file service: documents live in memory (with switches that make reads, writes
// or renames fail); resources are read from the real built resource folder, given by the
// environment variable TOBBELKIN_RESOURCE_DIR or else the build's default.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/files.h"

namespace engine::testing {

class MemoryFiles : public Files {
 public:
  MemoryFiles();
  explicit MemoryFiles(std::string resourceDir);

  std::optional<std::string> readResource(const std::string& path) override;
  bool resourceExists(const std::string& path) override;
  DocumentRead readDocument(const std::string& name, size_t maxBytes) override;
  FileResult writeDocument(const std::string& name, const std::string& bytes) override;
  FileResult renameDocument(const std::string& from, const std::string& to) override;
  FileResult renameDocumentNoReplace(const std::string& from, const std::string& to) override;
  FileResult removeDocument(const std::string& name) override;
  std::vector<std::string> listDocuments(const std::string& folder) override;
  FileResult makeFolder(const std::string& folder) override {
    folders_.insert(folder);
    return FileResult::success();
  }
  const std::set<std::string>& folders() const { return folders_; }
  std::string documentsDir() const override { return "/memory/documents"; }
  std::string documentsDirShown() const override { return documentsDirShown_; }
  void setDocumentsDirShown(std::string shown) { documentsDirShown_ = std::move(shown); }
  std::string resourceDir() const override { return resourceDir_; }

  void setFailWrites(bool fail) { failWrites_ = fail; }
  void setFailRenames(bool fail) { failRenames_ = fail; }
  // Documents that exist but cannot be read (as with a permission or a read error).
  void setFailReads(bool fail) { failReads_ = fail; }
  // Resources given in memory win over the folder (for tests of bad data).
  void setResource(const std::string& path, std::string bytes) {
    resources_[path] = std::move(bytes);
  }
  void setDocument(const std::string& name, std::string bytes) {
    documents_[name] = std::move(bytes);
  }
  const std::map<std::string, std::string>& documents() const { return documents_; }
  // Every name written, in order (successful writes only).
  const std::vector<std::string>& written() const { return written_; }

  // TOBBELKIN_RESOURCE_DIR, else TOBBELKIN_DEFAULT_RESOURCE_DIR of the build.
  static std::string defaultResourceDir();

 private:
  std::string resourceDir_;
  std::string documentsDirShown_ = "/memory/documents";
  std::map<std::string, std::string> resources_, documents_;
  std::vector<std::string> written_;
  std::set<std::string> folders_;  // made by makeFolder
  bool failWrites_ = false, failRenames_ = false, failReads_ = false;
};

}  // namespace engine::testing
