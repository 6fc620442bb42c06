#pragma once
// While a LeakCheckPause lives, what this thread allocates is not reported
// as lost by the sanitizer build's leak check. For calls into a library that
// keeps memory of its own for good; elsewhere it does nothing.

#if defined(__SANITIZE_ADDRESS__)
#define LUNTAR_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUNTAR_LEAK_CHECK 1
#endif
#endif

#if defined(LUNTAR_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace luntar::sanitizer {

class LeakCheckPause {
 public:
#if defined(LUNTAR_LEAK_CHECK)
  LeakCheckPause() { __lsan_disable(); }
  ~LeakCheckPause() { __lsan_enable(); }
#else
  LeakCheckPause() = default;
#endif
  LeakCheckPause(const LeakCheckPause&) = delete;
  LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace luntar::sanitizer
