// luntar-dates as a whole process, as a user meets it: the years AD 142 to
// 9999 (those of the fixed Hebrew calendar) written to /dev/null, against cat
// of the same CSV bytes from a file and against hebcal over the same years,
// all in the same run on the same machine; and two centuries with the times
// of a place. The commands take turns round by round, so that a machine that
// is busy for a while slows all of them alike; each figure is the median of
// its rounds.
//
// A second pass runs the CSV and cat on core 0 alone, as `taskset -c 0` runs
// them: what a machine whose every core is busy gives a command. The
// benchmark pins itself and its children inherit the pin, so that taskset's
// own start is not in the figures.
//
//   bench_dates_process [rounds] [luntar-dates]
//
// rounds defaults to 30 (hebcal runs in every sixth); the second argument
// times another build of luntar-dates in place of the one built beside this
// benchmark, to compare two builds on the same machine at the same time.

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Command {
  std::string label;
  std::vector<std::string> arguments;  // the program first, found on PATH
  std::vector<double> milliseconds{};
};

constexpr const char* Output = "/dev/null";
constexpr int HebcalEvery = 6;

// Runs the command with its standard output on `output`; the time of the
// whole process, from spawn to exit, in milliseconds, or a negative value
// when it could not be run or failed. The arguments are a copy of the
// caller's: posix_spawnp takes them as char*.
double TimeRun(std::vector<std::string> arguments, const std::string& output) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintRatio(const char* what, double ratio, const char* goal, bool met) {
  std::printf("  %-44s %7.2f   goal %-12s %s\n", what, ratio, goal, met ? "met" : "NOT MET");
}

// Runs every command once a round, `everySixth` ones only in every sixth
// round; false after telling which command failed.
bool RunRounds(std::vector<Command>& commands, int rounds, const Command* everySixth) {
  for (int round = 0; round < rounds; ++round) {
    for (Command& command : commands) {
      if (&command == everySixth && round % HebcalEvery != 0) continue;
      const double time = TimeRun(command.arguments, Output);
      if (time < 0) {
        std::fprintf(stderr, "bench_dates_process: '%s' failed (is it installed?)\n",
                     command.label.c_str());
        return false;
      }
      command.milliseconds.push_back(time);
    }
  }
  return true;
}

void PrintMedians(const std::vector<Command>& commands) {
  for (const Command& command : commands) {
    std::printf("  %-44s %8.2f ms\n", command.label.c_str(), Median(command.milliseconds));
  }
}

// This process, and so every command it starts, on core 0 alone.
bool PinToCoreZero() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  CPU_SET(0, &cores);
  return sched_setaffinity(0, sizeof cores, &cores) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const long asked = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 30;
  const int rounds = static_cast<int>(std::clamp(asked, 1L, long{INT_MAX}));
  const std::string dates = argc > 2 ? argv[2] : LUNTAR_DATES_BINARY;

  char csvPath[] = "/tmp/luntar_dates_bench_XXXXXX";
  const int csvFile = mkstemp(csvPath);
  if (csvFile < 0) {
    std::perror("bench_dates_process: temporary file");
    return 1;
  }
  close(csvFile);
  if (TimeRun({dates, "--format", "csv", "142", "9999"}, csvPath) < 0) {
    std::fprintf(stderr, "bench_dates_process: %s did not run\n", dates.c_str());
    unlink(csvPath);
    return 1;
  }

  const Command csvCommand{"luntar-dates --format csv 142 9999",
                           {dates, "--format", "csv", "142", "9999"}};
  const Command catCommand{"cat of the same CSV", {"cat", csvPath}};
  std::vector<Command> commands = {
      csvCommand,
      catCommand,
      {"luntar-dates --format json 142 9999", {dates, "--format", "json", "142", "9999"}},
      {"luntar-dates --format ics 142 9999", {dates, "--format", "ics", "142", "9999"}},
      {"luntar-dates --format plain 142 9999", {dates, "--format", "plain", "142", "9999"}},
      {"hebcal --years 9858 142", {"hebcal", "--years", "9858", "142"}},
      {"luntar-dates --place Asia/Jerusalem --csv 1900 2100",
       {dates, "--place", "Asia/Jerusalem", "--csv", "1900", "2100"}},
  };
  const Command& csv = commands[0];
  const Command& cat = commands[1];
  const Command& json = commands[2];
  const Command& ics = commands[3];
  const Command& hebcal = commands[5];
  const Command& placed = commands[6];
  std::vector<Command> pinned = {csvCommand, catCommand};

  const bool ran =
      RunRounds(commands, rounds, &hebcal) && PinToCoreZero() && RunRounds(pinned, rounds, nullptr);
  unlink(csvPath);
  if (!ran) {
    if (pinned[0].milliseconds.empty()) std::perror("bench_dates_process: core 0");
    return 1;
  }

  std::printf("Whole processes, output to /dev/null: median of %d rounds (hebcal: %zu)\n", rounds,
              hebcal.milliseconds.size());
  PrintMedians(commands);
  std::printf("The same on core 0 alone (taskset -c 0), median of %d rounds\n", rounds);
  PrintMedians(pinned);

  const double csvTime = Median(csv.milliseconds);
  std::printf("Ratios:\n");
  const double toCat = csvTime / Median(cat.milliseconds);
  PrintRatio("csv time / cat time", toCat, "at most 2", toCat <= 2);
  const double pinnedToCat = Median(pinned[0].milliseconds) / Median(pinned[1].milliseconds);
  PrintRatio("the same on core 0 alone", pinnedToCat, "at most 2", pinnedToCat <= 2);
  const double fromHebcal = Median(hebcal.milliseconds) / csvTime;
  PrintRatio("hebcal time / csv time", fromHebcal, "at least 100", fromHebcal >= 100);
  const double jsonToCsv = Median(json.milliseconds) / csvTime;
  PrintRatio("json time / csv time", jsonToCsv, "at most 2", jsonToCsv <= 2);
  const double icsToCsv = Median(ics.milliseconds) / csvTime;
  PrintRatio("ics time / csv time", icsToCsv, "at most 2", icsToCsv <= 2);
  const double placedTime = Median(placed.milliseconds);
  std::printf("  %-44s %7.2f   goal %-12s %s\n", "two centuries with a place, ms", placedTime,
              "well under 50", placedTime < 25 ? "met" : "NOT MET");
  return 0;
}
