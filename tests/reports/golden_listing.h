#pragma once
// The golden listings (golden/README.md): the bytes each file stands for.

#include <string>
#include <string_view>

namespace luntar::test_support {

// The printer bytes of golden/NAME, read from the file's notation.
std::string GoldenBytes(std::string_view name);

}  // namespace luntar::test_support
