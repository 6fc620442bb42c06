#pragma once
// The objects of a PDF file, written to a sink one after another as they
// are made, and the cross-reference table and trailer that end the file.
// Streams are compressed (Flate) when they are worth it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace luntar::printer {

// Takes the PDF's bytes in the order they are written; false when it could
// not, which makes the document fail. It must not throw.
using PdfSink = std::function<bool(std::string_view bytes)>;

struct PdfFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Appends numbers and strings as PDF syntax writes them.
namespace pdf_syntax {
// At most three decimals, without trailing zeros: "12", "-0.5", "595.276".
void AppendNumber(std::string& out, double value);
void AppendInteger(std::string& out, long long value);
// A literal string in parentheses; bytes outside printable ASCII as octal escapes.
void AppendString(std::string& out, std::string_view text);
}  // namespace pdf_syntax

class PdfWriter {
 public:
  explicit PdfWriter(PdfSink sink);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // A number for an object that is written later, so that others can refer to it.
  int Reserve();
  // "N 0 obj", the body, "endobj"; the number is one that Reserve gave.
  void WriteObject(int number, std::string_view body);
  // A stream object: `entries` are its dictionary's own, without /Length
  // and /Filter, which it adds.
  void WriteStream(int number, std::string_view entries, std::string_view data);
  // Hands what is written so far to the sink. Throws PdfFailure when the
  // sink fails (then and at every later call).
  void Flush();
  // The cross-reference table and the trailer, then Flush. Every reserved
  // object must have been written.
  void Finish(int catalog, int info);

 private:
  void Begin(int number);
  PdfSink sink_;
  bool failed_ = false;
  std::uint64_t written_ = 0;  // bytes handed to the sink
  std::string buffer_;
  std::vector<std::uint64_t> offsets_;  // of object N at N - 1; 0 until written
  struct Compressor;
  std::unique_ptr<Compressor> compressor_;
};

}  // namespace luntar::printer
