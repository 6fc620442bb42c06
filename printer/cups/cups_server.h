#pragma once
// The connection to the CUPS server that CUPS_SERVER, client.conf or the
// local socket names, which is where the queues live; for the CUPS units
// only. A call that waits on the server gives up when the server has not
// answered for the time given, or when the stop request says so, and every
// failure is told in words that say what went wrong: the server that could
// not be reached or did not answer, the connection that was lost, or CUPS's
// own words for a request it refused.

#include <cups/cups.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace luntar::printer {

class CupsServer {
 public:
  // Connects; throws CupsFailure ("cannot reach the print server ...").
  CupsServer(int timeoutSeconds, std::function<bool()> stopRequested = {});
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  http_t* Http() const { return http_; }
  // Marks the start of a call that may wait on the server: the time it may
  // wait counts from here.
  void BeginCall();
  // What went wrong with the call that failed, `doing` naming it where CUPS
  // has no words of its own.
  std::string FailureText(std::string_view doing) const;
  [[noreturn]] void Fail(std::string_view doing) const;
  // The server, quoted for a message.
  std::string QuotedName() const;
  bool GaveUp() const { return timedOut_ || stopped_; }

 private:
  static int KeepWaiting(http_t* http, void* server);
  http_t* http_ = nullptr;
  std::string name_;
  int timeoutSeconds_;
  std::function<bool()> stopRequested_;
  std::chrono::steady_clock::time_point callStart_;
  bool timedOut_ = false;
  bool stopped_ = false;
};

}  // namespace luntar::printer
