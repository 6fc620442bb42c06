#pragma once
// The connection to the CUPS server that CUPS_SERVER, client.conf or the
// local socket names, which is where the queues live; for the CUPS units
// only. A call that waits on the server gives up when the server has not
// answered for the time given, or when the stop request says so, and every
// failure is told in words that say what went wrong: the server that could
// not be reached or did not answer, the connection that was lost, or CUPS's
// own words for a request it refused.
//
// libcups asks its time-out callback only on some of its waits, and when a
// queue cannot be found it goes on to look for it on a connection of its
// own (which waits 60 seconds at a time, and tries again), so a watchdog
// thread makes sure of it: when a call's time is up or the stop request says
// so, it shuts every socket of the process (the helper has no others), which
// ends any wait on them, until the call has returned.

#include <cups/cups.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace luntar::printer {

class CupsServer {
 public:
  // Connects; throws CupsFailure ("cannot reach the print server ...").
  CupsServer(int timeoutSeconds, std::function<bool()> stopRequested = {});
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  http_t* Http() const { return http_; }

  // A call that may wait on the server, for as long as the object lives:
  // the time it may wait counts from its start.
  class Call {
   public:
    explicit Call(CupsServer& server);
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

   private:
    CupsServer& server_;
  };
  [[nodiscard]] Call BeginCall() { return Call(*this); }
  // What went wrong with the call that failed, `doing` naming it where CUPS
  // has no words of its own.
  std::string FailureText(std::string_view doing) const;
  [[noreturn]] void Fail(std::string_view doing) const;
  // The server, quoted for a message.
  std::string QuotedName() const;
  bool GaveUp() const { return timedOut_ || stopped_; }

 private:
  using Clock = std::chrono::steady_clock;
  static int KeepWaiting(http_t* http, void* server);
  // Whether to give up now; marks why.
  bool TimeIsUp();
  void Watch();
  http_t* http_ = nullptr;
  std::string name_;
  int timeoutSeconds_;
  std::function<bool()> stopRequested_;
  std::atomic<Clock::rep> callStart_{0};
  std::atomic<bool> inCall_{false};
  std::atomic<bool> timedOut_{false};
  std::atomic<bool> stopped_{false};
  std::mutex watchMutex_;
  std::condition_variable watchWake_;
  bool closing_ = false;  // under watchMutex_
  std::thread watchdog_;
};

}  // namespace luntar::printer
