#include "printer/cups/cups_job.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cmath>
#include <cstdlib>

#include "printer/cups/cups_server.h"
#include "process/argument_quoting.h"

namespace luntar::printer {

namespace {

// Media sizes in hundredths of millimetres, told apart within a millimetre.
struct MediaSize {
  int width;
  int length;
  Paper paper;
};
constexpr MediaSize KnownMedia[] = {{21000, 29700, Paper::A4}, {21590, 27940, Paper::Letter}};
constexpr int MediaTolerance = 100;

// Time enough to cancel a job that could not be finished.
constexpr int CancelTimeoutSeconds = 5;

// The queue, asked of the server, or nullptr when there is none; `queue`
// empty for the default destination.
cups_dest_t* FindQueue(CupsServer& server, std::string_view queue) {
  const std::string name(queue);
  const auto call = server.BeginCall();
  return cupsGetNamedDest(server.Http(), name.empty() ? nullptr : name.c_str(), nullptr);
}

bool Succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

std::optional<Paper> PaperOfSize(int width, int length) {
  for (const MediaSize& known : KnownMedia) {
    if (std::abs(width - known.width) <= MediaTolerance &&
        std::abs(length - known.length) <= MediaTolerance) {
      return known.paper;
    }
  }
  return std::nullopt;
}

// Whether the queue takes jobs now, as the server says; a queue that does
// not say is taken at its word when the job is made.
bool AcceptsJobs(CupsServer& server, const cups_dest_t& dest) {
  const char* uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
  if (uri == nullptr) return true;
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "printer-is-accepting-jobs");
  ipp_t* response = nullptr;
  {
    const auto call = server.BeginCall();
    response = cupsDoRequest(server.Http(), request, "/");
  }
  if (response == nullptr) server.Fail("asking the print queue whether it takes jobs");
  ipp_attribute_t* accepting =
      ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  const bool accepts = accepting == nullptr || ippGetBoolean(accepting, 0) != 0;
  ippDelete(response);
  return accepts;
}

}  // namespace

struct CupsJob::Connection {
  explicit Connection(const CupsWaits& waits) : server(waits.timeoutSeconds, waits.stopRequested) {}
  CupsServer server;
  cups_dest_t* dest = nullptr;
  cups_dinfo_t* info = nullptr;
  http_t* const http = server.Http();

  ~Connection() {
    if (info != nullptr) cupsFreeDestInfo(info);
    if (dest != nullptr) cupsFreeDests(1, dest);
  }
};

CupsJob::CupsJob(std::string_view queue, std::string_view title, CupsWaits waits)
    : connection_(std::make_unique<Connection>(waits)) {
  Connection& c = *connection_;
  c.dest = FindQueue(c.server, queue);
  if (c.dest == nullptr) c.server.Fail("finding the print queue");
  queueName_ = c.dest->name;
  {
    const auto call = c.server.BeginCall();
    c.info = cupsCopyDestInfo(c.http, c.dest);
  }
  if (c.info == nullptr) c.server.Fail("asking the print queue what it supports");
  const std::string jobTitle(title);
  bool created = false;
  {
    const auto call = c.server.BeginCall();
    created =
        Succeeded(cupsCreateDestJob(c.http, c.dest, c.info, &jobId_, jobTitle.c_str(), 0, nullptr));
  }
  if (!created || jobId_ <= 0) c.server.Fail("creating the print job");
}

CupsJob::~CupsJob() {
  if (finished_ || jobId_ <= 0) return;
  // The connection may be in the middle of the document, or on a server
  // that stopped answering: the cancel goes on a connection of its own, and
  // waits a short while only. If even that fails, the job's document was
  // never whole, and the server does not print it.
  try {
    CupsServer canceller(CancelTimeoutSeconds);
    const auto call = canceller.BeginCall();
    (void)cupsCancelDestJob(canceller.Http(), connection_->dest, jobId_);
  } catch (const CupsFailure&) {
  }
}

std::optional<Paper> CupsJob::QueuePaper() const {
  const Connection& c = *connection_;
  cups_size_t size{};
  if (cupsGetDestMediaDefault(c.http, c.dest, c.info, CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0) {
    return PaperOfSize(size.width, size.length);
  }
  // A queue without a driver knows no media sizes, only its default media
  // option, by its PWG name ("iso_a4_210x297mm") or an older one ("A4").
  const char* media = cupsGetOption("media", c.dest->num_options, c.dest->options);
  if (media == nullptr) return std::nullopt;
  const pwg_media_t* known = pwgMediaForPWG(media);
  if (known == nullptr) known = pwgMediaForLegacy(media);
  if (known == nullptr) return std::nullopt;
  return PaperOfSize(known->width, known->length);
}

void CupsJob::StartDocument(std::string_view name) {
  Connection& c = *connection_;
  const std::string document(name);
  http_status_t started = HTTP_STATUS_ERROR;
  {
    const auto call = c.server.BeginCall();
    started = cupsStartDestDocument(c.http, c.dest, c.info, jobId_, document.c_str(),
                                    CUPS_FORMAT_PDF, 0, nullptr, 1);
  }
  if (started != HTTP_STATUS_CONTINUE) c.server.Fail("starting the document");
}

bool CupsJob::Write(std::string_view bytes) {
  Connection& c = *connection_;
  {
    const auto call = c.server.BeginCall();
    if (cupsWriteRequestData(c.http, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE) {
      return true;
    }
  }
  writeError_ = c.server.FailureText("sending the document");
  return false;
}

void CupsJob::Finish() {
  if (!writeError_.empty()) throw CupsFailure(writeError_);
  Connection& c = *connection_;
  bool finished = false;
  {
    const auto call = c.server.BeginCall();
    finished = Succeeded(cupsFinishDestDocument(c.http, c.dest, c.info));
  }
  if (!finished) c.server.Fail("finishing the document");
  finished_ = true;
}

bool CupsHasDefaultDestination(const CupsWaits& waits) {
  CupsServer server(waits.timeoutSeconds, waits.stopRequested);
  cups_dest_t* dest = FindQueue(server, {});
  if (dest == nullptr) {
    // No default is CUPS's answer; a server that did not give one is not.
    if (server.GaveUp() || httpError(server.Http()) != 0)
      server.Fail("finding the default printer");
    return false;
  }
  cupsFreeDests(1, dest);
  return true;
}

std::string CheckCupsQueue(std::string_view queue, const CupsWaits& waits) {
  CupsServer server(waits.timeoutSeconds, waits.stopRequested);
  cups_dest_t* dest = FindQueue(server, queue);
  if (dest == nullptr) {
    if (queue.empty() && !server.GaveUp() && httpError(server.Http()) == 0) {
      throw CupsFailure("CUPS has no default printer");
    }
    server.Fail("finding the print queue");
  }
  const std::string name = dest->name;
  const bool accepting = AcceptsJobs(server, *dest);
  cupsFreeDests(1, dest);
  if (!accepting) {
    throw CupsFailure("the printer " + process::QuotedArgument(name) + " is not accepting jobs");
  }
  return name;
}

}  // namespace luntar::printer
