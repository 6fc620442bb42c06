#pragma once
// The texts of luntar-dates --help and --version.

#include <string>

namespace luntar::cli {

// Usage, options, formats, year forms, examples and where to report bugs.
std::string HelpText();

// The version line, the copyright and the licence.
std::string VersionText();

}  // namespace luntar::cli
