/*
 * Sends one document to a CUPS queue as a print job, and answers what the queue supports. The
 * constructor looks up the destination and its details, on which the other methods rely; then
 * Start creates the job and opens its document, Write sends the bytes piece by piece, and Finish
 * closes it. A failed Write returns false and leaves its reason for Finish to throw. A job that
 * was created but never finished is cancelled by the destructor. The code after each call of Fail
 * relies on Fail not returning.
 */
#include "printer/cups/cups_job.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cmath>
#include <cstdlib>

#include "printer/cups/cups_server.h"
#include "process/argument_quoting.h"

namespace luntar::printer {

namespace {

// An inch is 72 points or 2540 hundredths of a millimetre, the unit of CUPS's media sizes: A4's
// width of 21000 comes to 595.28 points.
constexpr double PointsPerHundredthMillimetre = 72.0 / 2540.0;
// Time enough to cancel a job that could not be finished.
constexpr int CancelTimeoutSeconds = 5;

// The queue, asked of the server, or nullptr when there is none; `queue`
// empty for the default destination.
cups_dest_t* FindQueue(CupsServer& server, std::string_view queue) {
  // The copy gives the C library a string with a terminating zero, which a string_view need not
  // have. The caller owns the result and frees it with cupsFreeDests.
  const std::string name(queue);
  const auto call = server.BeginCall();
  return cupsGetNamedDest(server.Http(), name.empty() ? nullptr : name.c_str(), nullptr);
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
    // cupsDoRequest frees the request whether it succeeds or not, so only the response is deleted
    // below.
    response = cupsDoRequest(server.Http(), request, "/");
  }
  if (response == nullptr) server.Fail("asking the print queue whether it takes jobs");
  ipp_attribute_t* accepting =
      ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  const bool accepts = accepting == nullptr || ippGetBoolean(accepting, 0) != 0;
  ippDelete(response);
  return accepts;
}

// The success codes of IPP run up to this one, so a job whose options the server ignored or
// substituted still counts as made.
bool Succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

double Points(int hundredthsOfMillimetre) {
  return hundredthsOfMillimetre * PointsPerHundredthMillimetre;
}

int HundredthsOfMillimetre(double points) {
  // Rounds because the way through points is not exact: a width that comes back as a hair under
  // 21000 must not become 20999. Whole points are coarser: 595 gives 20990.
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

// Zero stands for a missing member, which DefaultPaper refuses along with sizes that are not
// positive.
int IntegerMember(ipp_t* collection, const char* name) {
  ipp_attribute_t* member = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
  return member == nullptr ? 0 : ippGetInteger(member, 0);
}

}  // namespace

// Holds what the CUPS calls of one job share. `server` must be declared before `http`, whose
// initializer uses it. The destructor's body runs before the members go, so the destination and
// its details are freed while the server object still exists. It also cleans up when the
// constructor of CupsJob throws halfway, in which case ~CupsJob does not run; hence the null
// checks.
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

CupsJob::CupsJob(std::string_view queue, CupsWaits waits)
    : connection_(std::make_unique<Connection>(waits)) {
  Connection& c = *connection_;
  c.dest = FindQueue(c.server, queue);
  if (c.dest == nullptr) c.server.Fail("finding the print queue");
  // Taken from the destination, not from `queue`, which is empty when the default was asked for.
  queueName_ = c.dest->name;
  {
    const auto call = c.server.BeginCall();
    c.info = cupsCopyDestInfo(c.http, c.dest);
  }
  if (c.info == nullptr) c.server.Fail("asking the print queue what it supports");
}

CupsJob::~CupsJob() {
  if (finished_ || jobId_ <= 0) return;
  // The connection may be in the middle of the document, or on a server
  // that stopped answering: the cancel goes on a connection of its own, and
  // waits a short while only. If even that fails, the job's document was
  // never whole, and the server does not print it.
  try {
    // The destination is still valid here, as connection_ is destroyed only after this body. A
    // CupsFailure is dropped because an exception that leaves a destructor ends the program.
    CupsServer canceller(CancelTimeoutSeconds);
    const auto call = canceller.BeginCall();
    (void)cupsCancelDestJob(canceller.Http(), connection_->dest, jobId_);
  } catch (const CupsFailure&) {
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
  // A queue that does not tell its formats gives a null attribute, and the list stays empty.
  for (int index = 0; formats != nullptr && index < ippGetCount(formats); ++index) {
    if (const char* format = ippGetString(formats, index, nullptr)) {
      description.formats.emplace_back(format);
    }
  }
  return description;
}

// Tries the default media name, then the size in the default media collection, then the
// destination's own media option. A source that is missing or names no known media passes the
// question on to the next; nullopt means that none of them helped.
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
        // IPP gives the dimensions in hundredths of a millimetre, as pwgMediaForSize takes them:
        // 21000 by 29700 finds A4.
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
    // A size that the queue does not know is no failure: the paper goes back as it came, with the
    // margins that Sheet starts with.
    return Sheet{paper};
  }
  Sheet sheet{Paper{paper.name, Points(size.width), Points(size.length)}};
  // Four zeros leave the margins as Sheet sets them. One margin above zero is enough to take over
  // all four, zeros included.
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
  // Without a paper no media option is sent, and the choice stays with the queue.
  if (paper) optionCount = cupsAddOption("media", MediaName(*paper).c_str(), optionCount, &options);
  const std::string jobTitle(title);
  ipp_status_t created = IPP_STATUS_ERROR_INTERNAL;
  {
    const auto call = c.server.BeginCall();
    created =
        cupsCreateDestJob(c.http, c.dest, c.info, &jobId_, jobTitle.c_str(), optionCount, options);
  }
  // Freed before the check below, since Fail would leave the options behind. From the moment
  // jobId_ is set, the destructor cancels the job unless Finish succeeds.
  cupsFreeOptions(optionCount, options);
  if (!Succeeded(created) || jobId_ <= 0) c.server.Fail("creating the print job");
  const std::string type(MimeType(format));
  http_status_t started = HTTP_STATUS_ERROR;
  {
    const auto call = c.server.BeginCall();
    // The zero and nullptr mean no options for the document; the closing 1 marks it as the job's
    // last.
    started = cupsStartDestDocument(c.http, c.dest, c.info, jobId_, jobTitle.c_str(), type.c_str(),
                                    0, nullptr, 1);
  }
  // Continue is the server's word that it is ready for the document's bytes; Write expects the
  // same answer for each piece.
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
  // The reason is put into words at once and kept, so that a caller can stop writing on false and
  // learn the cause from Finish.
  writeError_ = c.server.FailureText("sending the document");
  return false;
}

