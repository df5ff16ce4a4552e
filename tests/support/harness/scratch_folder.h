// A folder of its own under /tmp for one test's files, made by the
// constructor and removed, with everything in it, by the destructor. Path()
// is empty when it could not be made.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScratchFolder {
 public:
  // `prefix` names the folder: /tmp/<prefix>.XXXXXX.
  explicit ScratchFolder(const std::string& prefix) {
    std::string name = "/tmp/" + prefix + ".XXXXXX";
    if (mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
