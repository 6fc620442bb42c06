# The version of Luntar 1 reaches every place that shows it from the project
# version of CMakeLists.txt (and the release date beside it):
#   - luntar/version.h, generated into the build folder, for --version of both
#     programs and the About page (target luntar_version);
#   - the manual pages, whose .TH lines are filled in here (man/*.1 are
#     templates with @PROJECT_VERSION@ and @LUNTAR_RELEASE_DATE@).

set(LUNTAR_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in
               ${LUNTAR_GENERATED_DIR}/luntar/version.h @ONLY)
add_library(luntar_version INTERFACE)
target_include_directories(luntar_version INTERFACE ${LUNTAR_GENERATED_DIR})

set(LUNTAR_MAN_PAGES luntar.1 luntar-dates.1)
foreach(page IN LISTS LUNTAR_MAN_PAGES)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page} ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
endforeach()
