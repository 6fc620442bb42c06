#pragma once
// A print job on a CUPS queue through libcups. The queue is asked first
// what it takes (its driver's make and model, its document formats) and on
// what paper it prints (its own default media and that paper's margins);
// then the job is made, carrying its paper as the `media` option so that no
// driver rescales it, and its one document is sent as it is made. Every
// call's result is checked; a failure carries CUPS's own words, and a job
// that is not finished is cancelled.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "printer/document_format.h"
#include "printer/paper.h"
#include "printer/sheet.h"

namespace luntar::printer {

struct CupsFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class CupsJob {
 public:
  // Finds the queue (the default destination when `queue` is empty) and
  // asks it what it supports. Throws CupsFailure.
  explicit CupsJob(std::string_view queue);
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

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
  int jobId_ = 0;
  std::string writeError_;
  bool finished_ = false;
};

// The PWG name of the paper's media, as a job's `media` names it
// ("iso_a4_210x297mm", or a custom size).
std::string MediaName(const Paper& paper);

// Whether CUPS has a default destination (lpoptions, LPDEST, PRINTER or the
// server's) that it can name.
bool CupsHasDefaultDestination();

}  // namespace luntar::printer
