// Preloaded into a program under test (LD_PRELOAD) to make it run out of
// memory where the test says, the same way every time: with
// FAILING_ALLOCATION_FROM_BYTES=N in the environment, every request of N
// bytes or more fails as it does once memory is used up, and operator new
// throws std::bad_alloc. With FAILING_ALLOCATION_WHILE=PATH too, requests
// fail only while the file PATH exists, so that a test can let a program
// start and then take its memory away at a moment of its choosing. Smaller
// requests, and every request while FAILING_ALLOCATION_FROM_BYTES is unset,
// are served as usual.
//
// What is replaced is malloc and its kin: luntar-dates carries its own copy
// of the C++ library, whose operator new calls malloc. In a sanitizer build
// the sanitizer's allocator serves malloc, and its run-time must come first
// (ASAN_OPTIONS=verify_asan_link_order=0 lets this library come before it),
// so operator new is replaced instead, and calls the sanitizer's malloc;
// there the programs use the shared C++ library.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}
#endif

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

#if defined(__SANITIZE_ADDRESS__)

namespace {

void* Allocate(std::size_t size, std::size_t alignment) {
  if (Refused(size)) return nullptr;
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  void* memory = nullptr;
  return posix_memalign(&memory, alignment, size) == 0 ? memory : nullptr;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* memory = Allocate(size, alignment);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

constexpr std::size_t Plain = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size, Plain); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, Plain); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, Plain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, Plain);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(memory);
}

#else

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

#endif
