# Compiler settings shared by every target of the project, applied through
# the interface library luntar_options so that third-party code is untouched.
add_library(luntar_options INTERFACE)
target_include_directories(luntar_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(luntar_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference
  -Wimplicit-fallthrough)
if(LUNTAR_WARNINGS_AS_ERRORS)
  target_compile_options(luntar_options INTERFACE -Werror)
endif()
if(LUNTAR_SANITIZE)
  target_compile_options(luntar_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(luntar_options INTERFACE -fsanitize=address,undefined)
endif()

# The hardening of Debian's packages, the flags that
# DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags gives: stack
# protector, fortified library calls, format checks, read-only relocations
# bound at start-up, and a position-independent executable. For optimised
# builds only: fortification needs the optimiser, and the sanitizers
# replace the functions it would check.
option(LUNTAR_HARDENING "Build with Debian's hardening flags (release and package presets)" OFF)
if(LUNTAR_HARDENING)
  # Position-independent code makes the static libraries -fPIC, as if they
  # were shared ones whose functions another library could replace: the
  # compiler would then no longer inline them or call them directly, which
  # cost the calendar a sixth of its speed. Nothing of ours is a shared
  # library, so nothing can replace them.
  target_compile_options(luntar_options INTERFACE
    -fstack-protector-strong -Wformat -Werror=format-security -fno-semantic-interposition)
  target_compile_definitions(luntar_options INTERFACE _FORTIFY_SOURCE=2)
  target_link_options(luntar_options INTERFACE LINKER:-z,relro LINKER:-z,now)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
