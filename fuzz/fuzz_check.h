#pragma once
// Invariant checks for the fuzz targets. A broken invariant aborts, which
// libFuzzer reports as a crash and saves the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace luntar::fuzz {

[[noreturn]] inline void InvariantBroken(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) {
    std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
  }
  std::abort();
}

inline void Check(bool holds, std::string_view what, std::string_view detail = {}) {
  if (!holds) InvariantBroken(what, detail);
}

}  // namespace luntar::fuzz
