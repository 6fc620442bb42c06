#include "printer/helper_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "printer/escp.h"
#include "printer/print_helper.h"
#include "process/argument_quoting.h"

namespace luntar::printer {

namespace {

namespace errors = printer::printer_errors;

constexpr std::string_view InstalledHelper = "/../libexec/luntar/luntar-print";
constexpr std::size_t LongestReason = 512;  // of the helper's one line
constexpr int AskEveryMilliseconds = 100;   // how often a wait asks the stop request

std::string ExecutableFolder() {
  std::array<char, PATH_MAX> buffer{};
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  std::string path(buffer.data(), static_cast<std::size_t>(length));
  return path.substr(0, path.find_last_of('/'));
}

void CloseQuietly(int& descriptor) {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
}

// The helper's first line, without the line end. The words may come from a
// CUPS server elsewhere; they go to a terminal, where a control character
// would act instead of showing.
std::string FirstLine(std::string text) {
  if (const auto end = text.find('\n'); end != std::string::npos) text.resize(end);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = '?';
  }
  return text;
}

// The status of the ended child, or -1 when it was lost; nothing while it
// still runs and `wait` is false.
std::optional<int> Reap(pid_t child, bool wait) {
  int status = 0;
  pid_t waited = -1;
  do {
    waited = ::waitpid(child, &status, wait ? 0 : WNOHANG);
  } while (waited < 0 && errno == EINTR);
  if (waited == 0) return std::nullopt;
  return waited < 0 ? -1 : status;
}

// Helpers that were told to end and had not yet: collected later, so that
// no stop waits on a server that does not answer.
std::vector<pid_t>& EndingHelpers() {
  static std::vector<pid_t> ending;
  return ending;
}

void ReapEndedHelpers() {
  auto& ending = EndingHelpers();
  std::erase_if(ending, [](pid_t child) { return Reap(child, false).has_value(); });
}

// A running helper: its process and the ends of its input and error pipes.
struct Helper {
  pid_t child = -1;
  int input = -1;
  int errors = -1;
  int spawnError = 0;
};

// Starts the helper with its standard input and error on pipes to us and
// its standard output on `output` (or /dev/null), every signal at its
// default and none blocked, whatever the terminal handling here has set,
// and in a process group of its own, so that the terminal's signals (a
// hang-up, Ctrl-C) reach this process only, which then ends it in order.
// Our end of its input does not block.
Helper Spawn(const std::string& path, std::vector<std::string> arguments, int output) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  Helper helper;
  std::array<int, 2> input{-1, -1};
  std::array<int, 2> errors{-1, -1};
  if (::pipe2(input.data(), O_CLOEXEC) != 0 || ::pipe2(errors.data(), O_CLOEXEC) != 0 ||
      ::fcntl(input[1], F_SETFL, O_NONBLOCK) != 0) {
    helper.spawnError = errno;
    for (int& end : input) CloseQuietly(end);
    for (int& end : errors) CloseQuietly(end);
    return helper;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigfillset(&all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  helper.spawnError =
      ::posix_spawn(&helper.child, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(input[0]);
  ::close(errors[1]);
  helper.input = input[1];
  helper.errors = errors[0];
  if (helper.spawnError != 0) {
    helper.child = -1;
    CloseQuietly(helper.input);
    CloseQuietly(helper.errors);
  }
  return helper;
}

bool IsRuntimeErrorNumber(int code) {
  return code == errors::FileNotFound || code == errors::PathNotFound ||
         code == errors::AccessDenied || code == errors::DiskWriteError ||
         code == errors::DeviceWriteFault;
}

}  // namespace

struct HelperPagePrinter::Verdict {
  int status = -1;  // as waitpid gives it; -1 when the helper was lost
  std::string line;
};

std::string FindPrintHelper() { return ExecutableFolder() + std::string(InstalledHelper); }

HelperPagePrinter::HelperPagePrinter(std::string helperPath, Destination destination,
                                     std::optional<Paper> paper, Printer* fallback)
    : helperPath_(std::move(helperPath)),
      destination_(std::move(destination)),
      paper_(std::move(paper)),
      fallback_(fallback) {}

HelperPagePrinter::~HelperPagePrinter() {
  EndHelper();
  ReapEndedHelpers();
}

std::string HelperPagePrinter::DestinationName() const {
  if (fellBack_) return fallback_->Name();
  return printedOn_.empty() ? DestinationText(destination_) : printedOn_;
}

void HelperPagePrinter::Fail(int errorNumber, std::string reason, int systemError) const {
  throw PrinterFailure(errorNumber, DestinationText(destination_), std::move(reason), systemError);
}

void HelperPagePrinter::FailToStart(int systemError) const {
  Fail(errors::DeviceWriteFault, "cannot start the print helper " +
                                     process::QuotedArgument(helperPath_) + ": " +
                                     std::generic_category().message(systemError));
}

void HelperPagePrinter::WaitUntilReady(int descriptor, short events) const {
  for (;;) {
    pollfd wanted{descriptor, events, 0};
    const int ready = ::poll(&wanted, 1, AskEveryMilliseconds);
    if (ready > 0) return;
    if (ready < 0 && errno != EINTR) return;  // the read or write that follows says why
    StopWhenRequested();
  }
}

std::string HelperPagePrinter::ReadReason(int descriptor) const {
  std::string text;
  std::array<char, 256> buffer{};
  for (;;) {
    WaitUntilReady(descriptor, POLLIN);
    const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;
    if (text.size() < LongestReason) text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return FirstLine(std::move(text));
}

HelperPagePrinter::Verdict HelperPagePrinter::Ask(std::string_view option) {
  std::vector<std::string> arguments = {std::string(print_helper::ProgramName),
                                        std::string(option)};
  if (option != print_helper::HasDefaultQueueOption) {
    arguments.push_back(DestinationText(destination_));
  }
  Helper query = Spawn(helperPath_, std::move(arguments), -1);
  if (query.spawnError != 0) FailToStart(query.spawnError);
  CloseQuietly(query.input);
  child_ = query.child;
  errors_ = query.errors;
  Verdict verdict;
  verdict.line = ReadReason(errors_);  // a stop ends the helper in AbandonListing or here
  CloseQuietly(errors_);
  verdict.status = Reap(std::exchange(child_, -1), true).value_or(-1);
  return verdict;
}

bool HelperPagePrinter::CupsHasDefault() {
  const Verdict verdict = Ask(print_helper::HasDefaultQueueOption);
  return verdict.status >= 0 && WIFEXITED(verdict.status) &&
         WEXITSTATUS(verdict.status) == print_helper::Printed;
}

void HelperPagePrinter::Check() {
  ReapEndedHelpers();
  try {
    if (fallback_ != nullptr && !CupsHasDefault()) {
      fallback_->Check();
      return;
    }
    if (const auto* pdf = std::get_if<PdfDestination>(&destination_)) {
      if (pdf->path == print_helper::StandardOutput) return;
      const FileError error = CheckWritable(pdf->path, FileUse::NotATerminal);
      if (error) {
        Fail(RuntimeErrorNumber(error.systemError, pdf->path), error.reason, error.systemError);
      }
      return;
    }
    const Verdict verdict = Ask(print_helper::CheckOption);
    if (verdict.status >= 0 && WIFEXITED(verdict.status) &&
        WEXITSTATUS(verdict.status) == print_helper::Printed) {
      return;
    }
    const int code = verdict.status >= 0 && WIFEXITED(verdict.status) ? WEXITSTATUS(verdict.status)
                                                                      : errors::DeviceWriteFault;
    Fail(IsRuntimeErrorNumber(code) ? code : errors::DeviceWriteFault,
         verdict.line.empty() ? "the print helper could not check the printer" : verdict.line);
  } catch (const ListingStopped&) {
    EndHelper();
    throw;
  }
}

void HelperPagePrinter::StartListing(std::string_view title) {
  ReapEndedHelpers();
  inputClosed_ = false;
  printedOn_.clear();
  // Without a CUPS default the listing goes to the port after all, whose
  // first write then reports what is wrong with it.
  fellBack_ = fallback_ != nullptr && !CupsHasDefault();
  if (fellBack_) return;
  std::vector<std::string> arguments = {std::string(print_helper::ProgramName),
                                        std::string(print_helper::TitleOption), std::string(title)};
  if (paper_) {
    arguments.emplace_back(print_helper::PaperOption);
    arguments.push_back(paper_->name);
  }
  int output = -1;
  if (const auto* pdf = std::get_if<PdfDestination>(&destination_)) {
    // The file is ours to put in its place, or to remove, however the helper ends.
    file_ = pdf->path == print_helper::StandardOutput
                ? std::make_unique<ReplacingFile>(STDOUT_FILENO, "standard output")
                : std::make_unique<ReplacingFile>(pdf->path, FileUse::NotATerminal);
    if (file_->Error() != 0) {
      const auto failed = std::move(file_);
      Fail(RuntimeErrorNumber(failed->Error(), failed->ErrorPath()), failed->Reason(),
           failed->Error());
    }
    output = file_->Descriptor();
    arguments.push_back(std::string(PdfPrefix) + std::string(print_helper::StandardOutput));
  } else {
    arguments.push_back(DestinationText(destination_));
  }
  const Helper helper = Spawn(helperPath_, std::move(arguments), output);
  if (helper.spawnError != 0) {
    file_.reset();
    FailToStart(helper.spawnError);
  }
  child_ = helper.child;
  input_ = helper.input;
  errors_ = helper.errors;
}

void HelperPagePrinter::Send(std::string_view bytes) {
  // A helper that stops reading must show as EPIPE here, not end this
  // process by SIGPIPE, whatever the process has done with that signal: the
  // signal is held back while writing, and one that came is taken back.
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
  bool broken = false;
  try {
    while (!bytes.empty() && !inputClosed_) {
      const ssize_t written = ::write(input_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN) {
          // The helper is busy, or kept waiting by its printer.
          WaitUntilReady(input_, POLLOUT);
          continue;
        }
        // The helper has stopped reading: its verdict says why.
        broken = errno == EPIPE;
        inputClosed_ = true;
        break;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw;
  }
  if (broken && sigismember(&before, SIGPIPE) == 0) {
    const timespec now{};
    while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void HelperPagePrinter::PrintPage(const PrintedPage& page) {
  if (fellBack_) {
    EscpPagePrinter(*fallback_).PrintPage(page);
    return;
  }
  StopWhenRequested();
  bytes_.clear();
  escp::AppendPage(bytes_, page);
  Send(bytes_);
  if (inputClosed_) Conclude();
}

void HelperPagePrinter::EndListing() {
  if (fellBack_) {
    fallback_->Close();
    return;
  }
  Send(std::string_view(&escp::FormFeed, 1));
  Conclude();
}

void HelperPagePrinter::EndHelper() {
  CloseQuietly(input_);
  CloseQuietly(errors_);
  if (child_ <= 0) return;
  // It cancels its job and removes what it made, mostly at once; a server
  // that does not answer must not hold this process up meanwhile.
  ::kill(child_, SIGTERM);
  constexpr int ChancesToEnd = 10;
  constexpr useconds_t Pause = 10'000;  // microseconds
  bool ended = false;
  for (int chance = 0; chance < ChancesToEnd && !ended; ++chance) {
    ended = Reap(child_, false).has_value();
    if (!ended) ::usleep(Pause);
  }
  if (!ended) EndingHelpers().push_back(child_);
  child_ = -1;
}

void HelperPagePrinter::AbandonListing() {
  if (fellBack_) {
    fallback_->Close();
    return;
  }
  EndHelper();
  file_.reset();  // an unfinished PDF goes, and the old file stays
}

void HelperPagePrinter::Conclude() {
  CloseQuietly(input_);
  const std::string line = ReadReason(errors_);
  CloseQuietly(errors_);
  const int status = Reap(std::exchange(child_, -1), true).value_or(-1);
  const std::unique_ptr<ReplacingFile> file = std::move(file_);
  if (status < 0) Fail(errors::DeviceWriteFault, "the print helper was lost");
  if (WIFSIGNALED(status)) {
    const int signalNumber = WTERMSIG(status);
    // The reader of the PDF went away, as from a filter.
    if (signalNumber == SIGPIPE) Fail(errors::DeviceWriteFault, std::strerror(EPIPE), EPIPE);
    const char* name = ::sigabbrev_np(signalNumber);
    Fail(errors::DeviceWriteFault,
         "the print helper was ended by signal " + std::to_string(signalNumber) +
             (name != nullptr ? " (SIG" + std::string(name) + ")" : std::string()));
  }
  const int code = WEXITSTATUS(status);
  if (code == print_helper::Printed && !inputClosed_) {
    if (file && !file->Commit()) {
      Fail(RuntimeErrorNumber(file->Error(), file->ErrorPath()), file->Reason(), file->Error());
    }
    if (std::holds_alternative<CupsDestination>(destination_)) printedOn_ = line;
    return;
  }
  if (code == print_helper::Printed) {
    Fail(errors::DeviceWriteFault, "the print helper stopped reading the listing");
  }
  // Any status but a run-time error number is the helper's own trouble.
  Fail(IsRuntimeErrorNumber(code) ? code : errors::DeviceWriteFault,
       line.empty() ? "the print helper failed with status " + std::to_string(code) : line);
}

}  // namespace luntar::printer
