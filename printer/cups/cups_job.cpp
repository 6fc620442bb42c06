#include "printer/cups/cups_job.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cmath>
#include <cstdlib>

namespace luntar::printer {

namespace {

constexpr double PointsPerHundredthMillimetre = 72.0 / 2540.0;

[[noreturn]] void FailWithCupsError(std::string_view doing) {
  const char* reason = cupsLastErrorString();
  throw CupsFailure(reason != nullptr && *reason != '\0' ? std::string(reason)
                                                         : std::string(doing) + " failed");
}

bool Succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

double Points(int hundredthsOfMillimetre) {
  return hundredthsOfMillimetre * PointsPerHundredthMillimetre;
}

int HundredthsOfMillimetre(double points) {
  return static_cast<int>(std::lround(points / PointsPerHundredthMillimetre));
}

Paper PaperOf(const pwg_media_t& media) {
  return {media.pwg, Points(media.width), Points(media.length)};
}

// A media name in any of the forms CUPS knows: PWG's, IPP's older ones, a PPD's.
const pwg_media_t* KnownMedia(const char* name) {
  if (name == nullptr || *name == '\0') return nullptr;
  const pwg_media_t* media = pwgMediaForPWG(name);
  if (media == nullptr) media = pwgMediaForLegacy(name);
  if (media == nullptr) media = pwgMediaForPPD(name);
  return media;
}

int IntegerMember(ipp_t* collection, const char* name) {
  ipp_attribute_t* member = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
  return member == nullptr ? 0 : ippGetInteger(member, 0);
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

CupsJob::CupsJob(std::string_view queue) : connection_(std::make_unique<Connection>()) {
  Connection& c = *connection_;
  const std::string name(queue);
  c.dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
  if (c.dest == nullptr) FailWithCupsError("finding the print queue");
  c.info = cupsCopyDestInfo(c.http, c.dest);
  if (c.info == nullptr) FailWithCupsError("asking the print queue what it supports");
}

CupsJob::~CupsJob() {
  if (!finished_ && jobId_ > 0) {
    // Nothing more can be done if even this fails: the job is left to CUPS.
    (void)cupsCancelDestJob(connection_->http, connection_->dest, jobId_);
  }
}

QueueDescription CupsJob::Description() const {
  const Connection& c = *connection_;
  QueueDescription description;
  if (const char* model =
          cupsGetOption("printer-make-and-model", c.dest->num_options, c.dest->options)) {
    description.makeAndModel = model;
  }
  ipp_attribute_t* formats = cupsFindDestSupported(c.http, c.dest, c.info, "document-format");
  for (int index = 0; formats != nullptr && index < ippGetCount(formats); ++index) {
    if (const char* format = ippGetString(formats, index, nullptr)) {
      description.formats.emplace_back(format);
    }
  }
  return description;
}

std::optional<Paper> CupsJob::DefaultPaper() const {
  const Connection& c = *connection_;
  // Not cupsGetDestMediaDefault: it answers Letter for many an A4 queue.
  if (ipp_attribute_t* media = cupsFindDestDefault(c.http, c.dest, c.info, "media")) {
    if (const pwg_media_t* known = KnownMedia(ippGetString(media, 0, nullptr))) {
      return PaperOf(*known);
    }
  }
  if (ipp_attribute_t* mediaCol = cupsFindDestDefault(c.http, c.dest, c.info, "media-col")) {
    ipp_attribute_t* size =
        ippFindAttribute(ippGetCollection(mediaCol, 0), "media-size", IPP_TAG_BEGIN_COLLECTION);
    if (size != nullptr) {
      ipp_t* dimensions = ippGetCollection(size, 0);
      const int width = IntegerMember(dimensions, "x-dimension");
      const int length = IntegerMember(dimensions, "y-dimension");
      if (width > 0 && length > 0) {
        if (const pwg_media_t* known = pwgMediaForSize(width, length)) return PaperOf(*known);
      }
    }
  }
  // A queue without a driver knows no media, only the media option that
  // its printers.conf may give.
  if (const pwg_media_t* known =
          KnownMedia(cupsGetOption("media", c.dest->num_options, c.dest->options))) {
    return PaperOf(*known);
  }
  return std::nullopt;
}

Sheet CupsJob::SheetFor(const Paper& paper) const {
  const Connection& c = *connection_;
  cups_size_t size{};
  const std::string media = MediaName(paper);
  if (cupsGetDestMediaByName(c.http, c.dest, c.info, media.c_str(), CUPS_MEDIA_FLAGS_DEFAULT,
                             &size) == 0 ||
      size.width <= 0 || size.length <= 0) {
    return Sheet{paper};
  }
  Sheet sheet{Paper{paper.name, Points(size.width), Points(size.length)}};
  if (size.left > 0 || size.right > 0 || size.top > 0 || size.bottom > 0) {
    sheet.margins = {Points(size.left), Points(size.right), Points(size.top), Points(size.bottom)};
  }
  return sheet;
}

void CupsJob::Start(std::string_view title, DocumentFormat format,
                    const std::optional<Paper>& paper) {
  Connection& c = *connection_;
  cups_option_t* options = nullptr;
  int optionCount = 0;
  if (paper) optionCount = cupsAddOption("media", MediaName(*paper).c_str(), optionCount, &options);
  const std::string jobTitle(title);
  const ipp_status_t created =
      cupsCreateDestJob(c.http, c.dest, c.info, &jobId_, jobTitle.c_str(), optionCount, options);
  cupsFreeOptions(optionCount, options);
  if (!Succeeded(created) || jobId_ <= 0) FailWithCupsError("creating the print job");
  const std::string type(MimeType(format));
  if (cupsStartDestDocument(c.http, c.dest, c.info, jobId_, jobTitle.c_str(), type.c_str(), 0,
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

std::string MediaName(const Paper& paper) {
  if (const pwg_media_t* known = pwgMediaForPWG(paper.name.c_str())) return known->pwg;
  const pwg_media_t* sized =
      pwgMediaForSize(HundredthsOfMillimetre(paper.width), HundredthsOfMillimetre(paper.height));
  return sized != nullptr ? sized->pwg : paper.name;
}

bool CupsHasDefaultDestination() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) return false;
  cupsFreeDests(1, dest);
  return true;
}

}  // namespace luntar::printer
