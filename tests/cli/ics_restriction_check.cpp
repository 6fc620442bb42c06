// Reads an iCalendar file on standard input and checks it as libical's
// users do: parsed by icalparser, then icalrestriction_check, which holds
// every component to the property counts that RFC 5545 gives it (and that
// iTIP gives it under a METHOD). Prints every error that libical noted in
// the tree and ends with status 1 when there is one, else prints the number
// of events and ends with 0.
//
//   ics_restriction_check < holy-days.ics

#include <libical/ical.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// The X-LIC-ERROR properties that the parser and the restriction check
// leave in `component` and everything inside it.
int ReportErrors(icalcomponent* component) {
  int errors = 0;
  for (icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY);
       error != nullptr;
       error = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
    std::printf("%s: %s\n", icalcomponent_kind_to_string(icalcomponent_isa(component)),
                icalproperty_get_xlicerror(error));
    ++errors;
  }
  for (icalcomponent* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
       inner != nullptr; inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    errors += ReportErrors(inner);
  }
  return errors;
}

}  // namespace

int main() {
  const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  if (calendar == nullptr || icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT) {
    std::printf("not one iCalendar object: %s\n", icalerror_strerror(icalerrno));
    return 1;
  }
  const bool valid = icalrestriction_check(calendar) != 0;
  const int errors = ReportErrors(calendar);
  const int events = icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT);
  icalcomponent_free(calendar);
  if (!valid || errors > 0) {
    std::printf("icalrestriction_check: %s, %d errors\n", valid ? "valid" : "not valid", errors);
    return 1;
  }
  std::printf("%d events, valid\n", events);
  return 0;
}
