#pragma once
// A print job on a CUPS queue through libcups, its one document a PDF sent
// as it is drawn. Every call's result is checked; a failure carries CUPS's
// own words, or says that the server could not be reached, did not answer
// or dropped the connection; a job that is not finished is cancelled.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "printer/paper.h"
#include "printer/print_helper.h"

namespace luntar::printer {

struct CupsFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How long a call may wait on a server that does not answer, and what else
// stops the wait (checked every second).
struct CupsWaits {
  int timeoutSeconds = print_helper::ServerTimeoutSeconds;
  std::function<bool()> stopRequested;
};

class CupsJob {
 public:
  // Connects to the server, finds the queue (the default destination when
  // `queue` is empty) and creates the job. Throws CupsFailure.
  CupsJob(std::string_view queue, std::string_view title, CupsWaits waits = {});
  // Cancels the job unless Finish succeeded.
  ~CupsJob();
  CupsJob(const CupsJob&) = delete;
  CupsJob& operator=(const CupsJob&) = delete;

  // The queue's default paper, when it is one of ours.
  std::optional<Paper> QueuePaper() const;
  // Starts the document. Throws CupsFailure.
  void StartDocument(std::string_view name);
  // Sends part of the document; false when CUPS did not take it, with its
  // reason in WriteError (which Finish then throws).
  bool Write(std::string_view bytes);
  const std::string& WriteError() const { return writeError_; }
  // Ends the document and with it the job. Throws CupsFailure.
  void Finish();

  // The queue the job is on: the default destination's name for cups:.
  const std::string& QueueName() const { return queueName_; }

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
  std::string queueName_;
  int jobId_ = 0;
  std::string writeError_;
  bool finished_ = false;
};

// Whether CUPS has a default destination (lpoptions, LPDEST, PRINTER or the
// server's) that it can name. Throws CupsFailure when the server cannot be
// reached or does not answer.
bool CupsHasDefaultDestination(const CupsWaits& waits = {});

// Throws CupsFailure unless the queue (the default destination when empty)
// is there and accepts jobs; returns its name.
std::string CheckCupsQueue(std::string_view queue, const CupsWaits& waits = {});

}  // namespace luntar::printer
