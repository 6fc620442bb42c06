#include "process/command_options.h"

#include <algorithm>

#include "process/argument_quoting.h"

namespace luntar::process {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string LongForm(const OptionSpec& option) { return "--" + std::string(option.name); }

std::string ShortForm(char letter) { return std::string("-") + letter; }

// The row that `name` (what follows "--", up to any '=') names: the one of
// exactly that name, else the only one it begins; nullptr with `error` set,
// naming `typed`, when it names none or more than one.
const OptionSpec* FindLong(std::string_view name, std::string_view typed,
                           std::span<const OptionSpec> table, std::string& error) {
  std::vector<const OptionSpec*> matches;
  for (const OptionSpec& option : table) {
    if (option.name == name) return &option;
    if (!name.empty() && option.name.starts_with(name)) matches.push_back(&option);
  }
  if (matches.size() == 1) return matches.front();
  if (matches.empty()) {
    error = "unknown option " + QuotedArgument(typed);
    return nullptr;
  }
  std::string names;
  for (std::size_t index = 0; index < matches.size(); ++index) {
    if (index > 0) names += index + 1 == matches.size() ? " or " : ", ";
    names += LongForm(*matches[index]);
  }
  error = "option " + QuotedArgument(typed) + " is ambiguous: it could be " + names;
  return nullptr;
}

const OptionSpec* FindShort(char letter, std::span<const OptionSpec> table) {
  const auto found = std::ranges::find(table, letter, &OptionSpec::letter);
  return letter != '\0' && found != table.end() ? &*found : nullptr;
}

class Parser {
 public:
  Parser(std::span<const std::string_view> arguments, std::span<const OptionSpec> table)
      : arguments_(arguments), table_(table) {}

  ParsedOptions Run() {
    bool optionsEnded = false;
    for (at_ = 0; at_ < arguments_.size(); ++at_) {
      const std::string_view argument = arguments_[at_];
      if (optionsEnded || !IsOption(argument)) {
        parsed_.operands.push_back(argument);
      } else if (argument == "--") {
        optionsEnded = true;
      } else if (argument.starts_with("--")) {
        ReadLong(argument);
      } else {
        ReadShorts(argument);
      }
    }
    return std::move(parsed_);
  }

 private:
  // "-" alone (standard input or output) and "-500" (a year BC) are operands.
  static bool IsOption(std::string_view argument) {
    return argument.size() > 1 && argument[0] == '-' && !IsDigit(argument[1]);
  }

  void Fail(std::string message, const OptionSpec* option = nullptr) {
    if (!parsed_.error) parsed_.error = OptionError{std::move(message), option};
  }

  // The next argument as the value of `option`, typed as `typed`.
  void TakeNextAsValue(const OptionSpec& option, std::string_view typed, std::string shownAs) {
    if (at_ + 1 == arguments_.size()) {
      Fail("option " + std::move(shownAs) + " needs a value", &option);
      return;
    }
    parsed_.options.push_back({&option, arguments_[++at_], typed});
  }

  void ReadLong(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    const std::string_view name =
        argument.substr(2, equals == std::string_view::npos ? equals : equals - 2);
    std::string error;
    const OptionSpec* option = FindLong(name, argument, table_, error);
    if (option == nullptr) return Fail(std::move(error));
    if (equals != std::string_view::npos) {
      if (!option->TakesValue()) {
        return Fail(
            "option " + LongForm(*option) + " takes no value (" + QuotedArgument(argument) + ")",
            option);
      }
      parsed_.options.push_back({option, argument.substr(equals + 1), argument});
    } else if (option->TakesValue()) {
      TakeNextAsValue(*option, argument, LongForm(*option));
    } else {
      parsed_.options.push_back({option, {}, argument});
    }
  }

  // "-hV": each letter an option; the first that takes a value takes the
  // rest of the argument ("-oFILE"), or else the next argument.
  void ReadShorts(std::string_view argument) {
    for (std::size_t index = 1; index < argument.size(); ++index) {
      const OptionSpec* option = FindShort(argument[index], table_);
      if (option == nullptr) {
        const std::string letter = QuotedArgument(ShortForm(argument[index]));
        return Fail("unknown option " + letter +
                    (argument.size() > 2 ? " in " + QuotedArgument(argument) : ""));
      }
      if (!option->TakesValue()) {
        parsed_.options.push_back({option, {}, argument});
      } else if (index + 1 < argument.size()) {
        parsed_.options.push_back({option, argument.substr(index + 1), argument});
        return;
      } else {
        return TakeNextAsValue(*option, argument, ShortForm(option->letter));
      }
    }
  }

  std::span<const std::string_view> arguments_;
  std::span<const OptionSpec> table_;
  std::size_t at_ = 0;
  ParsedOptions parsed_;
};

// The widest line of --help: it fits an 80-column terminal without
// touching its last column.
constexpr std::size_t LineWidth = 79;

std::string OptionHead(const OptionSpec& option) {
  std::string head = option.letter != '\0' ? "  " + ShortForm(option.letter) + ", " : "      ";
  head += LongForm(option);
  if (option.TakesValue()) head.append("=").append(option.valueName);
  return head;
}

// `text` after `head`, the words wrapped at LineWidth, every line of it
// starting at `column`.
void AppendWrapped(std::string& out, std::string head, std::string_view text, std::size_t column) {
  std::string line = std::move(head);
  line.append(column > line.size() ? column - line.size() : 2, ' ');
  const std::size_t start = line.size();
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    if (line.size() > start && line.size() + 1 + word.size() > LineWidth) {
      out.append(line).push_back('\n');
      line.assign(start, ' ');
    }
    if (line.size() > start) line.push_back(' ');
    line.append(word);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  out.append(line).push_back('\n');
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> arguments,
                           std::span<const OptionSpec> table) {
  return Parser(arguments, table).Run();
}

const OptionSpec* AnsweringOption(const ParsedOptions& parsed) {
  for (const GivenOption& given : parsed.options) {
    if (given.spec->Is(HelpOption) || given.spec->Is(VersionOption)) return given.spec;
  }
  return nullptr;
}

std::string OptionLines(std::span<const OptionSpec> table) {
  // The texts start two blanks after the widest "  -x, --name=VALUE".
  std::size_t column = 0;
  for (const OptionSpec& option : table) column = std::max(column, OptionHead(option).size() + 2);
  std::string out;
  for (const OptionSpec& option : table) {
    AppendWrapped(out, OptionHead(option), option.help, column);
  }
  return out;
}

}  // namespace luntar::process
