#pragma once
// A print job on a CUPS queue through libcups. The queue is asked first
// what it takes (its driver's make and model, its document formats) and on
// what paper it prints (its own default media and that paper's margins);
// then the job is made, carrying its paper as the `media` option so that no
// driver rescales it, and its one document is sent as it is made. Every
// call's result is checked; a failure carries CUPS's own words, or says that
// the server could not be reached, did not answer or dropped the connection;
// a job that is not finished is cancelled.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "printer/document_format.h"
#include "printer/paper.h"
#include "printer/print_helper.h"
#include "printer/sheet.h"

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
  // `queue` is empty) and asks it what it supports. Throws CupsFailure.
  explicit CupsJob(std::string_view queue, CupsWaits waits = {});
  // Cancels the job unless Finish succeeded.
  ~CupsJob();
  CupsJob(const CupsJob&) = delete;
  CupsJob& operator=(const CupsJob&) = delete;

  QueueDescription Description() const;
  // The queue's own default paper (media-default, else the size of
  // media-col-default), when it has one.
  std::optional<Paper> DefaultPaper() const;
  // The paper as the queue prints it: its size as the queue has it (a
  // driver's A4 may be a fraction of a point off ISO's, which would make
  // CUPS move the page by as much), inside the margins the queue gives;
  // the usual margins where it gives none, or none at all (borderless);
  // the paper as it is, in the usual margins, where the queue does not know it.
  Sheet SheetFor(const Paper& paper) const;

  // Creates the job, on `paper` when given, and starts its document.
  // Throws CupsFailure.
  void Start(std::string_view title, DocumentFormat format, const std::optional<Paper>& paper);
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

// The PWG name of the paper's media, as a job's `media` names it
// ("iso_a4_210x297mm", or a custom size).
std::string MediaName(const Paper& paper);

// Whether CUPS has a default destination (lpoptions, LPDEST, PRINTER or the
// server's) that it can name. Throws CupsFailure when the server cannot be
// reached or does not answer.
bool CupsHasDefaultDestination(const CupsWaits& waits = {});

// Throws CupsFailure unless the queue (the default destination when empty)
// is there and accepts jobs; returns its name.
std::string CheckCupsQueue(std::string_view queue, const CupsWaits& waits = {});

}  // namespace luntar::printer
