// The iCalendar output: the content-line rules of RFC 5545 (escaping,
// folding, UTC date-times) and the calendar and events that luntar-dates
// writes with them.

#include "cli/ics_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/dates_output.h"
#include "cli/ics_lines.h"
#include "tests/support/case_name.h"

namespace luntar::cli {
namespace {

// One text and its expected escaped form; the name labels the case in the test's output.
struct EscapeCase {
  const char* name;
  std::string_view text;
  std::string_view escaped;
};

class IcsTextTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(IcsTextTest, EscapesAsTheRfcSays) {
  EXPECT_EQ(EscapedIcsText(GetParam().text), GetParam().escaped);
  // The quick check must agree with the escaping itself: true exactly when escaping would change
  // nothing, which includes the empty text.
  EXPECT_EQ(NeedsNoIcsEscape(GetParam().text), GetParam().text == GetParam().escaped);
}

// The literals go through C++ escaping first, so "a\\\\b" is an a, two backslashes and a b. A line
// break becomes the two characters backslash and n.
INSTANTIATE_TEST_SUITE_P(Texts, IcsTextTest,
                         testing::Values(EscapeCase{"Plain", "Holy Day", "Holy Day"},
                                         EscapeCase{"Comma", "April 19, 1989", "April 19\\, 1989"},
                                         EscapeCase{"Semicolon", "a;b", "a\\;b"},
                                         EscapeCase{"Backslash", "a\\b", "a\\\\b"},
                                         EscapeCase{"LineBreak", "one\ntwo", "one\\ntwo"},
                                         EscapeCase{"EveryOne", ",;\\\n", "\\,\\;\\\\\\n"},
                                         EscapeCase{"Empty", "", ""}),
                         test_support::CaseName{});

std::string Folded(std::string_view line) {
  TextBuffer out;
  AppendFoldedLine(out, line);
  // Copied into a string because the buffer that the view looks into ends with this function.
  return std::string(out.View());
}

// The limit of 75 leaves out the closing CRLF, so a line of exactly 75 octets is not folded.
TEST(IcsFolding, LeavesALineOf75OctetsWhole) {
  const std::string line(75, 'x');
  EXPECT_EQ(Folded(line), line + "\r\n");
}

// The blank that opens a continuation line counts towards its 75 octets, which leaves 74 for the
// text. The 150 octets here split into 75, 74 and 1.
TEST(IcsFolding, FoldsAfter75OctetsAndEvery74AfterTheBlank) {
  const std::string line = std::string(75, 'a') + std::string(74, 'b') + "c";
  EXPECT_EQ(Folded(line), std::string(75, 'a') + "\r\n " + std::string(74, 'b') + "\r\n c\r\n");
}

TEST(IcsFolding, NeverSplitsAUtf8Character) {
  // 74 octets, then a two-octet character that would straddle the fold.
  const std::string line = std::string(74, 'a') + "\xC3\xA9" + "z";
  // The first line stops at 74 octets, one short of the limit, because the next character needs
  // two and must move to the continuation whole.
  EXPECT_EQ(Folded(line), std::string(74, 'a') + "\r\n \xC3\xA9z\r\n");
}

TEST(IcsDateTime, WritesUtcSeconds) {
  // The epoch, an ordinary moment, the leap day of 2000, and the last second of 9999, whose count
  // of seconds does not fit in 32 bits.
  EXPECT_EQ(IcsUtcDateTime(0), "19700101T000000Z");
  EXPECT_EQ(IcsUtcDateTime(1'700'000'000), "20231114T221320Z");
  EXPECT_EQ(IcsUtcDateTime(951'782'400), "20000229T000000Z");
  EXPECT_EQ(IcsUtcDateTime(253'402'300'799), "99991231T235959Z");
}

// Splits at CRLF only and does not unfold, so a continuation comes back as a line of its own with
// its leading blank. Text left over after the last CRLF fails the check at the end.
std::vector<std::string> ContentLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos;
       end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "the text ends with CRLF";
  return lines;
}

// A fixed time in place of the clock, so that DTSTAMP can be compared: 1,700,000,000 is 14
// November 2023, 22:13:20 UTC.
const OutputSettings Stamp1700000000{1'700'000'000};

TEST(IcsOutput, OneCalendarWithTheFirstEventOfAd1989) {
  const std::vector<std::string> lines =
      ContentLines(DatesText({OutputFormat::Ics, 1989, 1989}, Stamp1700000000));
  const std::vector<std::string> expected = {
      "BEGIN:VCALENDAR",
      "VERSION:2.0",
      "PRODID:-//Luntar 1//luntar-dates 1.11//EN",
      "CALSCALE:GREGORIAN",
      "X-WR-CALNAME:Holy Days",
      "BEGIN:VEVENT",
      "UID:1989-passover@luntar-1",
      "DTSTAMP:20231114T221320Z",
      "DTSTART;VALUE=DATE:19890419",
      "DTEND;VALUE=DATE:19890420",
      "SUMMARY:Passover",
      R"(DESCRIPTION:Wednesday\, April 19\, 1989 (Gregorian calendar)\nObserved the )",
      " previous evening after sunset",
      "TRANSP:TRANSPARENT",
      "CATEGORIES:Holy Day",
      "END:VEVENT",
  };
  // Must stop the test when it fails, since the next line steps 16 lines past the beginning. Those
  // are five calendar lines and the eleven of Passover, whose description takes two: its first
  // part ends at exactly 75 octets, after "the ".
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 16), expected);
  EXPECT_EQ(lines.back(), "END:VCALENDAR");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "BEGIN:VEVENT"), 8);
}

TEST(IcsOutput, EveryHolyDayHasItsTitleAndAStableUid) {
  const std::string text = DatesText({OutputFormat::Ics, 2025, 2025}, Stamp1700000000);
  for (const char* line :
       {"UID:2025-first-day-of-unleavened-bread@luntar-1", "SUMMARY:Last Day of Unleavened Bread",
        "UID:2025-pentecost@luntar-1", "SUMMARY:Feast of Pentecost", "SUMMARY:Feast of Trumpets",
        "SUMMARY:Day of Atonement", "SUMMARY:Feast of Tabernacles",
        "UID:2025-last-great-day@luntar-1", "SUMMARY:Last Great Day"}) {
    // With a CRLF on both sides the text must be a whole content line, not a part of one.
    EXPECT_NE(text.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
  }
  // The footnote belongs to Passover alone.
  EXPECT_EQ(text.find("Observed"), text.rfind("Observed"));
}

// iCalendar dates are Gregorian: a Julian year's events stand on their
// proleptic Gregorian days, and say the Julian date that the program shows.
TEST(IcsOutput, JulianYearsGiveTheirGregorianDaysAndShowTheirJulianDates) {
  const std::string text = DatesText({OutputFormat::Ics, 1582, 1582}, Stamp1700000000);
  // One search string over neighbouring lines proves that they belong to the same event. 17
  // September Julian plus ten days gives the 27th in DTSTART.
  EXPECT_NE(text.find("\r\nDTSTART;VALUE=DATE:15820927\r\nDTEND;VALUE=DATE:15820928\r\n"
                      "SUMMARY:Feast of Trumpets\r\n"
                      "DESCRIPTION:Monday\\, September 17\\, 1582 (Julian calendar)\r\n"),
            std::string::npos);
}

TEST(IcsOutput, AnEventEndsOnTheNextDayAcrossTheEndOfAMonth) {
  // The Feast of Trumpets of AD 1989 falls on 30 September.
  const std::string text = DatesText({OutputFormat::Ics, 1989, 1989}, Stamp1700000000);
  // DTEND is the first day after the event, so a holy day on 30 September has to roll over to 1
  // October.
  EXPECT_NE(text.find("DTSTART;VALUE=DATE:19890930\r\nDTEND;VALUE=DATE:19891001\r\n"),
            std::string::npos);
}

TEST(IcsOutput, NoLineIsLongerThan75Octets) {
  const std::vector<std::string> lines =
      ContentLines(DatesText({OutputFormat::Ics, 1, 9999}, Stamp1700000000));
  // The calendar's six lines, ten for each event, and one more for each
  // Passover, whose description with the footnote is folded once.
  EXPECT_EQ(lines.size(), 6U + 9999U * (8U * 10U + 1U));
  for (const std::string& line : lines) {
    ASSERT_LE(line.size(), 75U) << line;
  }
}

}  // namespace
}  // namespace luntar::cli
