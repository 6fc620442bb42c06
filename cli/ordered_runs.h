#pragma once
// Builds numbered pieces of text on several threads and hands them over in
// their order: each worker builds the runs given to it into buffers of its
// own, which come back to it once they have been handed over, so that memory
// stays flat whatever the number of runs.

#include <cstddef>
#include <functional>

#include "cli/text_buffer.h"

namespace luntar::cli {

// Fills `text` (empty) with run `index` on worker `worker` (0 to the number
// of workers - 1, each a thread of its own); false ends the whole building.
using RunBuilder = std::function<bool(std::size_t index, unsigned worker, TextBuffer& text)>;
// Takes the text of the next run in order; false ends the whole building.
using RunConsumer = std::function<bool(std::string_view text)>;

enum class RunsOutcome { Done, BuilderFailed, ConsumerFailed };

// Builds runs 0 to `count` - 1 on `workers` threads besides the calling one,
// which hands them to `consume` one after another. On a failure the workers
// stop after the run they are building, and the call returns once they have.
RunsOutcome BuildRunsInOrder(std::size_t count, unsigned workers, const RunBuilder& build,
                             const RunConsumer& consume);

}  // namespace luntar::cli
