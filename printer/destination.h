#pragma once
// Where the listing goes, as the user names it in --printer or
// LUNTAR_PRINTER:
//   PATH        a device or a file: the ESC/P bytes, a file appended to
//   cups:       the default CUPS destination, as a PDF print job
//   cups:QUEUE  that CUPS queue
//   pdf:PATH    a PDF file, replaced
// A path that begins with one of these prefixes is written with ./ before it.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace luntar::printer {

inline constexpr std::string_view CupsPrefix = "cups:";
inline constexpr std::string_view PdfPrefix = "pdf:";

struct PortDestination {
  std::string path;
  friend bool operator==(const PortDestination&, const PortDestination&) = default;
};
struct CupsDestination {
  std::string queue;  // empty: the default destination
  friend bool operator==(const CupsDestination&, const CupsDestination&) = default;
};
struct PdfDestination {
  std::string path;
  friend bool operator==(const PdfDestination&, const PdfDestination&) = default;
};
using Destination = std::variant<PortDestination, CupsDestination, PdfDestination>;

// The destination named by `text`, or nullopt with `error` set when it names
// none (empty, or pdf: without a file).
std::optional<Destination> ParseDestination(std::string_view text, std::string& error);

// As the user would write it: the path, "cups:", "cups:QUEUE" or "pdf:PATH".
std::string DestinationText(const Destination& destination);

}  // namespace luntar::printer
