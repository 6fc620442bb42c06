#pragma once
// Where a test keeps its files: a folder of its own under TMPDIR (else
// /tmp), made with a name no other test or run can have, and removed with
// everything in it when the test ends, so that a run leaves nothing behind.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace luntar::test_support {

// TMPDIR when it is set and not empty, else /tmp, as mktemp(1) has it.
inline std::string TemporaryRoot() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

class ScratchFolder {
 public:
  // `prefix` names the folder for whoever finds one left by a killed test;
  // a test's own name does not serve, as it may hold a '/'.
  explicit ScratchFolder(std::string_view prefix = "luntar-test") {
    std::string path = TemporaryRoot() + "/" + std::string(prefix) + "-XXXXXX";
    if (::mkdtemp(path.data()) == nullptr) {
      throw std::runtime_error("cannot make a scratch folder in " + TemporaryRoot());
    }
    path_ = path;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // A test may have taken the folder's permissions away to see a failure.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace luntar::test_support