void CupsJob::Finish() {
  // After a failed Write the document must not be closed as if it were whole. Throwing here leaves
  // finished_ false, so the destructor cancels the job.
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

// A name that PWG's table knows wins over the measures; otherwise the size decides, and failing
// that the name goes through unchanged. A paper named "A4" of 595.28 by 841.89 points is no PWG
// name, but its size, 21000 by 29700, gives iso_a4_210x297mm.
std::string MediaName(const Paper& paper) {
  if (const pwg_media_t* known = pwgMediaForPWG(paper.name.c_str())) return known->pwg;
  const pwg_media_t* sized =
      pwgMediaForSize(HundredthsOfMillimetre(paper.width), HundredthsOfMillimetre(paper.height));
  return sized != nullptr ? sized->pwg : paper.name;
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
    // Only an empty `queue` and a server that did answer mean that there is no default; any other
    // cause is reported as a failed lookup.
    if (queue.empty() && !server.GaveUp() && httpError(server.Http()) == 0) {
      throw CupsFailure("CUPS has no default printer");
    }
    server.Fail("finding the print queue");
  }
  // Copied, since cupsFreeDests releases the destination's name, which is needed after it for the
  // message and the result.
  const std::string name = dest->name;
  const bool accepting = AcceptsJobs(server, *dest);
  cupsFreeDests(1, dest);
  if (!accepting) {
    throw CupsFailure("the printer " + process::QuotedArgument(name) + " is not accepting jobs");
  }
  return name;
}

}  // namespace luntar::printer
