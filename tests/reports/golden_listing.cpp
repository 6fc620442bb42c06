/*
 * Turns a golden listing back into printer bytes: plain characters pass through, line breaks are
 * dropped, and a token in angle brackets becomes an escape sequence, CR, LF or the byte of that
 * decimal number.
 */
#include "tests/reports/golden_listing.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace luntar::test_support {

std::string GoldenBytes(std::string_view name) {
  const std::string path = std::string(LUNTAR_GOLDEN_DIR) + "/" + std::string(name);
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream content;
  content << file.rdbuf();
  const std::string text = content.str();
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n') continue;  // the file's own line breaks carry no bytes
    if (text[at] != '<') {
      bytes.push_back(text[at]);
      continue;
    }
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) throw std::runtime_error(path + ": a '<' without its '>'");
    const std::string token = text.substr(at + 1, end - at - 1);
    // Leaves the index on the '>', which the loop's own step then passes.
    at = end;
    if (token == "ESC @") {
      bytes.append("\x1b@");
    } else if (token.starts_with("ESC ! ")) {
      // The number after the six characters "ESC ! " is decimal: "<ESC ! 93>" gives 1B 21 5D.
      bytes.append("\x1b!").push_back(static_cast<char>(std::stoi(token.substr(6))));
    } else if (token == "CR") {
      bytes.push_back('\r');
    } else if (token == "LF") {
      bytes.push_back('\n');
    } else {
      bytes.push_back(static_cast<char>(std::stoi(token)));
    }
  }
  return bytes;
}

}  // namespace luntar::test_support
