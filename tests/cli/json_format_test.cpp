// The JSON output: one array of years, each with its signed year, its era
// and its eight Holy Days under the CSV's names.

#include "cli/json_format.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/dates_output.h"

namespace luntar::cli {
namespace {

TEST(JsonOutput, OneYearIsAnArrayOfOneObject) {
  const std::string expected =
      "[\n"
      "  {\"year\": 2025, \"era\": \"AD\", \"holy_days\": [\n"
      "    {\"holy_day\": \"Passover\", \"weekday\": \"Sabbath\", \"month\": \"April\", \"day\": "
      "12, "
      "\"calendar\": \"Gregorian\", \"date\": \"2025-04-12\", \"gregorian_date\": \"2025-04-12\", "
      "\"hebrew_date\": \"14 Nisan 5785\"},\n";
  const std::string text = DatesText({OutputFormat::Json, 2025, 2025});
  EXPECT_TRUE(text.starts_with(expected)) << text;
  EXPECT_TRUE(text.ends_with(
      "    {\"holy_day\": \"Last Great Day\", \"weekday\": \"Tuesday\", \"month\": \"October\", "
      "\"day\": 14, \"calendar\": \"Gregorian\", \"date\": \"2025-10-14\", "
      "\"gregorian_date\": \"2025-10-14\", \"hebrew_date\": \"22 Tishri 5786\"}\n"
      "  ]}\n"
      "]\n"))
      << text;
}

// BC years are negative, as the program numbers them; their dates are in
// astronomical numbering, as ISO 8601 writes them.
TEST(JsonOutput, YearsAcrossTheErasAreSignedAndCommaSeparated) {
  const std::string text = DatesText({OutputFormat::Json, -1, 1});
  EXPECT_NE(text.find("[\n  {\"year\": -1, \"era\": \"BC\", \"holy_days\": [\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n  ]},\n  {\"year\": 1, \"era\": \"AD\", \"holy_days\": [\n"),
            std::string::npos);
  EXPECT_NE(text.find("\"date\": \"0000-04-07\", \"gregorian_date\": \"0000-04-05\""),
            std::string::npos);
  EXPECT_EQ(text.find("\"year\": 0"), std::string::npos);
}

}  // namespace
}  // namespace luntar::cli
