#include "calendar/roman_date.h"

#include "calendar/molad.h"
#include "calendar/month_table.h"

namespace luntar::calendar {

namespace {

constexpr YearTermTable RomanCommonYearTerms = MakeYearTermTable(RomanStepPerCommonYear);
constexpr YearTermTable RomanLeapYearTerms = MakeYearTermTable(RomanStepPerLeapYear);

// Century years not divisible by 400 from AD 1 to `year`.
constexpr std::int32_t CenturyCommonYearsUpTo(std::int32_t year) { return year / 100 - year / 400; }

}  // namespace

void ComputeRomanMolad(std::int32_t cycles, std::int32_t commonYears, std::int32_t leapYears,
                       MoladTime& romanMolad, std::int16_t& romanMonth) {
  MoladTime molad;
  AddNormalisedTerm(molad, RomanStepPerCycle, cycles);
  AddYearTerm(molad, RomanCommonYearTerms, commonYears);
  AddYearTerm(molad, RomanLeapYearTerms, leapYears);
  AddTime(molad, RomanBenchmarkMolad);

  // The negative terms keep negative fields; borrow them away. Hours may
  // still exceed 23 afterwards (up to 41).
  while (molad.parts < 0) {
    molad.parts += PartsPerHour;
    molad.hours -= 1;
  }
  if (molad.hours < 0) {  // the terms leave hours above -24 in the range
    molad.hours += HoursPerDay;
    molad.days -= 1;
  }

  if (molad.days > DaysInSeptember) {
    romanMonth = October;
    molad.days -= DaysInSeptember;
  } else {
    romanMonth = September;
  }
  if (molad.days < 1) {  // day 0 is 31 August
    romanMonth = August;
    molad.days += DaysInAugust;
  }
  romanMolad = molad;
}

void AddQuarterDayHours(std::int16_t year, std::int32_t& hours) {
  if (year > 0) {
    hours += QuarterDayHoursAD[static_cast<std::size_t>(year % RomanLeapCycle)];
  } else {
    const std::int32_t bcNumber = -static_cast<std::int32_t>(year);
    hours += QuarterDayHoursBC[static_cast<std::size_t>(bcNumber % RomanLeapCycle)];
  }
}

std::int32_t GregorianShiftDays(std::int16_t year) {
  if (year <= LastJulianYear) return 0;
  // A century year counts for its own date: its omitted 29 February comes
  // before the molad.
  return GregorianReformDays + CenturyCommonYearsUpTo(year) -
         CenturyCommonYearsUpTo(FirstDroppedLeapYear - 1);
}

void AddGregorianShift(std::int16_t year, std::int32_t& days) { days += GregorianShiftDays(year); }

void RollOverRomanMonth(std::int16_t& month, std::int32_t& days, NameText& monthName) {
  if (!IsMonthNumber(month)) {
    monthName = NameText{};
    return;
  }
  CarryIntoLaterMonths(month, days);
  monthName = MonthNames[static_cast<std::size_t>(month)];
}

}  // namespace luntar::calendar
