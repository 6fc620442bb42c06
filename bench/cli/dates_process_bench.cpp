// luntar-dates as a whole process, as a user meets it: the years AD 142 to
// 9999 (those of the fixed Hebrew calendar) written to /dev/null, against cat
// of the same CSV bytes from a file and against hebcal over the same years,
// all in the same run on the same machine; and two centuries with the
// times of a place. The commands take turns round by
// round, so that a machine that is busy for a while slows all of them alike;
// each figure is the median of its rounds.
//
//   bench_dates_process [rounds]      (default 30; hebcal runs in every sixth)

#include <fcntl.h>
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

}  // namespace

int main(int argc, char** argv) {
  const long asked = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 30;
  const int rounds = static_cast<int>(std::clamp(asked, 1L, long{INT_MAX}));
  constexpr int HebcalEvery = 6;
  const std::string dates = LUNTAR_DATES_BINARY;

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

  std::vector<Command> commands = {
      {"luntar-dates --format csv 142 9999", {dates, "--format", "csv", "142", "9999"}},
      {"cat of the same CSV", {"cat", csvPath}},
      {"luntar-dates --format json 142 9999", {dates, "--format", "json", "142", "9999"}},
      {"luntar-dates --format ics 142 9999", {dates, "--format", "ics", "142", "9999"}},
      {"luntar-dates --format plain 142 9999", {dates, "--format", "plain", "142", "9999"}},
      {"hebcal --years 9858 142", {"hebcal", "--years", "9858", "142"}},
      {"luntar-dates --place Asia/Jerusalem --csv 1900 2100",
       {dates, "--place", "Asia/Jerusalem", "--csv", "1900", "2100"}},
  };
  Command& csv = commands[0];
  Command& cat = commands[1];
  Command& json = commands[2];
  Command& ics = commands[3];
  Command& hebcal = commands[5];
  const Command& placed = commands[6];

  for (int round = 0; round < rounds; ++round) {
    for (Command& command : commands) {
      if (&command == &hebcal && round % HebcalEvery != 0) continue;
      const double time = TimeRun(command.arguments, Output);
      if (time < 0) {
        std::fprintf(stderr, "bench_dates_process: '%s' failed (is it installed?)\n",
                     command.label.c_str());
        unlink(csvPath);
        return 1;
      }
      command.milliseconds.push_back(time);
    }
  }
  unlink(csvPath);

  std::printf("Whole processes, output to /dev/null: median of %d rounds (hebcal: %zu)\n", rounds,
              hebcal.milliseconds.size());
  for (const Command& command : commands) {
    std::printf("  %-44s %8.2f ms\n", command.label.c_str(), Median(command.milliseconds));
  }
  const double csvTime = Median(csv.milliseconds);
  std::printf("Ratios:\n");
  const double toCat = csvTime / Median(cat.milliseconds);
  PrintRatio("csv time / cat time", toCat, "at most 2", toCat <= 2);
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
