#pragma once
// The read-only information screens of the menu: each defines, shows, reads
// and removes its own window, and returns with the screen as it found it.

#include "screen/services.h"

namespace luntar::shell {

void ShowHowToUse(screen::Services& services);
void ShowMiscellaneous(screen::Services& services);
void ShowAbout(screen::Services& services);
void ShowHebrewCalendarPage1(screen::Services& services);
void ShowHebrewCalendarPage2(screen::Services& services);
void ShowMolad(screen::Services& services);

void ShowOverviewPage1(screen::Services& services);
void ShowOverviewPage2(screen::Services& services);
void ShowPassover(screen::Services& services);
void ShowUnleavenedBread(screen::Services& services);
void ShowPentecost(screen::Services& services);
void ShowTrumpets(screen::Services& services);
void ShowAtonement(screen::Services& services);
void ShowTabernacles(screen::Services& services);
void ShowLastGreatDay(screen::Services& services);

}  // namespace luntar::shell
