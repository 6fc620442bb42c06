#include "cli/ordered_runs.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace luntar::cli {
namespace {

using Clock = std::chrono::steady_clock;

// A spin of the calling thread while a worker finishes, without a system
// call: the wait is a few microseconds, and yielding to the scheduler each
// time cost more than the spin.
inline void PauseBriefly() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// How far the workers may run ahead of the run being handed over, in runs
// per worker.
constexpr std::size_t RunsAheadPerWorker = 2;

// A run passes from unclaimed to claimed (a worker builds it) and built (its
// text waits in a buffer), or to taken: the calling thread builds it itself,
// either because no worker had claimed it when it was due, or because the
// worker that had did not finish in time (it is then abandoned, and the
// worker drops its text when it finishes).
enum RunState : std::uint8_t { Unclaimed, Claimed, Built, Taken };

struct RunRecord {
  std::atomic<std::uint8_t> state = Unclaimed;
  // Written by the worker before the state says built, read after.
  TextBuffer* text = nullptr;
  bool failed = false;
  // What the building threw (out of memory), thrown again on the calling
  // thread where the run is due.
  std::exception_ptr thrown;
};

// Buffers that come back after their run is handed over, for the next.
class BufferPool {
 public:
  explicit BufferPool(std::size_t capacity) : capacity_(capacity) {}

  TextBuffer* Take() {
    std::lock_guard lock(mutex_);
    if (free_.empty()) {
      all_.push_back(std::make_unique<TextBuffer>(capacity_));
      return all_.back().get();
    }
    TextBuffer* text = free_.back();
    free_.pop_back();
    text->Clear();
    return text;
  }
  void Give(TextBuffer* text) {
    std::lock_guard lock(mutex_);
    free_.push_back(text);
  }

 private:
  const std::size_t capacity_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<TextBuffer>> all_;
  std::vector<TextBuffer*> free_;
};

class RunPipeline {
 public:
  RunPipeline(std::size_t count, unsigned workers, std::size_t runSize, const RunBuilder& build)
      : count_(count),
        workers_(workers),
        runSize_(runSize),
        build_(build),
        runs_(count),
        pool_(runSize) {}

  RunPipeline(const RunPipeline&) = delete;
  RunPipeline& operator=(const RunPipeline&) = delete;
  ~RunPipeline() { Stop(); }

  // Starts as many workers as can be had; none is no failure, only slower.
  void Start() {
    try {
      threads_.reserve(workers_);
      for (unsigned worker = 1; worker <= workers_; ++worker) {
        threads_.emplace_back([this, worker] { Work(worker); });
      }
    } catch (const std::system_error&) {
    }
  }

  RunsOutcome Run(const RunConsumer& consume) {
    RunsOutcome outcome = RunsOutcome::Done;
    TextBuffer own(runSize_);
    // How long to wait for a worker that has a run due: half of what the
    // run took this thread, once it has built one, so that a stalled worker
    // costs at most half a run more than building it here.
    Clock::duration patience = Clock::duration::zero();
    for (std::size_t index = 0; index < count_ && outcome == RunsOutcome::Done; ++index) {
      RunRecord& run = runs_[index];
      std::uint8_t state = AwaitWorker(run, patience);
      // Take over a run that is not built yet; should a worker claim or
      // build it meanwhile, look again.
      while (state != Built &&
             !run.state.compare_exchange_weak(state, Taken, std::memory_order_acq_rel)) {
        if (state == Claimed) state = AwaitWorker(run, patience);
      }
      if (state == Built && run.thrown) {
        Stop();
        std::rethrow_exception(run.thrown);
      }
      if (state == Built) {
        outcome = run.failed                  ? RunsOutcome::BuilderFailed
                  : consume(run.text->View()) ? RunsOutcome::Done
                                              : RunsOutcome::ConsumerFailed;
        pool_.Give(run.text);
      } else {
        own.Clear();
        const Clock::time_point start = Clock::now();
        const bool built = build_(index, 0, own);
        patience = (Clock::now() - start) / 2;
        outcome = !built                ? RunsOutcome::BuilderFailed
                  : consume(own.View()) ? RunsOutcome::Done
                                        : RunsOutcome::ConsumerFailed;
      }
      handedOver_.store(index + 1, std::memory_order_release);
      handedOver_.notify_all();
    }
    Stop();
    return outcome;
  }

 private:
  // The state of `run` once it is built, or once waiting longer would cost
  // more than building it here.
  static std::uint8_t AwaitWorker(const RunRecord& run, Clock::duration patience) {
    std::uint8_t state = run.state.load(std::memory_order_acquire);
    if (state != Claimed) return state;
    const Clock::time_point deadline = Clock::now() + patience;
    while (state == Claimed && Clock::now() < deadline) {
      PauseBriefly();
      state = run.state.load(std::memory_order_acquire);
    }
    return state;
  }

  void Work(unsigned worker) {
    const std::size_t ahead = workers_ * RunsAheadPerWorker;
    while (true) {
      const std::size_t index = nextClaim_.fetch_add(1, std::memory_order_relaxed);
      if (index >= count_) return;
      // Not too far ahead of the run being handed over.
      for (std::size_t handed = handedOver_.load(std::memory_order_acquire);
           index >= handed + ahead && !stopped_.load(std::memory_order_acquire);
           handed = handedOver_.load(std::memory_order_acquire)) {
        handedOver_.wait(handed, std::memory_order_acquire);
      }
      if (stopped_.load(std::memory_order_acquire)) return;
      RunRecord& run = runs_[index];
      std::uint8_t state = Unclaimed;
      if (!run.state.compare_exchange_strong(state, Claimed, std::memory_order_acq_rel)) {
        continue;  // the calling thread got there first
      }
      TextBuffer* text = nullptr;
      try {
        text = pool_.Take();
        run.failed = !build_(index, worker, *text);
      } catch (...) {
        run.thrown = std::current_exception();
        run.failed = true;
      }
      run.text = text;
      state = Claimed;
      if (!run.state.compare_exchange_strong(state, Built, std::memory_order_acq_rel) &&
          text != nullptr) {
        pool_.Give(text);  // abandoned: the calling thread built it itself
      }
      if (run.failed) return;
    }
  }

  // Tells the workers to stop after the run they are building, and waits
  // for them.
  void Stop() {
    stopped_.store(true, std::memory_order_release);
    // A new value wakes those waiting for the runs to catch up.
    handedOver_.store(count_ + 1, std::memory_order_release);
    handedOver_.notify_all();
    threads_.clear();
  }

  const std::size_t count_;
  const unsigned workers_;
  const std::size_t runSize_;
  const RunBuilder& build_;
  std::vector<RunRecord> runs_;
  BufferPool pool_;
  // The calling thread starts on run 0 at once; the workers claim from 1.
  std::atomic<std::size_t> nextClaim_ = 1;
  std::atomic<std::size_t> handedOver_ = 0;
  std::atomic<bool> stopped_ = false;
  std::vector<std::jthread> threads_;  // last, so that they are joined first
};

}  // namespace

RunsOutcome BuildRunsInOrder(std::size_t count, unsigned workers, std::size_t runSize,
                             const RunBuilder& build, const RunConsumer& consume) {
  RunPipeline pipeline(count, count > 1 ? workers : 0, runSize, build);
  pipeline.Start();
  return pipeline.Run(consume);
}

}  // namespace luntar::cli
