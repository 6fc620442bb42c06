#pragma once
// Table-driven tests name their cases by the cases' own `name` field, so that
// a test reads Suite/Test.TheCase rather than Suite/Test.3, and a failure
// shows that name rather than the bytes of the case:
//
//   INSTANTIATE_TEST_SUITE_P(Years, LeapTest, ::testing::ValuesIn(Cases),
//                            test_support::CaseName{});
//
// For the failure output bring PrintTo in with `using test_support::PrintTo;`
// in the namespace of the case types.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace luntar::test_support {

struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

template <typename Case>
  requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

}  // namespace luntar::test_support
