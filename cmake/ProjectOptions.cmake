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
