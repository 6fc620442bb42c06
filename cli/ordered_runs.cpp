#include "cli/ordered_runs.h"

#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace luntar::cli {
namespace {

// Buffers per worker: one being handed over while the next is built.
constexpr std::size_t SlotsPerWorker = 2;

// A slot passes between the calling thread and one worker, and its state
// says whose it is: free for run r (2r), or holding run r built (2r + 1).
// Each side waits for the other's value with atomic wait, which spins a
// little before it sleeps: a run takes well under a millisecond to build,
// and a thread woken from sleep for each would lose more than that.
using SlotState = std::uint64_t;
constexpr SlotState StoppedBit = SlotState{1} << 63;
constexpr SlotState FreeFor(std::size_t run) { return 2 * static_cast<SlotState>(run); }
constexpr SlotState Holding(std::size_t run) { return FreeFor(run) + 1; }

struct Slot {
  std::atomic<SlotState> state;
  bool failed = false;  // written before the state says built, read after
  TextBuffer text;
};

class RunPipeline {
 public:
  RunPipeline(std::size_t count, unsigned workers, const RunBuilder& build)
      : count_(count), workers_(workers), build_(build), slots_(workers * SlotsPerWorker) {
    for (std::size_t index = 0; index < slots_.size(); ++index) {
      slots_[index].state.store(FreeFor(index), std::memory_order_relaxed);
    }
  }

  RunPipeline(const RunPipeline&) = delete;
  RunPipeline& operator=(const RunPipeline&) = delete;
  ~RunPipeline() { Stop(); }

  // False, having built and handed over nothing, when the threads cannot be
  // had.
  bool Start() {
    try {
      threads_.reserve(workers_);
      for (unsigned worker = 0; worker < workers_; ++worker) {
        threads_.emplace_back([this, worker] { Work(worker); });
      }
    } catch (const std::system_error&) {
      Stop();
      return false;
    }
    return true;
  }

  RunsOutcome Run(const RunConsumer& consume) {
    RunsOutcome outcome = RunsOutcome::Done;
    for (std::size_t run = 0; run < count_; ++run) {
      Slot& slot = SlotOf(run);
      for (SlotState state = slot.state.load(std::memory_order_acquire); state != Holding(run);
           state = slot.state.load(std::memory_order_acquire)) {
        slot.state.wait(state, std::memory_order_acquire);
      }
      if (slot.failed) {
        outcome = RunsOutcome::BuilderFailed;
        break;
      }
      // The slot is this thread's alone until it is given back below.
      if (!consume(slot.text.View())) {
        outcome = RunsOutcome::ConsumerFailed;
        break;
      }
      slot.state.store(FreeFor(run + slots_.size()), std::memory_order_release);
      slot.state.notify_all();
    }
    Stop();
    return outcome;
  }

 private:
  Slot& SlotOf(std::size_t run) { return slots_[run % slots_.size()]; }

  void Work(unsigned worker) {
    for (std::size_t run = worker; run < count_; run += workers_) {
      Slot& slot = SlotOf(run);
      SlotState state = slot.state.load(std::memory_order_acquire);
      while (state != FreeFor(run)) {
        if ((state & StoppedBit) != 0) return;
        slot.state.wait(state, std::memory_order_acquire);
        state = slot.state.load(std::memory_order_acquire);
      }
      // The slot is this worker's alone until it says built.
      slot.text.Clear();
      slot.failed = !build_(run, worker, slot.text);
      // Fails only when the building has been stopped meanwhile.
      if (!slot.state.compare_exchange_strong(state, Holding(run), std::memory_order_release,
                                              std::memory_order_relaxed)) {
        return;
      }
      slot.state.notify_all();
      if (slot.failed) return;
    }
  }

  // Tells the workers to stop after the run they are building, and waits
  // for them.
  void Stop() {
    for (Slot& slot : slots_) {
      slot.state.fetch_or(StoppedBit, std::memory_order_acq_rel);
      slot.state.notify_all();
    }
    threads_.clear();
  }

  const std::size_t count_;
  const unsigned workers_;
  const RunBuilder& build_;
  std::vector<Slot> slots_;
  std::vector<std::jthread> threads_;
};

RunsOutcome BuildOneAfterAnother(std::size_t count, const RunBuilder& build,
                                 const RunConsumer& consume) {
  TextBuffer text;
  for (std::size_t run = 0; run < count; ++run) {
    text.Clear();
    if (!build(run, 0, text)) return RunsOutcome::BuilderFailed;
    if (!consume(text.View())) return RunsOutcome::ConsumerFailed;
  }
  return RunsOutcome::Done;
}

}  // namespace

RunsOutcome BuildRunsInOrder(std::size_t count, unsigned workers, const RunBuilder& build,
                             const RunConsumer& consume) {
  if (workers == 0 || count <= 1) return BuildOneAfterAnother(count, build, consume);
  RunPipeline pipeline(count, workers, build);
  if (!pipeline.Start()) return BuildOneAfterAnother(count, build, consume);
  return pipeline.Run(consume);
}

}  // namespace luntar::cli
