#pragma once
// Names value-parameterised tests after their cases' own `name` field.

#include <gtest/gtest.h>

#include <string>

namespace luntar::test_support {

struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
    return param.param.name;
  }
};

}  // namespace luntar::test_support
