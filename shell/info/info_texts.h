#pragma once
// The fifteen information pages (and How to use for the mouse): windows, colours and texts.

#include "shell/info/info_screen.h"

namespace luntar::shell::info_pages {

extern const InfoScreen HowToUse;
// The same screen while the mouse works: the same layout, worded to say
// also how to click and how to select text.
extern const InfoScreen HowToUseWithMouse;
extern const InfoScreen Miscellaneous;
extern const InfoScreen About;
extern const InfoScreen HebrewCalendarPage1;
extern const InfoScreen HebrewCalendarPage2;
extern const InfoScreen Molad;

extern const InfoScreen OverviewPage1;
extern const InfoScreen OverviewPage2;
extern const InfoScreen Passover;
extern const InfoScreen UnleavenedBread;
extern const InfoScreen Pentecost;
extern const InfoScreen Trumpets;
extern const InfoScreen Atonement;
extern const InfoScreen Tabernacles;
extern const InfoScreen LastGreatDay;

}  // namespace luntar::shell::info_pages
