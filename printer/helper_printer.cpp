#include "printer/helper_printer.h"

#include <fcntl.h>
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
#include <utility>
#include <vector>

#include "printer/escp.h"
#include "printer/print_helper.h"

namespace luntar::printer {

namespace {

namespace errors = printer::printer_errors;

constexpr std::string_view InstalledHelper = "/../libexec/luntar/luntar-print";
constexpr std::size_t LongestReason = 512;  // of the helper's one line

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

// The reason the helper gave: its first line, without the line end.
std::string ReadReason(int descriptor) {
  std::string text;
  std::array<char, 256> buffer{};
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (text.size() < LongestReason) text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  if (const auto end = text.find('\n'); end != std::string::npos) text.resize(end);
  // The words may come from a CUPS server elsewhere; the report goes to a
  // terminal, where a control character would act instead of showing.
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = '?';
  }
  return text;
}

int WaitFor(pid_t child) {
  int status = 0;
  pid_t waited = -1;
  do {
    waited = ::waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited < 0 ? -1 : status;
}

// A running helper: its process and the ends of its input and error pipes.
struct Helper {
  pid_t child = -1;
  int input = -1;
  int errors = -1;
  int spawnError = 0;
};

// Starts the helper with its standard input and error on pipes to us and
// its standard output on /dev/null, every signal at its default and none
// blocked, whatever the terminal handling here has set.
Helper Spawn(const std::string& path, std::vector<std::string> arguments,
             HelperOutput output = HelperOutput::Discarded) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  Helper helper;
  std::array<int, 2> input{-1, -1};
  std::array<int, 2> errors{-1, -1};
  if (::pipe2(input.data(), O_CLOEXEC) != 0 || ::pipe2(errors.data(), O_CLOEXEC) != 0) {
    helper.spawnError = errno;
    for (int& end : input) CloseQuietly(end);
    return helper;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  if (output == HelperOutput::Discarded) {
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
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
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

}  // namespace

std::string FindPrintHelper() { return ExecutableFolder() + std::string(InstalledHelper); }

HelperPagePrinter::HelperPagePrinter(std::string helperPath, Destination destination,
                                     std::optional<Paper> paper, Printer* fallback,
                                     HelperOutput output)
    : helperPath_(std::move(helperPath)),
      destination_(std::move(destination)),
      paper_(std::move(paper)),
      fallback_(fallback),
      output_(output) {}

HelperPagePrinter::~HelperPagePrinter() {
  // A listing left unfinished: the helper sees its input end without the
  // form feed and prints nothing.
  CloseQuietly(input_);
  CloseQuietly(errors_);
  if (child_ > 0) WaitFor(child_);
}

void HelperPagePrinter::Fail(int errorNumber, std::string reason) const {
  throw PrinterFailure(errorNumber, DestinationText(destination_), std::move(reason));
}

bool HelperPagePrinter::CupsHasDefault() const {
  const Helper query = Spawn(helperPath_, {std::string(print_helper::ProgramName),
                                           std::string(print_helper::HasDefaultQueueOption)});
  if (query.spawnError != 0) {
    Fail(errors::DeviceWriteFault,
         "cannot start the print helper " + helperPath_ + ": " + std::strerror(query.spawnError));
  }
  int input = query.input;
  int errorsEnd = query.errors;
  CloseQuietly(input);
  (void)ReadReason(errorsEnd);
  CloseQuietly(errorsEnd);
  const int status = WaitFor(query.child);
  return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == print_helper::Printed;
}

void HelperPagePrinter::StartListing(std::string_view title) {
  inputClosed_ = false;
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
  arguments.push_back(DestinationText(destination_));
  const Helper helper = Spawn(helperPath_, std::move(arguments), output_);
  if (helper.spawnError != 0) {
    Fail(errors::DeviceWriteFault,
         "cannot start the print helper " + helperPath_ + ": " + std::strerror(helper.spawnError));
  }
  child_ = helper.child;
  input_ = helper.input;
  errors_ = helper.errors;
}

bool HelperPagePrinter::Send(std::string_view bytes) {
  // A helper that stops reading must show as EPIPE here, not end this
  // process by SIGPIPE, whatever the process has done with that signal: the
  // signal is held back while writing, and one that came is taken back.
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
  bool broken = false;
  while (!bytes.empty() && !inputClosed_) {
    const ssize_t written = ::write(input_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      // The helper has stopped reading: its verdict says why.
      broken = errno == EPIPE;
      inputClosed_ = true;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (broken && sigismember(&before, SIGPIPE) == 0) {
    const timespec now{};
    while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return !inputClosed_;
}

void HelperPagePrinter::PrintPage(const PrintedPage& page) {
  if (fellBack_) {
    EscpPagePrinter(*fallback_).PrintPage(page);
    return;
  }
  bytes_.clear();
  escp::AppendPage(bytes_, page);
  if (!Send(bytes_)) Conclude();
}

void HelperPagePrinter::EndListing() {
  if (fellBack_) return;
  Send(std::string_view(&escp::FormFeed, 1));
  Conclude();
}

void HelperPagePrinter::Conclude() {
  CloseQuietly(input_);
  const std::string reason = ReadReason(errors_);
  CloseQuietly(errors_);
  const int status = WaitFor(child_);
  child_ = -1;
  if (status < 0) Fail(errors::DeviceWriteFault, "the print helper was lost");
  if (WIFSIGNALED(status)) {
    Fail(errors::DeviceWriteFault,
         "the print helper was ended by signal " + std::to_string(WTERMSIG(status)));
  }
  const int code = WEXITSTATUS(status);
  if (code == print_helper::Printed && !inputClosed_) return;
  if (code == print_helper::Printed) {
    Fail(errors::DeviceWriteFault, "the print helper stopped reading the listing");
  }
  // Any status but a run-time error number is the helper's own trouble.
  const bool known = code == errors::FileNotFound || code == errors::PathNotFound ||
                     code == errors::AccessDenied || code == errors::DiskWriteError;
  Fail(known ? code : errors::DeviceWriteFault,
       reason.empty() ? "the print helper failed with status " + std::to_string(code) : reason);
}

}  // namespace luntar::printer
