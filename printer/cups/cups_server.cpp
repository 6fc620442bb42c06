#include "printer/cups/cups_server.h"

#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <cerrno>
#include <system_error>

#include "printer/cups/cups_job.h"
#include "process/argument_quoting.h"

namespace luntar::printer {

namespace {

// How often a wait on the server stops to ask whether to go on.
constexpr double AskEverySeconds = 1.0;

std::string SystemReason(int systemError) { return std::generic_category().message(systemError); }

// Errors of a connection that the server, or the way to it, closed.
bool IsLostConnection(int systemError) {
  return systemError == EPIPE || systemError == ECONNRESET || systemError == ECONNABORTED ||
         systemError == ENOTCONN || systemError == ESHUTDOWN;
}

// The server as the user names it in CUPS_SERVER: a socket, or a host with
// its port where that is not IPP's own.
std::string ServerName() {
  std::string name = cupsServer();
  constexpr int IppPort = 631;
  if (!name.starts_with('/') && ippPort() != IppPort) name += ":" + std::to_string(ippPort());
  return name;
}

// Why no connection could be made to `host`: libcups keeps only that it
// failed, so the way is tried once more here, briefly, for the system's own
// reason (no such socket, refused, no route, a name that is not known).
std::string WhyUnreachable(const std::string& host, int port, bool waitedFullTime,
                           int timeoutSeconds) {
  if (waitedFullTime) return "no answer for " + std::to_string(timeoutSeconds) + " seconds";
  http_addrlist_t* addresses =
      httpAddrGetList(host.c_str(), AF_UNSPEC, std::to_string(port).c_str());
  if (addresses == nullptr) {
    const char* words = cupsLastErrorString();
    return words != nullptr && *words != '\0' ? words : "the name is not known";
  }
  constexpr int TryMilliseconds = 1000;
  int reason = 0;
  for (const http_addrlist_t* address = addresses; address != nullptr; address = address->next) {
    const int socket =
        ::socket(address->addr.addr.sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) {
      reason = errno;
      continue;
    }
    int result = ::connect(socket, &address->addr.addr,
                           static_cast<socklen_t>(httpAddrLength(&address->addr)));
    if (result != 0 && errno == EINPROGRESS) {
      pollfd ready{socket, POLLOUT, 0};
      int error = 0;
      socklen_t length = sizeof error;
      if (::poll(&ready, 1, TryMilliseconds) == 1 &&
          ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0) {
        result = error == 0 ? 0 : -1;
        errno = error;
      } else {
        errno = ETIMEDOUT;
      }
    }
    reason = result == 0 ? 0 : errno;
    ::close(socket);
    if (reason == 0) break;
  }
  httpAddrFreeList(addresses);
  return reason != 0 ? SystemReason(reason) : "no answer";
}

// Shuts down every socket of the process: the connections libcups waits on,
// its own ones too.
void ShutDownSockets() {
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return;
  const int own = ::dirfd(folder);
  while (const dirent* entry = ::readdir(folder)) {
    char* end = nullptr;
    const long descriptor = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || descriptor == own) continue;
    struct stat status {};
    const int fd = static_cast<int>(descriptor);
    if (::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode)) ::shutdown(fd, SHUT_RDWR);
  }
  ::closedir(folder);
}

}  // namespace

CupsServer::Call::Call(CupsServer& server) : server_(server) {
  server_.callStart_ = Clock::now().time_since_epoch().count();
  server_.inCall_ = true;
}

CupsServer::Call::~Call() { server_.inCall_ = false; }

CupsServer::CupsServer(int timeoutSeconds, std::function<bool()> stopRequested)
    : name_(ServerName()),
      timeoutSeconds_(timeoutSeconds),
      stopRequested_(std::move(stopRequested)) {
  const std::string host = cupsServer();
  const auto start = std::chrono::steady_clock::now();
  http_ = httpConnect2(host.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                       timeoutSeconds * 1000, nullptr);
  if (http_ == nullptr) {
    const bool waitedFullTime =
        std::chrono::steady_clock::now() - start >= std::chrono::seconds(timeoutSeconds);
    throw CupsFailure("cannot reach the print server " + QuotedName() + ": " +
                      WhyUnreachable(host, ippPort(), waitedFullTime, timeoutSeconds));
  }
  httpSetTimeout(http_, AskEverySeconds, KeepWaiting, this);
  watchdog_ = std::thread([this] { Watch(); });
}

CupsServer::~CupsServer() {
  {
    const std::lock_guard lock(watchMutex_);
    closing_ = true;
  }
  watchWake_.notify_one();
  watchdog_.join();
  httpClose(http_);
}

bool CupsServer::TimeIsUp() {
  if (stopRequested_ && stopRequested_()) {
    stopped_ = true;
    return true;
  }
  const Clock::time_point start{Clock::duration(callStart_.load())};
  if (Clock::now() - start >= std::chrono::seconds(timeoutSeconds_)) {
    timedOut_ = true;
    return true;
  }
  return false;
}

int CupsServer::KeepWaiting(http_t*, void* self) {
  return static_cast<CupsServer*>(self)->TimeIsUp() ? 0 : 1;
}

void CupsServer::Watch() {
  constexpr auto LookEvery = std::chrono::milliseconds(100);
  std::unique_lock lock(watchMutex_);
  while (!watchWake_.wait_for(lock, LookEvery, [this] { return closing_; })) {
    // Any wait on the server ends, and the call fails and says why; so
    // does a connection that libcups makes anew to try again.
    if (inCall_ && TimeIsUp()) ShutDownSockets();
  }
}

std::string CupsServer::QuotedName() const { return process::QuotedArgument(name_); }

std::string CupsServer::FailureText(std::string_view doing) const {
  if (stopped_) return std::string(doing) + " was stopped";
  if (timedOut_) {
    return "the print server " + QuotedName() + " did not answer for " +
           std::to_string(timeoutSeconds_) + " seconds";
  }
  const int systemError = httpError(http_);
  if (IsLostConnection(systemError)) {
    return "the connection to the print server " + QuotedName() + " was lost";
  }
  const char* reason = cupsLastErrorString();
  if (reason != nullptr && *reason != '\0') return reason;
  if (systemError != 0) return std::string(doing) + " failed: " + SystemReason(systemError);
  return std::string(doing) + " failed";
}

void CupsServer::Fail(std::string_view doing) const { throw CupsFailure(FailureText(doing)); }

}  // namespace luntar::printer
