#include "calendar/molad.h"

namespace luntar::calendar {

namespace {

constexpr YearTermTable CommonYearTerms = MakeYearTermTable(MoladStepPerCommonYear);
constexpr YearTermTable LeapYearTerms = MakeYearTermTable(MoladStepPerLeapYear);

}  // namespace

MoladTime ComputeMolad(std::int32_t cycles, std::int32_t commonYears, std::int32_t leapYears) {
  MoladTime molad;
  AddNormalisedTerm(molad, MoladStepPerCycle, cycles);
  AddYearTerm(molad, CommonYearTerms, commonYears);
  AddYearTerm(molad, LeapYearTerms, leapYears);
  AddTime(molad, BenchmarkMolad);
  return molad;
}

NameText MoladWeekdayName(const MoladTime& time) {
  std::int32_t weekday = time.days;
  if (weekday > DaysPerWeek) {
    weekday %= DaysPerWeek;
  } else if (weekday < 0) {
    // A negative count has no calendar meaning; it is reduced as well so
    // that the lookup stays inside the table.
    weekday = weekday % DaysPerWeek + DaysPerWeek;
  }
  if (weekday == 0) weekday = DaysPerWeek;
  return WeekdayNames[static_cast<std::size_t>(weekday)];
}

}  // namespace luntar::calendar
