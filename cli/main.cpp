// luntar-dates: the Holy Days of a range of years on standard output.
// Exit status: 0 done, 1 the output could not be written, 2 bad arguments.

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "cli/arguments.h"
#include "cli/dates_output.h"
#include "process/start_up.h"

namespace {

using namespace luntar::cli;

constexpr int ExitOk = 0;
constexpr int ExitWriteFailed = 1;
constexpr int ExitBadArguments = 2;

// Standard error is unbuffered and the message short, so one write suffices;
// if even that fails there is no one left to tell.
void ReportError(std::string_view message) {
  const std::string line = std::string(ToolName) + ": " + std::string(message) + "\n";
  (void)!write(STDERR_FILENO, line.data(), line.size());
}

// Writes straight to the descriptor so that every failure is seen where it
// happens, with its errno, instead of at some later buffer flush.
bool WriteAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int OutputFailed() {
  ReportError(std::string("cannot write the output: ") + std::strerror(errno));
  return ExitWriteFailed;
}

// close() reports what a file system may only notice at the end (NFS, quotas).
int Finish() {
  if (close(STDOUT_FILENO) != 0) return OutputFailed();
  return ExitOk;
}

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

}  // namespace

int main(int argc, char** argv) {
  luntar::process::PrepareProcess();
  // A reader that goes away (a closed pipe) must show up as a failed write
  // with a message, not as a silent death by signal.
  std::signal(SIGPIPE, SIG_IGN);

  const ParsedArguments parsed = ParseArguments(argc, argv);
  return std::visit(
      Overloaded{
          [](const ArgumentError& error) {
            ReportError(error.message);
            return ExitBadArguments;
          },
          [](const HelpRequest&) { return WriteAll(UsageText()) ? Finish() : OutputFailed(); },
          [](const VersionRequest&) {
            return WriteAll(VersionLine()) ? Finish() : OutputFailed();
          },
          [](const DatesRequest& request) {
            switch (WriteDates(request, WriteAll)) {
              case WriteOutcome::Done:
                return Finish();
              case WriteOutcome::SinkFailed:
                return OutputFailed();
              case WriteOutcome::NoSchedule:
                break;
            }
            ReportError("internal error: the calendar has no dates for a year of the range");
            return ExitWriteFailed;
          },
      },
      parsed);
}
