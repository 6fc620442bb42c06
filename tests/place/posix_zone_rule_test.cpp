// The rules at the end of the zone files, alone: every rule of the system's
// tz database against glibc's reading of it, the changes of a few to the
// second, RFC 8536's hours beyond the day, and texts that are no rules.

#include <gtest/gtest.h>

#include <string>

#include "place/posix_zone_rule.h"
#include "tests/place/system_zones.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using place::ParsePosixZoneRule;

constexpr std::int64_t Hour = 3600;

TEST(PosixZoneRuleTest, EveryRuleOfTheSystemAgreesWithGlibc) {
  const std::vector<std::string> rules = SystemZoneRules();
  ASSERT_GT(rules.size(), 20U);
  for (const std::string& text : rules) {
    const auto rule = ParsePosixZoneRule(text);
    ASSERT_TRUE(rule) << text;
    // Years far from the files' transitions, when the rule alone counts.
    int mismatches = 0;
    const GlibcZone glibc(text);
    for (std::int64_t moment = UtcSeconds(2040, 1, 1);
         moment < UtcSeconds(2043, 1, 1) && mismatches < 5; moment += 5 * Hour + 13 * 60) {
      const std::int32_t expected = glibc.OffsetAt(moment);
      if (rule->OffsetAt(moment) != expected) {
        ADD_FAILURE() << text << " at " << moment << ": " << rule->OffsetAt(moment) << " s, glibc "
                      << expected << " s";
        ++mismatches;
      }
    }
  }
}

struct RuleCase {
  const char* name;
  const char* rule;
  std::int64_t moment;
  std::int32_t offset;
};

class PosixRuleCaseTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PosixRuleCaseTest, GivesTheOffset) {
  const auto rule = ParsePosixZoneRule(GetParam().rule);
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->OffsetAt(GetParam().moment), GetParam().offset);
}

// The second Sunday of March 2038 is the 14th, the first of November the
// 7th; the last Sunday of March 2040 the 25th, and Nuuk changes at -1:00 of
// it (01:00 UT), an hour before the Sunday begins, by RFC 8536's
// extension, which POSIX alone does not allow.
// clang-format off
const RuleCase RuleCases[] = {
    {"NewYorkBeforeSpring", "EST5EDT,M3.2.0,M11.1.0", UtcSeconds(2038, 3, 14, 6, 59, 59), -5 * 3600},
    {"NewYorkSpring",       "EST5EDT,M3.2.0,M11.1.0", UtcSeconds(2038, 3, 14, 7),         -4 * 3600},
    {"NewYorkBeforeAutumn", "EST5EDT,M3.2.0,M11.1.0", UtcSeconds(2038, 11, 7, 5, 59, 59), -4 * 3600},
    {"NewYorkAutumn",       "EST5EDT,M3.2.0,M11.1.0", UtcSeconds(2038, 11, 7, 6),         -5 * 3600},
    {"NuukBeforeSpring",    "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", UtcSeconds(2040, 3, 25, 0, 59, 59), -2 * 3600},
    {"NuukSpring",          "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", UtcSeconds(2040, 3, 25, 1),  -1 * 3600},
    {"SouthernSummer",      "AEST-10AEDT,M10.1.0,M4.1.0/3", UtcSeconds(2040, 1, 1),         11 * 3600},
    {"SouthernWinter",      "AEST-10AEDT,M10.1.0,M4.1.0/3", UtcSeconds(2040, 7, 1),         10 * 3600},
    {"QuarterHour",         "<+0545>-5:45",           UtcSeconds(2040, 7, 1),               5 * 3600 + 45 * 60},
    {"JulianDays",          "XXX3YYY,J60/2,J300/2",   UtcSeconds(2040, 3, 1, 5),           -2 * 3600},
    {"ZeroBasedDays",       "XXX3YYY,59/2,299/2",     UtcSeconds(2040, 2, 29, 5),          -2 * 3600},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rules, PosixRuleCaseTest, ::testing::ValuesIn(RuleCases), CaseName{});

TEST(PosixZoneRuleTest, TextsThatAreNoRulesAreRefused) {
  for (const char* text : {"", "E5", "EST", "EST5EDT,M3.2.0", "EST5EDT,M13.2.0,M11.1.0",
                           "EST5EDT,M3.6.0,M11.1.0", "EST5EDT,M3.2.7,M11.1.0", "EST25", "<+05",
                           "EST5EDT,J0,J300", "EST5EDT,M3.2.0/168,M11.1.0", "EST5 "}) {
    EXPECT_FALSE(ParsePosixZoneRule(text)) << text;
  }
}

}  // namespace
}  // namespace luntar::test_support
