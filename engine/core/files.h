// The file service: read-only resources (the built asset folder) and the app's documents
// folder (whole files, flushed to the disk). Names of documents are plain file names.
#pragma once

#include <optional>
#include <string>

namespace engine {

class Files {
 public:
  virtual ~Files() = default;
  virtual std::optional<std::string> readResource(const std::string& path) = 0;
  virtual bool resourceExists(const std::string& path) = 0;
  virtual std::optional<std::string> readDocument(const std::string& name) = 0;
  // Writes the whole file and has it on the disk before it returns true. Replacing a file
  // safely is the caller's: write a temporary document, then rename it over the old one.
  virtual bool writeDocument(const std::string& name, const std::string& bytes) = 0;
  virtual bool renameDocument(const std::string& from, const std::string& to) = 0;
  virtual bool removeDocument(const std::string& name) = 0;
  virtual bool documentExists(const std::string& name) { return readDocument(name).has_value(); }
  virtual std::string documentsDir() const = 0;
  virtual std::string resourceDir() const = 0;
};

}  // namespace engine
