// Stand-in for libFuzzer's main where the compiler has none: runs the target
// once on every file named on the command line, and on every file inside a
// named folder, so a corpus can be replayed under any sanitizer build.
// Arguments that start with '-' are libFuzzer options and are skipped, so
// both kinds of binary take the same command line.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void RunOne(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
  std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  LLVMFuzzerTestOneInput(data.data(), data.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = 0;
  for (int index = 1; index < argc; ++index) {
    if (argv[index][0] == '-') continue;
    const std::filesystem::path path(argv[index]);
    if (!std::filesystem::exists(path)) {
      std::fprintf(stderr, "no such input: %s\n", argv[index]);
      return 1;
    }
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) {
          RunOne(entry.path());
          ++count;
        }
      }
    } else {
      RunOne(path);
      ++count;
    }
  }
  std::printf("replayed %zu inputs\n", count);
  // Nothing replayed is a corpus gone missing, not a pass.
  return count > 0 ? 0 : 1;
}
