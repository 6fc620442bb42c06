#include "printer/cups/cups_job.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cmath>
#include <cstdlib>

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

[[noreturn]] void FailWithCupsError(std::string_view doing) {
  const char* reason = cupsLastErrorString();
  throw CupsFailure(reason != nullptr && *reason != '\0' ? std::string(reason)
                                                         : std::string(doing) + " failed");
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

}  // namespace

struct CupsJob::Connection {
  cups_dest_t* dest = nullptr;
  cups_dinfo_t* info = nullptr;
  // The connection to the CUPS server that CUPS_SERVER, client.conf or the
  // local socket names, which is where the queue lives.
  http_t* const http = CUPS_HTTP_DEFAULT;

  ~Connection() {
    if (info != nullptr) cupsFreeDestInfo(info);
    if (dest != nullptr) cupsFreeDests(1, dest);
  }
};

CupsJob::CupsJob(std::string_view queue, std::string_view title)
    : connection_(std::make_unique<Connection>()) {
  Connection& c = *connection_;
  const std::string name(queue);
  c.dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
  if (c.dest == nullptr) FailWithCupsError("finding the print queue");
  c.info = cupsCopyDestInfo(c.http, c.dest);
  if (c.info == nullptr) FailWithCupsError("asking the print queue what it supports");
  const std::string jobTitle(title);
  if (!Succeeded(
          cupsCreateDestJob(c.http, c.dest, c.info, &jobId_, jobTitle.c_str(), 0, nullptr)) ||
      jobId_ <= 0) {
    FailWithCupsError("creating the print job");
  }
}

CupsJob::~CupsJob() {
  if (!finished_ && jobId_ > 0) {
    // Nothing more can be done if even this fails: the job is left to CUPS.
    (void)cupsCancelDestJob(connection_->http, connection_->dest, jobId_);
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
  if (cupsStartDestDocument(c.http, c.dest, c.info, jobId_, document.c_str(), CUPS_FORMAT_PDF, 0,
                            nullptr, 1) != HTTP_STATUS_CONTINUE) {
    FailWithCupsError("starting the document");
  }
}

bool CupsJob::Write(std::string_view bytes) {
  if (cupsWriteRequestData(connection_->http, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE) {
    return true;
  }
  const char* reason = cupsLastErrorString();
  writeError_ = reason != nullptr && *reason != '\0' ? reason : "sending the document failed";
  return false;
}

void CupsJob::Finish() {
  if (!writeError_.empty()) throw CupsFailure(writeError_);
  Connection& c = *connection_;
  if (!Succeeded(cupsFinishDestDocument(c.http, c.dest, c.info))) {
    FailWithCupsError("finishing the document");
  }
  finished_ = true;
}

bool CupsHasDefaultDestination() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) return false;
  cupsFreeDests(1, dest);
  return true;
}

}  // namespace luntar::printer
