#pragma once
// Builds numbered pieces of text ("runs") on several threads and hands them
// over in their order.
//
// The calling thread hands the runs over, and builds every run that no
// worker has built by the time it is due: it never waits long for a worker,
// so a busy machine that gives the workers no time costs little more than
// building everything on the calling thread. The workers claim runs ahead
// of it, a bounded number, into buffers that are used again, so memory stays
// flat whatever the number of runs. Building must depend on the run alone:
// a run that a slow worker was building may be built again and its first
// text dropped.

#include <cstddef>
#include <functional>
#include <string_view>

#include "cli/text_buffer.h"

namespace luntar::cli {

// Fills `text` (empty) with run `index`; false ends the whole building.
// `builder` is 0 for the calling thread and 1 to the number of workers for
// the workers, each a thread of its own.
using RunBuilder = std::function<bool(std::size_t index, unsigned builder, TextBuffer& text)>;
// Takes the text of the next run in order; false ends the whole building.
using RunConsumer = std::function<bool(std::string_view text)>;

enum class RunsOutcome { Done, BuilderFailed, ConsumerFailed };

// Builds runs 0 to `count` - 1 with `workers` threads besides the calling
// one, and hands them to `consume` one after another. `runSize` is room
// enough for a run's text, which each buffer gets at once: memory that is
// new to the process costs a page fault where it is first written, and a
// buffer that grows is new memory each time. On a failure the workers stop
// after the run they are building, and the call returns once they have.
// What building a run throws (std::bad_alloc) comes out of the call, on the
// calling thread, once the runs before it are handed over.
RunsOutcome BuildRunsInOrder(std::size_t count, unsigned workers, std::size_t runSize,
                             const RunBuilder& build, const RunConsumer& consume);

}  // namespace luntar::cli
