#pragma once
// The print helper, luntar-print: it takes a listing as ESC/P bytes on its
// standard input, ended by a form feed, and prints it as a PDF to a file, or
// to a CUPS queue as the queue takes it (see document_format.h). The
// full-screen program hands such listings to it, so that fontconfig, zlib
// and libcups never load into the program itself:
//
//   luntar-print [--title TITLE] [--paper PAPER] DESTINATION
//   luntar-print --check DESTINATION
//   luntar-print --has-default-queue
//
// DESTINATION is cups:, cups:QUEUE, pdf:PATH, or pdf:- for standard output.
// PAPER is the user's, a name of libpaper's; without it the paper is the
// queue's, else the machine's (paper.h).
// The exit status is 0 when the listing was printed (or the destination
// could take one), else the run-time error number of the failure, with its
// reason in one line on standard error; after printing to CUPS the one line
// is the queue the listing went to. Without a form feed at the end the
// listing was cut short: nothing is printed. A CUPS server that does not
// answer for ServerTimeoutSeconds is given up. SIGTERM, SIGHUP and SIGINT,
// and the end of the process that started it, end the helper: a job not yet
// submitted is cancelled, a temporary file removed. When the reader of its
// standard output goes away, it ends by SIGPIPE, as a filter does.

#include <string_view>

namespace luntar::printer::print_helper {

inline constexpr std::string_view ProgramName = "luntar-print";
inline constexpr std::string_view TitleOption = "--title";
inline constexpr std::string_view PaperOption = "--paper";
// Whether a listing could be printed on the destination now: the file can
// be written, the queue is there and takes jobs.
inline constexpr std::string_view CheckOption = "--check";
// Only asks whether CUPS has a default destination: Printed when it has,
// NoDefaultQueue when not, and a run-time error number with its reason when
// the server cannot be reached.
inline constexpr std::string_view HasDefaultQueueOption = "--has-default-queue";
inline constexpr std::string_view StandardOutput = "-";  // as the path of pdf:

inline constexpr int Printed = 0;
inline constexpr int NoDefaultQueue = 1;

inline constexpr int ServerTimeoutSeconds = 30;

}  // namespace luntar::printer::print_helper
