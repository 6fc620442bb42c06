// Runs built on several threads and handed over in order: every run once,
// in its place, whatever the threads do, and a failure on either side ends
// the building without a hang.

#include "cli/ordered_runs.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace luntar::cli {
namespace {

std::string RunText(std::size_t index) { return "run " + std::to_string(index) + "\n"; }

struct PipelineCase {
  const char* name;
  unsigned workers;
};

class BuildRunsInOrderTest : public testing::TestWithParam<PipelineCase> {};

std::vector<std::string> Expected(std::size_t count) {
  std::vector<std::string> runs;
  for (std::size_t index = 0; index < count; ++index) runs.push_back(RunText(index));
  return runs;
}

TEST_P(BuildRunsInOrderTest, HandsEveryRunOverOnceInOrder) {
  for (const std::size_t count : {1U, 2U, 7U, 300U}) {
    std::vector<std::string> handed;
    const RunsOutcome outcome = BuildRunsInOrder(
        count, GetParam().workers, 64,
        [](std::size_t index, unsigned, TextBuffer& text) {
          text.Append(RunText(index));
          return true;
        },
        [&handed](std::string_view text) {
          handed.emplace_back(text);
          return true;
        });
    EXPECT_EQ(outcome, RunsOutcome::Done);
    EXPECT_EQ(handed, Expected(count)) << count << " runs";
  }
}

// Workers that take long leave their runs to the calling thread, which
// builds them again: the text handed over is still each run's, once.
TEST_P(BuildRunsInOrderTest, SlowWorkersLeaveTheirRunsToTheCallingThread) {
  std::vector<std::string> handed;
  const RunsOutcome outcome = BuildRunsInOrder(
      40, GetParam().workers, 64,
      [](std::size_t index, unsigned builder, TextBuffer& text) {
        // Every third run is slow on a worker, and is abandoned to the
        // calling thread while the worker still writes its own text.
        if (builder != 0 && index % 3 == 0) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        text.Append(RunText(index));
        return true;
      },
      [&handed](std::string_view text) {
        handed.emplace_back(text);
        return true;
      });
  EXPECT_EQ(outcome, RunsOutcome::Done);
  EXPECT_EQ(handed, Expected(40));
}

TEST_P(BuildRunsInOrderTest, AFailedBuildEndsItAfterTheRunsBefore) {
  std::vector<std::string> handed;
  const RunsOutcome outcome = BuildRunsInOrder(
      100, GetParam().workers, 64,
      [](std::size_t index, unsigned, TextBuffer& text) {
        text.Append(RunText(index));
        return index != 37;
      },
      [&handed](std::string_view text) {
        handed.emplace_back(text);
        return true;
      });
  EXPECT_EQ(outcome, RunsOutcome::BuilderFailed);
  EXPECT_EQ(handed, Expected(37));
}

// Running out of memory on a worker must not end the process there: it is
// thrown on the calling thread, after the runs before it.
TEST_P(BuildRunsInOrderTest, WhatABuildThrowsComesOutOnTheCallingThread) {
  std::vector<std::string> handed;
  EXPECT_THROW(BuildRunsInOrder(
                   100, GetParam().workers, 64,
                   [](std::size_t index, unsigned, TextBuffer& text) {
                     if (index == 37) throw std::bad_alloc();
                     text.Append(RunText(index));
                     return true;
                   },
                   [&handed](std::string_view text) {
                     handed.emplace_back(text);
                     return true;
                   }),
               std::bad_alloc);
  EXPECT_EQ(handed, Expected(37));
}

TEST_P(BuildRunsInOrderTest, AConsumerThatRefusesEndsIt) {
  std::vector<std::string> handed;
  const RunsOutcome outcome = BuildRunsInOrder(
      1000, GetParam().workers, 64,
      [](std::size_t index, unsigned, TextBuffer& text) {
        text.Append(RunText(index));
        return true;
      },
      [&handed](std::string_view text) {
        handed.emplace_back(text);
        return handed.size() < 5;
      });
  EXPECT_EQ(outcome, RunsOutcome::ConsumerFailed);
  EXPECT_EQ(handed, Expected(5));
}

TEST_P(BuildRunsInOrderTest, EachBuilderIsOneThreadAtATime) {
  const unsigned workers = GetParam().workers;
  std::vector<std::atomic<int>> busy(workers + 1);
  std::atomic<bool> overlapped = false;
  BuildRunsInOrder(
      200, workers, 64,
      [&](std::size_t index, unsigned builder, TextBuffer& text) {
        if (builder > workers || busy[builder].fetch_add(1) != 0) overlapped = true;
        text.Append(RunText(index));
        busy[builder].fetch_sub(1);
        return true;
      },
      [](std::string_view) { return true; });
  EXPECT_FALSE(overlapped);
}

INSTANTIATE_TEST_SUITE_P(Workers, BuildRunsInOrderTest,
                         testing::Values(PipelineCase{"None", 0}, PipelineCase{"One", 1},
                                         PipelineCase{"Four", 4}, PipelineCase{"Eight", 8}),
                         test_support::CaseName{});

}  // namespace
}  // namespace luntar::cli
