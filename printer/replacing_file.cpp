#include "printer/replacing_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "printer/link_paths.h"

namespace luntar::printer {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr mode_t NewFileMode = 0666;  // less the umask, as any new file
constexpr mode_t ModeBits = 07777;
constexpr std::string_view TemporarySuffix = ".XXXXXX";
// The error of a terminal refused for a PDF.
constexpr int NotATerminalError = ENOTTY;

std::string SystemReason(int systemError) { return std::generic_category().message(systemError); }

FileError ErrorOf(int systemError) { return {systemError, SystemReason(systemError)}; }

// Hidden beside the file: ".NAME.XXXXXX" in the same folder, so that the
// rename stays on one file system.
std::string TemporaryNameFor(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + std::string(TemporarySuffix);
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

bool MayWrite(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Where a listing for `path` goes, and what is there now.
struct Place {
  enum class Kind { Missing, Regular, Folder, Other, Unreachable } kind = Kind::Missing;
  std::string target;
  struct stat status {};
  int systemError = 0;  // for Unreachable: why stat failed
};

Place PlaceOf(const std::string& path) {
  Place place;
  const LinkEnd end = FollowLinks(path);
  place.target = end.path;
  if (::stat(place.target.c_str(), &place.status) != 0) {
    place.systemError = errno;
    place.kind = errno == ENOENT ? Place::Kind::Missing : Place::Kind::Unreachable;
    return place;
  }
  if (end.magic) {
    // Another name of an open file: written through it, whatever it is.
    place.kind = S_ISDIR(place.status.st_mode) ? Place::Kind::Folder : Place::Kind::Other;
  } else if (S_ISREG(place.status.st_mode)) {
    place.kind = Place::Kind::Regular;
  } else if (S_ISDIR(place.status.st_mode)) {
    place.kind = Place::Kind::Folder;
  } else {
    place.kind = Place::Kind::Other;
  }
  return place;
}

// Opens a device, a pipe or a name of an open file for writing, without
// waiting for a pipe's reader: none is an error here, not a hang.
int OpenDirectly(const std::string& path, FileUse use, FileError& error) {
  int descriptor = -1;
  do {
    descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    const int why = errno;
    struct stat status {};
    if (why == ENXIO && ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) {
      error = {why, "no program is reading from the pipe"};
    } else {
      error = ErrorOf(why);
    }
    return -1;
  }
  if (use == FileUse::NotATerminal && ::isatty(descriptor) == 1) {
    ::close(descriptor);
    error = {NotATerminalError, "a PDF is not written to a terminal"};
    return -1;
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    error = ErrorOf(errno);
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

// --- Removing the temporary file when a signal ends the process --------

// One temporary file at a time: the programs write one listing at a time.
std::array<char, PATH_MAX> pendingTemporary{};
volatile std::sig_atomic_t pendingSet = 0;

void SetPending(const std::string& path) {
  pendingSet = 0;
  if (path.size() >= pendingTemporary.size()) return;
  std::memcpy(pendingTemporary.data(), path.c_str(), path.size() + 1);
  pendingSet = 1;
}

void ClearPending() { pendingSet = 0; }

constexpr std::array CleanedUpSignals{
    SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGPIPE, SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGSYS,  SIGTRAP};

std::array<struct sigaction, NSIG> previousActions{};
std::array<bool, NSIG> installed{};

// A stack of its own, so that the handler runs after the stack ran out.
constexpr std::size_t AlternateStackSize = 64 * 1024;
alignas(16) std::array<char, AlternateStackSize> alternateStack{};

void RemovePendingThenEnd(int signalNumber, siginfo_t* info, void*) {
  const int savedErrno = errno;
  if (pendingSet != 0) {
    ::unlink(pendingTemporary.data());
    pendingSet = 0;
  }
  const auto slot = static_cast<std::size_t>(signalNumber);
  if (signalNumber > 0 && signalNumber < NSIG && installed[slot]) {
    sigaction(signalNumber, &previousActions[slot], nullptr);
  } else {
    signal(signalNumber, SIG_DFL);
  }
  // A fault comes back by itself when the instruction runs again, under the
  // action put back; anything else has to be sent again.
  const bool fault = signalNumber == SIGSEGV || signalNumber == SIGBUS || signalNumber == SIGFPE ||
                     signalNumber == SIGILL;
  if (!(fault && info != nullptr && info->si_code > 0)) raise(signalNumber);
  errno = savedErrno;
}

}  // namespace

FileError CheckWritable(const std::string& path, FileUse use) {
  const Place place = PlaceOf(path);
  switch (place.kind) {
    case Place::Kind::Unreachable: return ErrorOf(place.systemError);
    case Place::Kind::Folder: return ErrorOf(EISDIR);
    case Place::Kind::Regular: return MayWrite(place.target) ? FileError{} : ErrorOf(EACCES);
    case Place::Kind::Other: {
      FileError error;
      const int descriptor = OpenDirectly(place.target, use, error);
      if (descriptor >= 0) ::close(descriptor);
      return error;
    }
    case Place::Kind::Missing: {
      const std::string folder = FolderOf(place.target);
      const std::string where = folder.empty() ? "." : folder;
      if (::faccessat(AT_FDCWD, where.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return ErrorOf(errno);
      return {};
    }
  }
  return {};
}

bool NamesATerminal(const std::string& path) {
  const Place place = PlaceOf(path);
  if (place.kind != Place::Kind::Other || !S_ISCHR(place.status.st_mode)) return false;
  FileError error;
  const int descriptor = OpenDirectly(place.target, FileUse::NotATerminal, error);
  if (descriptor >= 0) ::close(descriptor);
  return error.systemError == NotATerminalError;
}

ReplacingFile::ReplacingFile(std::string path, FileUse use) : path_(std::move(path)) {
  buffer_.reserve(BufferSize);
  const Place place = PlaceOf(path_);
  target_ = place.target;
  switch (place.kind) {
    case Place::Kind::Unreachable: Fail(place.systemError, target_); return;
    case Place::Kind::Folder: Fail(EISDIR, target_); return;
    case Place::Kind::Other: {
      FileError error;
      descriptor_ = OpenDirectly(target_, use, error);
      if (descriptor_ < 0) {
        Fail(std::move(error), target_);
        return;
      }
      // A name of an open regular file (/dev/stdout to a file) gets the
      // listing alone, as the shell's > gives it.
      struct stat status {};
      if (::fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode) &&
          ::ftruncate(descriptor_, 0) != 0) {
        Fail(errno, target_);
      }
      return;
    }
    case Place::Kind::Regular:
      if (!MayWrite(target_)) {
        Fail(EACCES, target_);
        return;
      }
      break;
    case Place::Kind::Missing: break;
  }

  const bool exists = place.kind == Place::Kind::Regular;
  const bool inPlace = exists && place.status.st_nlink > 1;
  if (!inPlace) {
    temporaryPath_ = TemporaryNameFor(target_);
    descriptor_ = ::mkostemp(temporaryPath_.data(), O_CLOEXEC);
    if (descriptor_ >= 0) {
      SetPending(temporaryPath_);
      const mode_t mode = exists ? place.status.st_mode & ModeBits : NewFileMode & ~CurrentUmask();
      // The owner and group first: fchmod after fchown keeps the set-id bits.
      const bool kept =
          !exists || ::fchown(descriptor_, place.status.st_uid, place.status.st_gid) == 0;
      if (kept) {
        if (::fchmod(descriptor_, mode) != 0) Fail(errno, temporaryPath_);
        return;
      }
      // A new file could not be the old one's: write the old one instead.
      ::close(descriptor_);
      ::unlink(temporaryPath_.c_str());
      ClearPending();
    } else {
      const int why = errno;
      const bool folderClosed = why == EACCES || why == EPERM || why == EROFS;
      if (!exists || !folderClosed) {
        temporaryPath_.clear();
        Fail(why, target_);
        return;
      }
    }
    descriptor_ = -1;
    temporaryPath_.clear();
  }
  do {
    descriptor_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  } while (descriptor_ < 0 && errno == EINTR);
  if (descriptor_ < 0) Fail(errno, target_);
}

ReplacingFile::ReplacingFile(int descriptor, std::string name)
    : path_(std::move(name)), descriptor_(descriptor), ownsDescriptor_(false) {
  buffer_.reserve(BufferSize);
}

ReplacingFile::~ReplacingFile() {
  if (descriptor_ >= 0 && ownsDescriptor_) ::close(descriptor_);
  if (!committed_ && !temporaryPath_.empty()) {
    ::unlink(temporaryPath_.c_str());
    ClearPending();
  }
}

bool ReplacingFile::Fail(int systemError, const std::string& where) {
  return Fail(ErrorOf(systemError), where);
}

bool ReplacingFile::Fail(FileError error, const std::string& where) {
  if (!error_) {
    error_ = std::move(error);
    errorPath_ = where;
  }
  return false;
}

bool ReplacingFile::Flush() {
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    const ssize_t written = ::write(descriptor_, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(errno, path_);
    }
    if (written == 0) return Fail(EIO, path_);
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  buffer_.clear();
  return true;
}

bool ReplacingFile::Write(std::string_view bytes) {
  if (error_) return false;
  if (buffer_.size() + bytes.size() > BufferSize && !Flush()) return false;
  if (bytes.size() >= BufferSize) {
    buffer_.assign(bytes);
    return Flush();
  }
  buffer_.append(bytes);
  return true;
}

bool ReplacingFile::Commit() {
  if (error_ || !Flush()) return false;
  // On the disk before it takes the old file's place, so that even a crash
  // leaves one whole document there or the other.
  if (!temporaryPath_.empty() && ::fsync(descriptor_) != 0) return Fail(errno, path_);
  if (!ownsDescriptor_) {
    committed_ = true;
    return true;
  }
  const int descriptor = std::exchange(descriptor_, -1);
  if (::close(descriptor) != 0) return Fail(errno, path_);
  if (!temporaryPath_.empty()) {
    if (std::rename(temporaryPath_.c_str(), target_.c_str()) != 0) return Fail(errno, path_);
    ClearPending();
  }
  committed_ = true;
  return true;
}

void RemoveTemporaryFileOnSignals() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    stack_t own{};
    own.ss_sp = alternateStack.data();
    own.ss_size = alternateStack.size();
    sigaltstack(&own, nullptr);
  }
  struct sigaction action {};
  action.sa_sigaction = RemovePendingThenEnd;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : CleanedUpSignals) sigaddset(&action.sa_mask, signalNumber);
  for (const int signalNumber : CleanedUpSignals) {
    const auto slot = static_cast<std::size_t>(signalNumber);
    if (installed[slot]) continue;
    struct sigaction previous {};
    if (sigaction(signalNumber, nullptr, &previous) != 0) continue;
    if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN) continue;
    previousActions[slot] = previous;
    installed[slot] = sigaction(signalNumber, &action, nullptr) == 0;
  }
}

}  // namespace luntar::printer
