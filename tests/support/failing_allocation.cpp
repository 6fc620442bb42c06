// Preloaded into a program under test (LD_PRELOAD) to make it run out of
// memory where the test says, the same way every time: with
// FAILING_ALLOCATION_FROM_BYTES=N in the environment, every request of N
// bytes or more to malloc and its kin fails as it does once memory is used
// up (operator new then throws std::bad_alloc). With
// FAILING_ALLOCATION_WHILE=PATH too, requests fail only while the file PATH
// exists, so that a test can let a program start and then take its memory
// away at a moment of its choosing. Smaller requests, and every request
// while FAILING_ALLOCATION_FROM_BYTES is unset, are served by the C
// library's own allocator. malloc, not operator new, is what is replaced:
// luntar-dates carries its own copy of the C++ library, whose operator new
// calls malloc.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}

namespace {

std::size_t FailingFrom() {
  static const std::size_t from = [] {
    const char* setting = std::getenv("FAILING_ALLOCATION_FROM_BYTES");
    if (setting == nullptr || *setting == '\0') return static_cast<std::size_t>(-1);
    std::size_t value = 0;
    for (const char* digit = setting; *digit != '\0'; ++digit) {
      if (*digit < '0' || *digit > '9') std::abort();  // a test that cannot say what it means
      value = value * 10 + static_cast<std::size_t>(*digit - '0');
    }
    return value;
  }();
  return from;
}

bool Refused(std::size_t size) {
  if (size < FailingFrom()) return false;
  static const char* const whileExists = std::getenv("FAILING_ALLOCATION_WHILE");
  struct stat status {};
  if (whileExists != nullptr && ::stat(whileExists, &status) != 0) return false;
  errno = ENOMEM;
  return true;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return Refused(size) ? nullptr : __libc_malloc(size); }

void* calloc(std::size_t count, std::size_t size) {
  if (size != 0 && count > static_cast<std::size_t>(-1) / size) return __libc_calloc(count, size);
  return Refused(count * size) ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) {
  return Refused(size) ? nullptr : __libc_realloc(memory, size);
}

void free(void* memory) { __libc_free(memory); }

void* memalign(std::size_t alignment, std::size_t size) {
  return Refused(size) ? nullptr : __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
  if (Refused(size)) return ENOMEM;
  void* aligned = __libc_memalign(alignment, size);
  if (aligned == nullptr) return ENOMEM;
  *memory = aligned;
  return 0;
}

}  // extern "C"
