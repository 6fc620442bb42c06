#pragma once
// A print job on a CUPS queue through libcups, its one document a PDF sent
// as it is drawn. Every call's result is checked; a failure carries CUPS's
// own words, and a job that is not finished is cancelled.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "printer/paper.h"

namespace luntar::printer {

struct CupsFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class CupsJob {
 public:
  // Finds the queue (the default destination when `queue` is empty),
  // connects to it and creates the job. Throws CupsFailure.
  CupsJob(std::string_view queue, std::string_view title);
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

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
  int jobId_ = 0;
  std::string writeError_;
  bool finished_ = false;
};

// Whether CUPS has a default destination (lpoptions, LPDEST, PRINTER or the
// server's) that it can name.
bool CupsHasDefaultDestination();

}  // namespace luntar::printer
