// The rule by which both report dialogs refuse a year: the calendar's own
// limits first, then a last year of the dialog's own, both on the year
// that the era gives.

#include "reports/report_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

constexpr reports::YearLimit ListingLimit{.lastYear = 4015,
                                          .beyond = "The listing ends at AD 4015"};

struct RefusalCase {
  const char* name;
  std::int16_t number;
  std::string_view era;
  std::optional<reports::YearLimit> limit;
  std::string_view message;  // empty: the year is taken
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, JudgesTheYearThatTheEraGives) {
  const RefusalCase& c = GetParam();
  const reports::YearAndEra typed{c.number, std::string(c.era)};
  EXPECT_EQ(reports::RefusedYearMessage(typed.Year(), c.limit), c.message);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Years, RefusalTest,
    ::testing::Values(
        RefusalCase{"TheLastListedYear", 4015, "A", ListingLimit, ""},
        RefusalCase{"OneBeyondTheListing", 4016, "A", ListingLimit, "The listing ends at AD 4015"},
        RefusalCase{"TheSameNumberBcIsBeforeTheDates", 4016, "B", ListingLimit, "The dates begin at 3761 BC"},
        RefusalCase{"ANegativeNumberWithBIsAd", -999, "B", ListingLimit, ""},
        RefusalCase{"ZeroInTheListing", 0, "B", ListingLimit, "No year 0: AD 1 follows 1 BC"},
        RefusalCase{"TheFirstYear", 3761, "B", ListingLimit, ""},
        RefusalCase{"WithoutALimitTheCalendarAlone", 9999, "A", std::nullopt, ""},
        RefusalCase{"WithoutALimitBeforeTheDates", 3762, "B", std::nullopt, "The dates begin at 3761 BC"}),
    CaseName{});
// clang-format on

}  // namespace
}  // namespace luntar::test_support
