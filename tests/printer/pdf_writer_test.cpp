// The PDF writer's syntax: numbers and strings as PDF writes them, a
// cross-reference table whose every offset is where its object begins (a
// reader rebuilds a broken one quietly, so poppler alone would not tell),
// compressed streams that inflate to what was written, and a sink that
// fails.

#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "printer/pdf/pdf_writer.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

namespace syntax = printer::pdf_syntax;

struct NumberCase {
  const char* name;
  double value;
  const char* text;
};

class PdfNumberTest : public ::testing::TestWithParam<NumberCase> {};

// AppendNumber adds to the string, so out starts empty. The cases cover rounding that carries into
// the whole part (0.9996 gives "1") and a small negative that must come out as "0", not "-0".
TEST_P(PdfNumberTest, HasAtMostThreeDecimalsAndNoTrailingZeros) {
  std::string out;
  syntax::AppendNumber(out, GetParam().value);
  EXPECT_EQ(out, GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Numbers, PdfNumberTest,
    ::testing::Values(NumberCase{"Zero", 0, "0"},
                      NumberCase{"Whole", 612, "612"},
                      NumberCase{"Fraction", 1.05, "1.05"},
                      NumberCase{"RoundedToThousandths", 595.2756, "595.276"},
                      NumberCase{"RoundsUpToAWhole", 0.9996, "1"},
                      NumberCase{"Negative", -12.3456, "-12.346"},
                      NumberCase{"NegativeBelowOne", -0.5, "-0.5"},
                      NumberCase{"TooSmallToShow", -0.0004, "0"},
                      NumberCase{"LeadingZerosOfTheFraction", 3.007, "3.007"}),
    CaseName{});
// clang-format on

TEST(PdfString, EscapesWhatWouldEndItAndEveryByteOutsidePrintableAscii) {
  std::string out;
  syntax::AppendString(out, "a(b)c\\ d");
  EXPECT_EQ(out, "(a\\(b\\)c\\\\ d)");
  out.clear();
  // The length is given because the text ends in a zero byte, at which a plain C string would stop
  // after three.
  syntax::AppendString(out, std::string_view("\x1b\xe9\n\0", 4));
  // Octal with all three digits, so that a digit following in the text could not be read as part
  // of the escape.
  EXPECT_EQ(out, "(\\033\\351\\012\\000)");
}

// The value after `key` in `text`, from `at` on.
long long NumberAfter(const std::string& text, const std::string& key, std::size_t at = 0) {
  const auto found = text.find(key, at);
  // -1 stands for a missing key, which the callers' checks for a positive or exact number then
  // catch.
  if (found == std::string::npos) return -1;
  return std::strtoll(text.c_str() + found + key.size(), nullptr, 10);
}

TEST(PdfWriter, EveryCrossReferenceEntryIsWhereItsObjectBegins) {
  std::string pdf;
  {
    // The sink returns true to say it took the bytes; pdf is declared outside the block so that it
    // outlives the writer.
    printer::PdfWriter writer([&pdf](std::string_view bytes) {
      pdf += bytes;
      return true;
    });
    const int catalog = writer.Reserve();
    const int info = writer.Reserve();
    const int stream = writer.Reserve();
    const int late = writer.Reserve();  // reserved early, written last
    writer.WriteObject(catalog, "<</Type /Catalog>>");
    // Flushing midway means later offsets must count the bytes already handed to the sink, not
    // just those still in a buffer.
    writer.Flush();
    writer.WriteObject(info, "<</Title (x)>>");
    writer.WriteStream(stream, " /Length1 3", std::string(500, 'x'));
    writer.WriteObject(late, "(late)");
    writer.Finish(catalog, info);
  }
  ASSERT_TRUE(pdf.starts_with("%PDF-1.5\n"));
  ASSERT_TRUE(pdf.ends_with("%%EOF\n"));
  const long long xref = NumberAfter(pdf, "startxref\n", pdf.rfind("startxref"));
  // Checked before the casts below, where -1 would become a huge position.
  ASSERT_GT(xref, 0);
  ASSERT_EQ(pdf.compare(static_cast<std::size_t>(xref), 5, "xref\n"), 0);
  const std::string table = pdf.substr(static_cast<std::size_t>(xref));
  // Five entries: the four objects and object 0, the head of the free list.
  EXPECT_TRUE(table.starts_with("xref\n0 5\n0000000000 65535 f \n"));
  // The two finds step over "xref\n" and "0 5\n", 9 bytes, so the entry of object 1 starts at 9 +
  // 20 = 29.
  for (int object = 1; object <= 4; ++object) {
    // Each entry is 20 bytes, after the 20 of object 0.
    const std::size_t entry =
        table.find('\n', table.find('\n') + 1) + 1 + 20 * static_cast<std::size_t>(object);
    const std::string line = table.substr(entry, 20);
    ASSERT_TRUE(line.ends_with(" 00000 n \n")) << line;
    // The first ten digits are the byte offset, padded with zeros.
    const auto offset = static_cast<std::size_t>(std::stoll(line.substr(0, 10)));
    // The 6 is the length of " 0 obj", so "1 0 obj" compares 7 bytes.
    EXPECT_EQ(
        pdf.compare(offset, std::to_string(object).size() + 6, std::to_string(object) + " 0 obj"),
        0)
        << "object " << object << " at " << offset;
  }
  EXPECT_EQ(NumberAfter(pdf, "/Size "), 5);
  EXPECT_EQ(NumberAfter(pdf, "/Root "), 1);
}

TEST(PdfWriter, AStreamInflatesToWhatWasWrittenAndAShortOneStaysAsItIs) {
  std::string pdf;
  const std::string content = "BT /F0 1 Tf (Holy Days for 1989  AD) Tj ET\n";
  std::string data;
  // Fifty equal lines compress well, which the limit of a quarter below depends on.
  for (int line = 0; line < 50; ++line) data += content;
  {
    printer::PdfWriter writer([&pdf](std::string_view bytes) {
      pdf += bytes;
      return true;
    });
    const int stream = writer.Reserve();
    const int small = writer.Reserve();
    writer.WriteStream(stream, "", data);
    writer.WriteStream(small, "", "short");
    // The streams' syntax is all that is tested, so the same object number serves as both catalog
    // and info.
    writer.Finish(stream, stream);
  }
  // The long stream is written first, so the first "stream" and the first "/Length " in the file
  // are both its own; 7 is the length of the keyword with its newline.
  const std::size_t begin = pdf.find("stream\n") + 7;
  const long long length = NumberAfter(pdf, "/Length ");
  ASSERT_GT(length, 0);
  EXPECT_LT(length, static_cast<long long>(data.size()) / 4) << "compressed";
  // The stated length must lead exactly to the end of the data, or a reader would cut the stream
  // wrongly.
  ASSERT_EQ(pdf.compare(begin + static_cast<std::size_t>(length), 10, "\nendstream"), 0);
  EXPECT_NE(pdf.find("/Filter /FlateDecode"), std::string::npos);
  // Room for twice the data, so that too long a result shows up as a difference and not just as a
  // full buffer.
  std::string inflated(data.size() * 2, '\0');
  // Goes in as the room available and comes back as the number of bytes inflated.
  auto size = static_cast<uLongf>(inflated.size());
  ASSERT_EQ(
      uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                 reinterpret_cast<const Bytef*>(pdf.data() + begin), static_cast<uLong>(length)),
      Z_OK);
  inflated.resize(size);
  EXPECT_EQ(inflated, data);
  // Five bytes stored as they are, with no filter named in the dictionary.
  EXPECT_NE(pdf.find("<< /Length 5>>\nstream\nshort\nendstream"), std::string::npos);
}

TEST(PdfWriter, ASinkThatFailsFailsEveryWriteFromThenOn) {
  int calls = 0;
  // Refuses the bytes from the first call on and counts how often it is asked.
  printer::PdfWriter writer([&calls](std::string_view) {
    ++calls;
    return false;
  });
  const int object = writer.Reserve();
  // Outside any EXPECT_THROW: writing so small an object must not throw, and the failure is first
  // seen at the flush.
  writer.WriteObject(object, "null");
  EXPECT_THROW(writer.Flush(), printer::PdfFailure);
  // Writing after the failure is still accepted quietly; the flush must throw again, although the
  // sink is not asked a second time.
  writer.WriteObject(object, "null");
  EXPECT_THROW(writer.Flush(), printer::PdfFailure);
  EXPECT_THROW(writer.Finish(object, object), printer::PdfFailure);
  EXPECT_EQ(calls, 1) << "nothing more handed to a sink that failed";
}

}  // namespace
}  // namespace luntar::test_support
