// The texts of the information screens, with their windows and colours.
// Text lines start at column 2 of the inside, so column 1 stays blank; the
// key hints are padded exactly as shown, trailing blanks included. Window
// and text attributes of a screen share one background, so the blanks after
// a line look like the cleared inside.

#include "shell/info/info_texts.h"

#include "luntar/version.h"

namespace luntar::shell::info_pages {

using namespace screen::colours;

// The screens' fields stand in groups by what they set, not one a line.
// clang-format off

// How to find the Holy Days of a year.
constexpr InfoLine HowToUseLines[] = {
    {1, 2, "To find the Holy Days of a year, open"},
    {2, 2, "the Options menu and choose Execute."},
    {3, 2, "Type the year at the first prompt and"},
    {4, 2, "press Enter. At the second prompt press"},
    {5, 2, "Enter for a year AD, or type B and Enter"},
    {6, 2, "for a year BC. See Options for more."},
    {8, 2, "<ESC> to return.                        "},
};

// The rectangle counts the frame, so the inside has 50 - 5 - 1 = 44 columns and 14 - 5 - 1 = 8
// rows. The hint on row 8 therefore stands on the last inside row, and the 40 characters of row 5,
// starting at column 2, end at column 41. The same sums apply to the screens below: a further row
// means moving bottom, and a longer line may mean moving right. ShowHowToUse picks this screen
// when the mouse does not report.
constinit const InfoScreen HowToUse{
    .left = 5, .top = 5, .right = 50, .bottom = 14,
    .windowAttribute = Colours(Blue, Cyan), .frameAttribute = Colours(Black, Magenta),
    .headerAttribute = Colours(DarkGrey, LightGrey),
    .header = " Using Luntar 1 ",
    .textAttribute = Colours(Black, Cyan), .hidesCursor = true, .lines = HowToUseLines};

// The same subject in the same six rows, with the mouse: a click chooses,
// and the terminal's own selection of text needs Shift.
constexpr InfoLine HowToUseWithMouseLines[] = {
    {1, 2, "To find the Holy Days of a year, choose"},
    {2, 2, "Execute in Options. Type the year at the"},
    {3, 2, "first prompt; at the second press Enter"},
    {4, 2, "for AD, or type B and Enter for BC. See"},
    {5, 2, "Options for more. Click to choose; hold"},
    {6, 2, "Shift and drag the mouse to select text."},
    {8, 2, "<ESC> to return.                        "},
};

// Shown in place of HowToUse when the mouse reports. Rectangle, colours and header repeat that
// screen's values, so the two differ in their text alone; a change to the look of one has to be
// made in the other as well. Row 2 is the longest line here, 40 characters, and ends at column 41
// of 44.
constinit const InfoScreen HowToUseWithMouse{
    .left = 5, .top = 5, .right = 50, .bottom = 14,
    .windowAttribute = Colours(Blue, Cyan), .frameAttribute = Colours(Black, Magenta),
    .headerAttribute = Colours(DarkGrey, LightGrey),
    .header = " Using Luntar 1 ",
    .textAttribute = Colours(Black, Cyan), .hidesCursor = true, .lines = HowToUseWithMouseLines};

// Further reading, and how to help the program.
constexpr InfoLine MiscellaneousLines[] = {
    {1, 2, "For further reading on the fixed calendar,"},
    {2, 2, "see Arthur Spier, The Comprehensive Hebrew"},
    {3, 2, "Calendar (Feldheim), with the dates of every"},
    {4, 2, "year from 1900 to 2100, and Dershowitz and"},
    {5, 2, "Reingold, Calendrical Calculations."},
    {7, 2, "On the festivals themselves, read Leviticus"},
    {8, 2, "23, Numbers 28-29 and Deuteronomy 16, and in"},
    {9, 2, "the New Testament John 7:37-39, Acts 2:1-4,"},
    {10, 2, "Acts 20:6 and 1 Corinthians 5:7-8. Compare"},
    {11, 2, "every date with Scripture for yourself."},
    {13, 2, "Luntar 1 is free to use and to share. Help"},
    {14, 2, "it by reporting errors and offering fixes."},
    {16, 2, "Thank you for using Luntar 1."},
    {18, 2, "<ESC> to return"},
};

// The inside is 51 - 5 - 1 = 45 columns by 24 - 5 - 1 = 18 rows. Rows 3 and 8 hold 44 characters
// each and so end at column 45, right against the frame: neither can grow by a letter unless the
// window does. This is the one screen with hidesCursor false, so ShowPage leaves the cursor as it
// finds it. The window attribute, green on green (0x22), would hide any text written in it; the
// lines are readable because they are written in textAttribute, black on green (0x20).
constinit const InfoScreen Miscellaneous{
    .left = 5, .top = 5, .right = 51, .bottom = 24,
    .windowAttribute = Colours(Green, Green), .frameAttribute = Colours(LightRed, Black),
    .headerAttribute = Colours(LightRed, Black),
    .header = "Miscellaneous",
    .textAttribute = Colours(Black, Green), .hidesCursor = false, .lines = MiscellaneousLines};

// What the program does, the source of its arithmetic, where to write.
constexpr InfoLine AboutLines[] = {
    {1, 2, "Luntar 1 gives the weekday and the Roman"},
    {2, 2, "date of the annual Holy Days for a year"},
    {3, 2, "from 3761 BC to AD 9999. Its arithmetic"},
    {4, 2, "is that of the fixed Hebrew calendar, as"},
    {5, 2, "set out by Nachum Dershowitz and Edward"},
    {6, 2, "M. Reingold in Calendrical Calculations"},
    {7, 2, "(Cambridge University Press). It runs in"},
    {8, 2, "any Linux terminal of at least 80 x 25."},
    {10, 2, "Questions, errors and ideas are welcome:"},
    {11, 2, "please open an issue in the issue tracker"},
    {12, 2, "of the project's source repository."},
    {14, 2, "<ESC> to return."},
    {14, 30, "Version " LUNTAR_VERSION},
};

// Row 14, the last inside row, carries two texts: the hint from column 2 and the version from
// column 30. The inside is 60 - 15 - 1 = 44 columns wide, so the second has 15 columns; "Version "
// takes 8 of them and leaves 7 for the number. LUNTAR_VERSION must be a string literal, since it
// is joined to the text before it at compile time.
constinit const InfoScreen About{
    .left = 15, .top = 7, .right = 60, .bottom = 22,
    .windowAttribute = Colours(Magenta, Magenta), .frameAttribute = Colours(Black, Brown),
    .headerAttribute = Colours(Black, Brown),
    .header = "About Luntar 1",
    .textAttribute = Colours(White, Magenta), .hidesCursor = true, .lines = AboutLines};

// The luni-solar year and the 19-year cycle.
constexpr InfoLine HebrewCalendar1Lines[] = {
    {1, 2, "The Holy Days are set by the days and months of the Hebrew year, so"},
    {2, 2, "finding them in the Roman calendar takes an exact reckoning of it."},
    {3, 2, "That calendar is luni-solar: its months follow the moon, while its"},
    {4, 2, "years are kept in step with the sun and the seasons of the harvest."},
    {5, 2, "A mean lunar month lasts 29 days, 12 hours and 793 parts (an hour"},
    {6, 2, "has 1,080 parts), a little more than 29 1/2 days, so the months have"},
    {7, 2, "29 or 30 days. Twelve months make a common year of 353, 354 or 355"},
    {8, 2, "days; a leap year adds a thirteenth month, Adar I, of 30 days and"},
    {9, 2, "has 383, 384 or 385 days."},
    {10, 2, "The years run in cycles of 19: years 3, 6, 8, 11, 14, 17 and 19 of"},
    {11, 2, "each cycle are leap years, the other twelve common years, so that a"},
    {12, 2, "cycle holds 12 x 12 + 7 x 13 = 235 months. 235 mean months come to"},
    {13, 2, "within about two hours of 19 solar years, and so the festivals keep"},
    {14, 2, "to their seasons: the spring, the early summer and the autumn."},
    {16, 2, "<ESC> to return"},
    {16, 60, "<PgDn>"},
};

// First of a pair that point at each other. Taking the address of HebrewCalendarPage2 needs only
// its declaration, and the address of a static object is a constant, so the circle passes
// constinit. pageKey and otherPage belong together: with a key but no page, pressing the key would
// close the screen, and with a page but no key the page could not be reached. The inside is 69
// columns wide, and row 6, with 68 characters, fills it to the last one.
constinit const InfoScreen HebrewCalendarPage1{
    .left = 5, .top = 5, .right = 75, .bottom = 22,
    .windowAttribute = Colours(Brown, Brown), .frameAttribute = Colours(Green, Black),
    .headerAttribute = Colours(White, Red),
    .header = "About the Hebrew Calendar",
    .textAttribute = Colours(Black, Brown), .hidesCursor = true, .lines = HebrewCalendar1Lines,
    .pageKey = PageKey::PgDn, .otherPage = &HebrewCalendarPage2};

// When days and years begin.
constexpr InfoLine HebrewCalendar2Lines[] = {
    {1, 2, "The Hebrew day begins at sunset, not at midnight: \"the evening and"},
    {2, 2, "the morning were the first day\" (Genesis 1:5). So every Holy Day"},
    {3, 2, "begins at sunset on the evening before the date that is shown, and"},
    {4, 2, "is kept \"from even unto even\" (Leviticus 23:32)."},
    {5, 2, "The sacred year begins in the spring with Nisan, called Abib in the"},
    {6, 2, "books of Moses (Exodus 12:2, 13:4), the first month. The New Year"},
    {7, 2, "of the autumn, 1 Tishri, begins the civil year: Tishri is the 7th"},
    {8, 2, "month of the sacred year, and the autumn festivals all fall in it."},
    {10, 2, "Because the calendar rests on fixed rules, all who keep the feasts"},
    {11, 2, "can know their dates years ahead and keep them together, on the"},
    {12, 2, "same days, wherever they live."},
    {16, 2, "<ESC> to return"},
    {16, 60, "<PgUp>"},
};

// Turns back with PgUp only; PgDn is read and ignored here, and so is the wheel turned that way.
// The rectangle and the colours match the first page and the page hint keeps its place at row 16,
// column 60, so a turn changes the text while the window seems to stay. ShowHebrewCalendarPage2
// opens this page directly, and PgUp then leads to the first page all the same.
constinit const InfoScreen HebrewCalendarPage2{
    .left = 5, .top = 5, .right = 75, .bottom = 22,
    .windowAttribute = Colours(Brown, Brown), .frameAttribute = Colours(Green, Black),
    .headerAttribute = Colours(White, Red),
    .header = "About the Hebrew Calendar",
    .textAttribute = Colours(Black, Brown), .hidesCursor = true, .lines = HebrewCalendar2Lines,
    .pageKey = PageKey::PgUp, .otherPage = &HebrewCalendarPage1};

// The benchmark year, the molad of Tishri and the postponements.
constexpr InfoLine MoladLines[] = {
    {1, 2, "All calculations start from a benchmark year, 3761 BC, the first"},
    {2, 2, "year of the Hebrew count: the autumn of AD 2000 began year 5761."},
    {3, 2, "From there the program counts the 19-year cycles, the years and the"},
    {4, 2, "months up to the desired year, and adds their mean lengths to find"},
    {5, 2, "its molad of Tishri: the moment of conjunction, when sun, moon and"},
    {6, 2, "earth stand in line and the new moon of the seventh month begins."},
    {7, 2, "The molad is a mean value, reckoned in days, hours and parts (1,080"},
    {8, 2, "parts to the hour), not an observation of the sky."},
    {9, 2, "1 Tishri, the Feast of Trumpets, falls on the day of the molad or"},
    {10, 2, "one or two days later, by fixed rules: it is put off when the molad"},
    {11, 2, "comes at or after noon, it never falls on a Sunday, Wednesday or"},
    {12, 2, "Friday, and two rarer rules keep each year to an allowed length."},
    {13, 2, "From 1 Tishri the other Holy Days follow by the rules of Leviticus"},
    {14, 2, "23: Atonement on the 10th, Tabernacles from the 15th, the Last"},
    {15, 2, "Great Day on the 22nd, and Passover, 14 Nisan, 164 days before."},
    {17, 2, "<ESC> to return. "},
};

// A single page: pageKey stays None, so WaitForLeavingKey reads on until Esc. The inside is 77 - 8
// - 1 = 68 columns by 23 - 5 - 1 = 17 rows. The years in the text agree because there is no year
// 0: from 3761 BC to AD 2000 is 3761 + 2000 - 1 = 5760 years, which makes the autumn of AD 2000
// the start of year 5761.
constinit const InfoScreen Molad{
    .left = 8, .top = 5, .right = 77, .bottom = 23,
    .windowAttribute = Colours(Magenta, Magenta), .frameAttribute = Colours(Magenta, Black),
    .headerAttribute = Colours(Brown, Black),
    .header = "About the Molad of Tishri",
    .textAttribute = Colours(Yellow, Magenta), .hidesCursor = true, .lines = MoladLines};

// Whose feasts these are, and the seven annual Sabbaths.
constexpr InfoLine Overview1Lines[] = {
    {1, 2, "The Holy Days of the Bible are commonly called Jewish holidays, yet"},
    {2, 2, "Leviticus 23 calls them \"the feasts of the LORD\". Jesus kept them"},
    {3, 2, "(Luke 2:41-42, John 7:10), and so did the early church: the apostles"},
    {4, 2, "kept Pentecost (Acts 2:1), the Days of Unleavened Bread (Acts 20:6)"},
    {5, 2, "and the seventh-day Sabbath (Acts 13:44, 17:2), and Paul told the"},
    {6, 2, "Gentile church at Corinth, \"let us keep the feast\" (1 Corinthians"},
    {7, 2, "5:8). Sunday worship and Easter came later: Constantine made Sunday"},
    {8, 2, "a day of rest by law in AD 321, and the Council of Nicaea in AD 325"},
    {9, 2, "set the date of Easter apart from the reckoning of the Passover."},
    {10, 2, "Scripture warns against worshipping God with customs taken from the"},
    {11, 2, "worship of other gods in place of His own feasts (Deuteronomy"},
    {12, 2, "12:30-32)."},
    {14, 2, "Besides the weekly Sabbath, the Holy Days hold seven annual Sabbaths."},
    {15, 2, "Each pictures a step in the plan of God for mankind, from Passover"},
    {16, 2, "to a final resurrection. The next page gives the festivals with"},
    {17, 2, "their Hebrew dates and the Roman months in which they fall."},
    {19, 2, "<ESC> to return. "},
    {19, 53, "<PgDn> for more. "},
};

// The inside is 70 columns by 19 rows. Row 14 has 69 characters and ends at column 70, the last
// one. On row 19 the page hint takes 17 characters from column 53, its trailing blank included,
// and so ends at column 69; a longer wording would have to start further left.
constinit const InfoScreen OverviewPage1{
    .left = 4, .top = 4, .right = 75, .bottom = 24,
    .windowAttribute = Colours(Magenta, Magenta), .frameAttribute = Colours(Magenta, Black),
    .headerAttribute = Colours(Brown, Black),
    .header = "About Gods Holy Days",
    .textAttribute = Colours(White, Magenta), .hidesCursor = true, .lines = Overview1Lines,
    .pageKey = PageKey::PgDn, .otherPage = &OverviewPage2};

// The table of dates, and how Pentecost is counted.
constexpr InfoLine Overview2Lines[] = {
    {2, 2, "FESTIVAL"},
    {2, 31, "HEBREW"},
    {2, 56, "ROMAN"},
    {3, 2, "--------"},
    {3, 31, "------"},
    {3, 56, "-----"},
    {4, 2, "Passover"},
    {4, 31, "Nisan 14 (Abib)"},
    {4, 56, "March-April"},
    {5, 2, "Days of Unleavened Bread"},
    {5, 31, "Nisan 15-21"},
    {5, 56, "March-April"},
    {6, 2, "Feast of Pentecost"},
    {6, 31, "50 days later"},
    {6, 56, "May-June"},
    {7, 2, "Feast of Trumpets"},
    {7, 31, "Tishri 1"},
    {7, 56, "Sept.-October"},
    {8, 2, "Day of Atonement"},
    {8, 31, "Tishri 10"},
    {8, 56, "Sept.-October"},
    {9, 2, "Feast of Tabernacles"},
    {9, 31, "Tishri 15-21"},
    {9, 56, "Sept.-October"},
    {10, 2, "Last Great Day"},
    {10, 31, "Tishri 22"},
    {10, 56, "Sept.-October"},
    {12, 2, "Pentecost has no fixed date: count fifty days, seven full weeks and"},
    {13, 2, "one day, beginning with the Sunday that falls during the Days of"},
    {14, 2, "Unleavened Bread (Leviticus 23:15-16), and so it always falls on a"},
    {15, 2, "Sunday. Its name is Greek for \"fiftieth\" - count 50. All of these"},
    {16, 2, "dates are found in Leviticus 23 and Deuteronomy 16. God gave them,"},
    {17, 2, "and no one has the authority to change them (Deuteronomy 4:2, 12:32)."},
    {19, 2, "<ESC> to return. "},
    {19, 63, "<PgUp>"},
};

// Each table entry is an InfoLine of its own, so the columns are lined up by their start at 2, 31
// and 56 and not by padding. An entry must end before the next column starts: "Days of Unleavened
// Bread" runs from 2 to 25, "Nisan 14 (Abib)" from 31 to 45 and "Sept.-October" from 56 to 68, of
// 70 inside columns. Row 17 below the table fills the width to column 70. The rectangle and the
// colours have to stay those of OverviewPage1, or the window would jump at a page turn.
constinit const InfoScreen OverviewPage2{
    .left = 4, .top = 4, .right = 75, .bottom = 24,
    .windowAttribute = Colours(Magenta, Magenta), .frameAttribute = Colours(Magenta, Black),
    .headerAttribute = Colours(Brown, Black),
    .header = "About Gods Holy Days",
    .textAttribute = Colours(White, Magenta), .hidesCursor = true, .lines = Overview2Lines,
    .pageKey = PageKey::PgUp, .otherPage = &OverviewPage1};

// Rows 10 and 14 have no entry: a blank row is made by skipping its number, as the window is
// cleared when it is shown. An escaped quote in a text counts as one character on the screen,
// which matters when a line is measured against the width.
constexpr InfoLine PassoverLines[] = {
    {1, 2, "Passover is the first event of the Holy Day year. It falls on"},
    {2, 2, "the 14th day of the first month, Nisan (Abib), at even"},
    {3, 2, "(Leviticus 23:5). It began in Egypt (Exodus 12): each household"},
    {4, 2, "killed a lamb without blemish and put its blood on the doorposts"},
    {5, 2, "and the LORD passed over the houses marked by the blood when He"},
    {6, 2, "struck the firstborn of Egypt. Jesus kept the Passover with His"},
    {7, 2, "disciples on the evening before His crucifixion. He gave them"},
    {8, 2, "the bread and the wine as symbols of His body and His blood"},
    {9, 2, "(Luke 22:14-20) and washed their feet as an example (John 13)."},
    {11, 2, "For Christians Passover is the memorial of Christ's death:"},
    {12, 2, "\"Christ our passover is sacrificed for us\" (1 Corinthians 5:7)."},
    {13, 2, "It is kept each year, \"in remembrance of me\" (Luke 22:19)."},
    {15, 2, "<ESC> to return. "},
};

// Window and text share one attribute here, yellow on black (0x0E), which a display without
// colours shows as bright text on dark. Lines may have up to 65 characters, from column 2 to
// column 66, and row 15 is the last inside row. The span in lines takes its length from the array,
// so an added row needs no count, only a larger bottom.
constinit const InfoScreen Passover{
    .left = 8, .top = 5, .right = 75, .bottom = 21,
    .windowAttribute = Colours(Yellow, Black), .frameAttribute = Colours(LightRed, LightGrey),
    .headerAttribute = Colours(LightRed, LightGrey),
    .header = "About Passover",
    .textAttribute = Colours(Yellow, Black), .hidesCursor = true, .lines = PassoverLines};

// The array has to live as long as the screen that refers to it, because a span holds a pointer
// and not the rows themselves. At namespace scope it lasts for the whole run, and the texts, being
// string literals, do too.
constexpr InfoLine UnleavenedBreadLines[] = {
    {1, 2, "The Days of Unleavened Bread are the second event. They begin on"},
    {2, 2, "the 15th day of the first month, the day after Passover, and"},
    {3, 2, "last seven days (Leviticus 23:6-8). The first and seventh days"},
    {4, 2, "are annual Sabbaths, holy convocations on which no servile work"},
    {5, 2, "is done. For seven days no leavened bread is eaten, and all"},
    {6, 2, "leaven is put out of the home (Exodus 12:15-20, Deuteronomy"},
    {7, 2, "16:3-4). The feast recalls the night Israel left Egypt in haste,"},
    {8, 2, "with dough that had not yet risen (Exodus 12:34, 39)."},
    {10, 2, "In the Bible leaven is a symbol of sin: a little of it puffs up"},
    {11, 2, "and spreads through the whole lump. Paul wrote, \"Purge out"},
    {12, 2, "therefore the old leaven... let us keep the feast... with the"},
    {13, 2, "unleavened bread of sincerity and truth\" (1 Corinthians 5:7-8)."},
    {14, 2, "The seven days picture putting sin out of our lives."},
    {16, 2, "<ESC> to return. "},
};

// One row taller than the Passover window, for the hint on row 16. Frame and inside have the same
// light grey background, so the border stands out by its light red lines alone (0x7C beside the
// blue text's 0x71). A text colour of light grey would vanish into the inside.
constinit const InfoScreen UnleavenedBread{
    .left = 8, .top = 5, .right = 75, .bottom = 22,
    .windowAttribute = Colours(LightGrey, LightGrey),
    .frameAttribute = Colours(LightRed, LightGrey),
    .headerAttribute = Colours(LightRed, LightGrey),
    .header = "About Unleavened Bread",
    .textAttribute = Colours(Blue, LightGrey), .hidesCursor = true, .lines = UnleavenedBreadLines};

// The count in the text takes the Sunday itself as day 1. Seven weeks are 49 days, so day 50 comes
// 49 days after that Sunday and is again a Sunday.
constexpr InfoLine PentecostLines[] = {
    {1, 2, "Pentecost is the Feast of Firstfruits (Numbers 28:26), or"},
    {2, 2, "of Weeks (Deuteronomy 16:9-10). Seven full weeks are"},
    {3, 2, "counted from the Sunday in the Days of Unleavened Bread,"},
    {4, 2, "the morrow after the Sabbath, and it is the 50th day"},
    {5, 2, "(Leviticus 23:15-21). It offered the firstfruits of the"},
    {6, 2, "wheat harvest. On it God gave the Holy Spirit (Acts 2)."},
    {8, 2, "It is the third festival of the plan of God: those called"},
    {9, 2, "now and given His Spirit are the firstfruits of His harvest"},
    {10, 2, "of mankind (James 1:18)."},
    {12, 2, "<ESC> to return. "},
};

// The inside is 76 - 15 - 1 = 60 columns by 23 - 10 - 1 = 12 rows. Row 9 of the text has 59
// characters and ends exactly at column 60, so a longer word there needs a new line break or a
// wider window. White on green (0x2F) keeps the background of the cleared inside (0x22).
constinit const InfoScreen Pentecost{
    .left = 15, .top = 10, .right = 76, .bottom = 23,
    .windowAttribute = Colours(Green, Green), .frameAttribute = Colours(Green, Black),
    .headerAttribute = Colours(Green, Black),
    .header = "About Pentecost",
    .textAttribute = Colours(White, Green), .hidesCursor = true, .lines = PentecostLines};

// Lines are broken by hand, since ShowPage writes each one at its own row and column and does no
// wrapping. After rewording, the breaks have to be set again by counting characters.
constexpr InfoLine TrumpetsLines[] = {
    {1, 2, "The Feast of Trumpets is known today as Rosh Hashanah, the Jewish New"},
    {2, 2, "Year, and is the first of the autumn festivals. It falls on the first"},
    {3, 2, "day of the seventh month, Tishri: \"In the seventh month, in the first"},
    {4, 2, "day of the month, shall ye have a sabbath, a memorial of blowing of"},
    {5, 2, "trumpets, an holy convocation\" (Leviticus 23:24)."},
    {6, 2, "In Israel the trumpet was both a herald and a warning: it called the"},
    {7, 2, "people together, proclaimed the feasts and sounded the alarm of war"},
    {8, 2, "(Numbers 10:1-10). The fourth festival of the plan of God pictures the"},
    {9, 2, "day when the last trumpet sounds, Christ returns and the dead in Christ"},
    {10, 2, "rise (1 Corinthians 15:52, 1 Thessalonians 4:16, Revelation 11:15). It"},
    {11, 2, "warns as well: the day of the LORD is near, \"a day of the trumpet and"},
    {12, 2, "alarm\" (Zephaniah 1:14-16). The autumn Holy Days are counted from it."},
    {14, 2, "<ESC> to return. "},
};

// The widest of these windows, with 75 - 2 - 1 = 72 inside columns, and row 9 of the text needs
// them all: 71 characters from column 2 end at column 72. The bottom edge at 24 leaves row 25 of
// the screen uncovered.
constinit const InfoScreen Trumpets{
    .left = 2, .top = 9, .right = 75, .bottom = 24,
    .windowAttribute = Colours(Red, Red), .frameAttribute = Colours(White, Black),
    .headerAttribute = Colours(White, Black),
    .header = "About Trumpets",
    .textAttribute = Colours(White, Red), .hidesCursor = true, .lines = TrumpetsLines};

// Rows count from 1 inside the frame, not from the top of the screen: with the window's top at 10,
// row 1 appears on screen row 11 and the hint's row 13 on screen row 23.
constexpr InfoLine AtonementLines[] = {
    {1, 2, "The Day of Atonement, Yom Kippur, falls on the 10th day of the"},
    {2, 2, "seventh month and is the most solemn day of the year (Leviticus"},
    {3, 2, "23:26-32). It is a fast, kept from sunset to sunset: \"ye shall"},
    {4, 2, "afflict your souls\", and no work is done. On it the high priest"},
    {5, 2, "went into the holy of holies to make atonement for the people"},
    {6, 2, "(Leviticus 16). For Christians it pictures the sacrifice of"},
    {7, 2, "Christ, by whom we are reconciled to God (Romans 5:10-11), and"},
    {8, 2, "the binding of Satan, who deceives the world (Revelation 20)."},
    {10, 2, "Atonement means being made at one with God. It opens the way"},
    {11, 2, "to the peace of the age to come."},
    {13, 2, "<ESC> to return. "},
};

// Row 2 of the text, 63 characters long, ends at column 64, the last of 75 - 10 - 1 inside
// columns. The frame and the header share light red on light grey (0x7C), while the inside is
// cyan, so here the border differs from the inside in background as well.
constinit const InfoScreen Atonement{
    .left = 10, .top = 10, .right = 75, .bottom = 24,
    .windowAttribute = Colours(Cyan, Cyan), .frameAttribute = Colours(LightRed, LightGrey),
    .headerAttribute = Colours(LightRed, LightGrey),
    .header = "About Atonement",
    .textAttribute = Colours(Black, Cyan), .hidesCursor = true, .lines = AtonementLines};

// Row 13 is left out to set the hint apart. The hint is the only text on the page that names the
// way back, so it has to stay on a row inside the window when lines are added.
constexpr InfoLine TabernaclesLines[] = {
    {1, 2, "The Feast of Tabernacles, or of Booths, begins on the 15th day"},
    {2, 2, "of the seventh month and lasts seven days (Leviticus 23:33-43)."},
    {3, 2, "Its first day is an annual Sabbath. It is the great harvest"},
    {4, 2, "festival, the feast of ingathering at the end of the year"},
    {5, 2, "(Exodus 23:16). For seven days Israel lived in booths, temporary"},
    {6, 2, "homes, to remember that God made them dwell in booths when He"},
    {7, 2, "brought them out of Egypt (Leviticus 23:42-43), and rejoiced"},
    {8, 2, "before the LORD at the place He chose (Deuteronomy 16:13-15). It"},
    {9, 2, "pictures the coming thousand-year reign of Christ on the earth"},
    {10, 2, "(Revelation 20:4-6), an age of peace when the nations learn the"},
    {11, 2, "ways of God and beat their swords into plowshares (Isaiah 2:4),"},
    {12, 2, "and all come up to keep this feast (Zechariah 14:16)."},
    {14, 2, "<ESC> to return. "},
};

// Yellow on blue (0x1E) serves both the window and the text. Blue counts as a dark background on a
// display without colours, so the text is shown bright there, not reversed. The inside is 66
// columns by 20 - 5 - 1 = 14 rows, and the hint takes the last row.
constinit const InfoScreen Tabernacles{
    .left = 8, .top = 5, .right = 75, .bottom = 20,
    .windowAttribute = Colours(Yellow, Blue), .frameAttribute = Colours(LightRed, LightGrey),
    .headerAttribute = Colours(LightRed, LightGrey),
    .header = "About Tabernacles",
    .textAttribute = Colours(Yellow, Blue), .hidesCursor = true, .lines = TabernaclesLines};

// "Eighth" counts from the first day of Tabernacles: seven days from 15 Tishri end on the 21st,
// and the eighth is the 22nd, the date that the Molad and Overview pages give.
constexpr InfoLine LastGreatDayLines[] = {
    {1, 2, "The Last Great Day is the final festival, the eighth"},
    {2, 2, "day, right after the seven days of Tabernacles: a"},
    {3, 2, "holy convocation and an annual Sabbath (Leviticus"},
    {4, 2, "23:36, 39). On \"that great day of the feast\" Jesus"},
    {5, 2, "cried, \"If any man thirst, let him come unto me\""},
    {6, 2, "(John 7:37). It pictures the resurrection after the"},
    {7, 2, "thousand years (Revelation 20:5, 11-12), when all"},
    {8, 2, "who never had a chance of salvation receive it."},
    {10, 2, "<ESC> to return. "},
};

// The inside is 75 - 20 - 1 = 54 columns by 21 - 10 - 1 = 10 rows; the longest line, row 1 with 52
// characters, ends at column 53. Header and frame differ in background here, light grey against
// magenta, so the title stands out from the border. The window attribute, blue on blue (0x11),
// reads as hidden on a display without colours, but the text in light cyan on blue (0x1B) has the
// bright bit and stays visible.
constinit const InfoScreen LastGreatDay{
    .left = 20, .top = 10, .right = 75, .bottom = 21,
    .windowAttribute = Colours(Blue, Blue), .frameAttribute = Colours(LightGrey, Magenta),
    .headerAttribute = Colours(LightRed, LightGrey),
    .header = "About the Last Great Day",
    .textAttribute = Colours(LightCyan, Blue), .hidesCursor = true, .lines = LastGreatDayLines};

// clang-format on

}  // namespace luntar::shell::info_pages
