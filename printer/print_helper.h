#pragma once
// The print helper, luntar-print: it takes a listing as ESC/P bytes on its
// standard input, ended by a form feed, and prints it as a PDF to a file, or
// to a CUPS queue as the queue takes it (see document_format.h). The
// full-screen program hands such listings to it, so that fontconfig, zlib
// and libcups never load into the program itself:
//
//   luntar-print [--title TITLE] [--paper PAPER] DESTINATION
//   luntar-print --has-default-queue
//
// DESTINATION is cups:, cups:QUEUE, pdf:PATH, or pdf:- for standard output.
// PAPER is the user's, a name of libpaper's; without it the paper is the
// queue's, else the machine's (paper.h).
// The exit status is 0 when
// the listing was printed, else the run-time error number of the failure,
// with its reason in one line on standard error. Without a form feed at the
// end the listing was cut short: nothing is printed.

#include <string_view>

namespace luntar::printer::print_helper {

inline constexpr std::string_view ProgramName = "luntar-print";
inline constexpr std::string_view TitleOption = "--title";
inline constexpr std::string_view PaperOption = "--paper";
// Only asks whether CUPS has a default destination: Printed when it has,
// NoDefaultQueue when not.
inline constexpr std::string_view HasDefaultQueueOption = "--has-default-queue";
inline constexpr std::string_view StandardOutput = "-";  // as the path of pdf:

inline constexpr int Printed = 0;
inline constexpr int NoDefaultQueue = 1;

}  // namespace luntar::printer::print_helper
