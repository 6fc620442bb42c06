#pragma once
// Sets an environment variable for one test, or takes it away, and puts it
// back as it was when the test ends.

#include <cstdlib>
#include <optional>
#include <string>

namespace luntar::test_support {

class ScopedVariable {
 public:
  // `value` nullptr: the variable is unset for the test.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

}  // namespace luntar::test_support
