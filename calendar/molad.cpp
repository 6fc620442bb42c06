#include "calendar/molad.h"

namespace luntar::calendar {

void NormaliseTime(MoladTime& time) {
  const std::int32_t carriedHours = time.parts / PartsPerHour;
  time.hours += carriedHours;
  time.parts -= PartsPerHour * carriedHours;
  const std::int32_t carriedDays = time.hours / HoursPerDay;
  time.days += carriedDays;
  time.hours -= HoursPerDay * carriedDays;
}

void AddTime(MoladTime& sum, const MoladTime& term) {
  sum.days += term.days;
  sum.hours += term.hours;
  sum.parts += term.parts;
}

void AddNormalisedTerm(MoladTime& sum, const MoladTime& step, std::int32_t count) {
  MoladTime term{step.days * count, step.hours * count, step.parts * count};
  NormaliseTime(term);
  AddTime(sum, term);
}

MoladTime ComputeMolad(std::int32_t cycles, std::int32_t commonYears,
                       std::int32_t leapYears) {
  MoladTime molad;
  AddNormalisedTerm(molad, MoladStepPerCycle, cycles);
  AddNormalisedTerm(molad, MoladStepPerCommonYear, commonYears);
  AddNormalisedTerm(molad, MoladStepPerLeapYear, leapYears);
  AddTime(molad, BenchmarkMolad);
  return molad;
}

NameText MoladWeekdayName(const MoladTime& time) {
  std::int32_t weekday = time.days;
  if (weekday > DaysPerWeek || weekday < 0) {
    // A negative count has no calendar meaning; it is reduced like any other
    // so that the lookup stays inside the table.
    weekday = (weekday % DaysPerWeek + DaysPerWeek) % DaysPerWeek;
  }
  if (weekday == 0) weekday = DaysPerWeek;
  return WeekdayNames[static_cast<std::size_t>(weekday)];
}

}  // namespace luntar::calendar
