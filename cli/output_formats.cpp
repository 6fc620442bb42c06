/*
 * Looks up rows of the format table and joins their names for messages. Finding a row by its
 * enumerator is plain indexing, which works because the build fails if a row is out of place.
 */
#include "cli/output_formats.h"

#include <string>

namespace luntar::cli {

static_assert(
    [] {
      for (std::size_t index = 0; index < OutputFormats.size(); ++index) {
        if (static_cast<std::size_t>(OutputFormats[index].format) != index) return false;
      }
      return true;
    }(),
    "the table is indexed by OutputFormat");

const OutputFormatInfo& InfoOf(OutputFormat format) {
  return OutputFormats[static_cast<std::size_t>(format)];
}

const OutputFormatInfo* FindOutputFormat(std::string_view name) {
  for (const OutputFormatInfo& info : OutputFormats) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

std::string_view OutputFormatChoices() {
  // Built on the first call and kept, so the returned view stays valid.
  static const std::string choices = [] {
    std::string text;
    for (std::size_t index = 0; index < OutputFormats.size(); ++index) {
      // Of four rows, indexes 1 and 2 get a comma and index 3 gets " or ".
      if (index > 0) text += index + 1 == OutputFormats.size() ? " or " : ", ";
      text += OutputFormats[index].name;
    }
    return text;
  }();
  return choices;
}

}  // namespace luntar::cli
