#pragma once
// Printed pages as plain text, for a printer that takes nothing else: the
// text of every line without its trailing blanks, each line ended by a line
// feed, the empty lines at the foot of a page left out and a form feed
// after every page. Print modes have no place in it.

#include <string>

#include "printer/page.h"

namespace luntar::printer {

void AppendPlainTextPage(std::string& out, const PrintedPage& page);

}  // namespace luntar::printer
