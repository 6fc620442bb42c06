/*
 * Builds a PDF in a memory buffer and passes it on to the sink at each Flush. A caller reserves
 * object numbers, writes the objects in whatever order suits it, and ends with Finish. Begin
 * records where each object starts, counted from the first byte of the file, and Finish turns
 * those records into the cross-reference table. Streams share one compressor, and fall back to
 * their plain bytes when it fails.
 */
#include "printer/pdf/pdf_writer.h"

// zlib then declares the input it only reads as const.
#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <charconv>
#include <cmath>

namespace luntar::printer {

namespace {

// The second line's bytes above 127 tell a transfer program that the file is binary.
constexpr std::string_view Header = "%PDF-1.5\n%\xe2\xe3\xcf\xd3\n";
// Below this a stream is left as it is: compression would save nothing.
constexpr std::size_t SmallestCompressed = 64;
// zlib's fastest level keeps long listings quick; text compresses well at it.
constexpr int CompressionLevel = 1;
constexpr int XrefOffsetWidth = 10;

}  // namespace

namespace pdf_syntax {

void AppendInteger(std::string& out, long long value) {
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

void AppendNumber(std::string& out, double value) {
  constexpr double Thousandths = 1000.0;
  // Rounding to whole thousandths first lets the rest work on integers: 0.05 becomes 50, written
  // as "0", then ".", "0" and "5". The sign is written separately because -500 / 1000 is 0 and
  // would lose it; a value that rounds to 0 gets no sign.
  const long long scaled = std::llround(value * Thousandths);
  if (scaled < 0) out.push_back('-');
  const long long magnitude = scaled < 0 ? -scaled : scaled;
  AppendInteger(out, magnitude / 1000);
  long long fraction = magnitude % 1000;
  if (fraction == 0) return;
  out.push_back('.');
  for (long long place = 100; fraction != 0; place /= 10) {
    out.push_back(static_cast<char>('0' + fraction / place));
    fraction %= place;
  }
}

void AppendString(std::string& out, std::string_view text) {
  out.push_back('(');
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte >= ' ' && byte < 0x7f) {
      out.push_back(c);
    } else {
      out.push_back('\\');
      // Always three octal digits, so that a digit following in the text is not read as part of
      // the escape: byte 233 becomes \351.
      out.push_back(static_cast<char>('0' + ((byte >> 6) & 7)));
      out.push_back(static_cast<char>('0' + ((byte >> 3) & 7)));
      out.push_back(static_cast<char>('0' + (byte & 7)));
    }
  }
  out.push_back(')');
}

}  // namespace pdf_syntax

// One deflate stream, reset for each PDF stream, so that its tables are
// allocated once for the whole document.
struct PdfWriter::Compressor {
  z_stream stream{};
  bool ready = false;
  std::string output;

  Compressor() { ready = deflateInit(&stream, CompressionLevel) == Z_OK; }
  ~Compressor() {
    if (ready) deflateEnd(&stream);
  }
  // zlib's internal state points back at this very z_stream, so a copy would not work and would be
  // ended twice.
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  // The data deflated, or false when zlib could not.
  bool Compress(std::string_view data) {
    if (!ready || deflateReset(&stream) != Z_OK) return false;
    // deflateBound gives the worst case, so the single deflate call below has room to finish; the
    // output is then cut to its real length.
    output.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = reinterpret_cast<const Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) return false;
    output.resize(stream.total_out);
    return true;
  }
};

PdfWriter::PdfWriter(PdfSink sink)
    : sink_(std::move(sink)), compressor_(std::make_unique<Compressor>()) {
  buffer_.append(Header);
}

PdfWriter::~PdfWriter() = default;

int PdfWriter::Reserve() {
  offsets_.push_back(0);
  // Numbers start at 1, since object 0 is the table's free entry.
  return static_cast<int>(offsets_.size());
}

void PdfWriter::Begin(int number) {
  // Bytes already handed over plus those still waiting: the first object written starts at 15,
  // right after the header. A number that Reserve never gave makes at() throw.
  offsets_.at(static_cast<std::size_t>(number) - 1) = written_ + buffer_.size();
  pdf_syntax::AppendInteger(buffer_, number);
  buffer_.append(" 0 obj\n");
}

void PdfWriter::WriteObject(int number, std::string_view body) {
  Begin(number);
  buffer_.append(body);
  buffer_.append("\nendobj\n");
}

void PdfWriter::WriteStream(int number, std::string_view entries, std::string_view data) {
  // Compressed before the object begins, because its length is written ahead of its data.
  const bool compressed = data.size() >= SmallestCompressed && compressor_->Compress(data);
  const std::string_view bytes = compressed ? std::string_view(compressor_->output) : data;
  Begin(number);
  buffer_.append("<<");
  buffer_.append(entries);
  buffer_.append(" /Length ");
  pdf_syntax::AppendInteger(buffer_, static_cast<long long>(bytes.size()));
  if (compressed) buffer_.append(" /Filter /FlateDecode");
  buffer_.append(">>\nstream\n");
  buffer_.append(bytes);
  buffer_.append("\nendstream\nendobj\n");
}

void PdfWriter::Flush() {
  if (!failed_ && !buffer_.empty()) {
    // After a failure the sink is not called again. The count grows by just what the buffer loses,
    // so a Flush never shifts later offsets.
    failed_ = !sink_(buffer_);
    written_ += buffer_.size();
    buffer_.clear();
  }
  if (failed_) throw PdfFailure("the PDF could not be written");
}

void PdfWriter::Finish(int catalog, int info) {
  // Taken before the table is appended, as startxref must point at the word xref itself.
  const std::uint64_t xref = written_ + buffer_.size();
  buffer_.append("xref\n0 ");
  pdf_syntax::AppendInteger(buffer_, static_cast<long long>(offsets_.size()) + 1);
  // Each entry is exactly 20 bytes, its line end included.
  buffer_.append("\n0000000000 65535 f \n");
  for (const std::uint64_t offset : offsets_) {
    std::string digits;
    pdf_syntax::AppendInteger(digits, static_cast<long long>(offset));
    // Padded with zeros to the fixed width: 15 becomes 0000000015.
    buffer_.append(static_cast<std::size_t>(XrefOffsetWidth) - digits.size(), '0');
    buffer_.append(digits);
    buffer_.append(" 00000 n \n");
  }
  buffer_.append("trailer\n<</Size ");
  pdf_syntax::AppendInteger(buffer_, static_cast<long long>(offsets_.size()) + 1);
  buffer_.append(" /Root ");
  pdf_syntax::AppendInteger(buffer_, catalog);
  buffer_.append(" 0 R /Info ");
  pdf_syntax::AppendInteger(buffer_, info);
  buffer_.append(" 0 R>>\nstartxref\n");
  pdf_syntax::AppendInteger(buffer_, static_cast<long long>(xref));
  buffer_.append("\n%%EOF\n");
  Flush();
}

}  // namespace luntar::printer
