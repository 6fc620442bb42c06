// bench_listing_pdf: the time and the peak memory to draw the printed
// listing as a PDF, for a page of 5 years up to the longest listing the
// program prints (3761 BC to AD 4015, 1,556 pages). Each size runs in a
// process of its own, so that its peak (VmHWM) is its own; the PDF goes to
// a sink that only counts its bytes. Then the longest listing as whole
// processes: luntar-dates --format pdf, against the other way a user makes
// such a PDF, luntar-dates' text through enscript and ps2pdf. A program
// that prints figures; run it by hand on a release build, it is not a test.

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "printer/page.h"
#include "printer/paper.h"
#include "printer/pdf/pdf_document.h"
#include "printer/sheet.h"
#include "reports/text/listing_pages.h"

namespace {

using namespace luntar;

struct Range {
  const char* name;
  std::int16_t first;
  std::int16_t last;
};

constexpr Range Ranges[] = {
    {"5 pages (AD 1901 to 1925)", 1901, 1925},
    {"20 pages (AD 1901 to 2000)", 1901, 2000},
    {"200 pages (AD 1001 to 2000)", 1001, 2000},
    {"1,556 pages (3761 BC to AD 4015)", -3761, 4015},
};
constexpr int Repeats = 3;  // the best of these is shown

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

struct Figures {
  double cpuSeconds;
  double wallSeconds;
  long peakKilobytes;
  std::size_t pages;
  std::size_t bytes;
};

Figures Draw(const Range& range) {
  std::size_t bytes = 0;
  const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  const double wallStart = Seconds(CLOCK_MONOTONIC);
  printer::PdfDocument document(printer::Sheet{printer::LetterPaper()},
                                reports::ListingTitle(range.first, range.last),
                                [&bytes](std::string_view piece) {
                                  bytes += piece.size();
                                  return true;
                                });
  reports::ForEachListingPage(range.first, range.last,
                              [&](const printer::PrintedPage& page) { document.AddPage(page); });
  document.Finish();
  return {Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart, Seconds(CLOCK_MONOTONIC) - wallStart,
          PeakKilobytes(), document.PageCount(), bytes};
}

// Runs Draw in a child process and reads its figures back through a pipe.
bool DrawApart(const Range& range, Figures& figures) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const Figures drawn = Draw(range);
    const bool sent = write(ends[1], &drawn, sizeof drawn) == static_cast<ssize_t>(sizeof drawn);
    _exit(sent ? 0 : 1);
  }
  close(ends[1]);
  const bool read =
      ::read(ends[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct ProcessFigures {
  double cpuSeconds;  // of the command and every process it waited for
  double wallSeconds;
  std::uintmax_t bytes;  // of the PDF it wrote
};

double CpuSeconds(const rusage& usage) {
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the shell command, which writes `pdf`, and measures it; false when it failed.
bool RunCommand(const std::string& command, const std::string& pdf, ProcessFigures& figures) {
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
  const double wallStart = Seconds(CLOCK_MONOTONIC);
  const int status = std::system(command.c_str());
  figures.wallSeconds = Seconds(CLOCK_MONOTONIC) - wallStart;
  rusage after{};
  getrusage(RUSAGE_CHILDREN, &after);
  figures.cpuSeconds = CpuSeconds(after) - CpuSeconds(before);
  std::error_code error;
  figures.bytes = std::filesystem::file_size(pdf, error);
  return status == 0 && !error && figures.bytes > 0;
}

bool Installed(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// The longest listing made into a PDF by whole processes, each the best of
// a few runs; pinned to one core, as the drawing above is.
int CompareProcesses() {
  std::string folder = (std::filesystem::temp_directory_path() / "luntar-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string dates = LUNTAR_DATES_BINARY;
  const std::string ours = folder + "/luntar.pdf";
  const std::string theirs = folder + "/enscript.pdf";
  struct Command {
    const char* name;
    std::string line;
    std::string pdf;
  };
  const Command commands[] = {
      {"luntar-dates --format pdf",
       "'" + dates + "' --format pdf --output '" + ours + "' 3761BC 4015", ours},
      {"luntar-dates | enscript | ps2pdf",
       "'" + dates + "' 3761BC 4015 | enscript -q -p - | ps2pdf - '" + theirs + "'", theirs},
  };
  std::printf("\nThe same listing as a PDF by whole processes, best of %d runs, one core\n",
              Repeats);
  std::printf("%-34s %9s %9s %11s\n", "command", "cpu s", "wall s", "PDF bytes");
  double oursWall = 0;
  for (const Command& command : commands) {
    if (command.pdf == theirs && (!Installed("enscript") || !Installed("ps2pdf"))) {
      std::printf("%-34s skipped: enscript or ps2pdf (ghostscript) is not installed\n",
                  command.name);
      continue;
    }
    ProcessFigures best{};
    for (int run = 0; run < Repeats; ++run) {
      ProcessFigures figures{};
      if (!RunCommand("taskset -c 0 sh -c \"" + command.line + "\"", command.pdf, figures)) {
        std::fprintf(stderr, "%s failed\n", command.name);
        std::filesystem::remove_all(folder);
        return 1;
      }
      if (run == 0 || figures.wallSeconds < best.wallSeconds) best = figures;
    }
    std::printf("%-34s %9.3f %9.3f %11ju", command.name, best.cpuSeconds, best.wallSeconds,
                best.bytes);
    if (command.pdf == ours) {
      oursWall = best.wallSeconds;
      std::printf("\n");
    } else {
      std::printf("   %.1f times as long\n", best.wallSeconds / oursWall);
    }
  }
  std::filesystem::remove_all(folder);
  return 0;
}

}  // namespace

int main() {
  std::printf("The printed listing as a PDF (Letter), best of %d runs, one core\n", Repeats);
  std::printf("%-34s %9s %9s %11s %11s %10s\n", "listing", "cpu s", "wall s", "VmHWM kB",
              "PDF bytes", "bytes/page");
  for (const Range& range : Ranges) {
    Figures best{};
    for (int run = 0; run < Repeats; ++run) {
      Figures figures{};
      if (!DrawApart(range, figures)) {
        std::fprintf(stderr, "drawing %s failed\n", range.name);
        return 1;
      }
      if (run == 0 || figures.cpuSeconds < best.cpuSeconds) best = figures;
    }
    std::printf("%-34s %9.3f %9.3f %11ld %11zu %10zu\n", range.name, best.cpuSeconds,
                best.wallSeconds, best.peakKilobytes, best.bytes, best.bytes / best.pages);
  }
  return CompareProcesses();
}
