// The paper of a listing: the names libpaper knows, the machine's paper as
// libpaper reads it (PAPERSIZE over the papersize file that PAPERCONF
// names), LUNTAR_PAPER, and which of them wins.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "printer/paper.h"
#include "tests/printer/pdf_reading.h"
#include "tests/support/case_name.h"
#include "tests/support/scoped_variable.h"

namespace luntar::test_support {
namespace {

namespace fs = std::filesystem;
using printer::Paper;

struct NamedCase {
  const char* name;
  const char* paper;
  double width;  // 0: no such paper
  double height;
};

class PaperNamedTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(PaperNamedTest, GivesLibpapersSizeInPoints) {
  const auto paper = printer::PaperNamed(GetParam().paper);
  // Zero is written as such in the cases and never calculated, so comparing it exactly is sound.
  if (GetParam().width == 0) {
    // The name is read only when the expectation fails, which is when `paper` does hold a value;
    // with no paper the message is not evaluated.
    EXPECT_FALSE(paper) << paper->name;
    return;
  }
  ASSERT_TRUE(paper);
  EXPECT_NEAR(paper->width, GetParam().width, 0.01);
  EXPECT_NEAR(paper->height, GetParam().height, 0.01);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, PaperNamedTest,
    ::testing::Values(NamedCase{"Letter", "letter", 612, 792},
                      NamedCase{"AFour", "a4", 595.28, 841.89},
                      NamedCase{"AnyCase", "A4", 595.28, 841.89},
                      NamedCase{"Legal", "legal", 612, 1008},
                      NamedCase{"AFive", "a5", 419.53, 595.28},
                      NamedCase{"Unknown", "napkin", 0, 0},
                      NamedCase{"Empty", "", 0, 0},
                      NamedCase{"APwgName", "iso_a4_210x297mm", 0, 0}),
    CaseName{});
// clang-format on

class SystemPaperTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = TemporaryFolder(); }
  void TearDown() override { fs::remove_all(folder); }

  // A papersize file as Debian's /etc/papersize is, in the test's folder.
  std::string PaperFile(const std::string& contents) const {
    const fs::path path = fs::path(folder) / "papersize";
    // The unnamed stream closes at the end of the statement, so the contents are in the file
    // before its path is returned.
    std::ofstream(path) << contents;
    return path.string();
  }

  std::string folder;
};

TEST_F(SystemPaperTest, ReadsThePapersizeFile) {
  // PAPERSIZE has to be unset here, or a value from the caller's environment would win over the
  // file.
  const ScopedVariable size("PAPERSIZE", nullptr);
  // The string from PaperFile lives only to the end of this declaration, so ScopedVariable must be
  // done with the pointer when its constructor returns.
  const ScopedVariable conf("PAPERCONF", PaperFile("# this machine's paper\na5\n").c_str());
  const auto paper = printer::SystemPaper();
  ASSERT_TRUE(paper);
  EXPECT_NEAR(paper->width, 419.53, 0.01);
}

TEST_F(SystemPaperTest, PapersizeWinsOverTheFile) {
  const ScopedVariable size("PAPERSIZE", "legal");
  const ScopedVariable conf("PAPERCONF", PaperFile("a5\n").c_str());
  const auto paper = printer::SystemPaper();
  ASSERT_TRUE(paper);
  EXPECT_NEAR(paper->height, 1008, 0.01);
}

TEST_F(SystemPaperTest, APaperLibpaperDoesNotKnowIsNone) {
  const ScopedVariable size("PAPERSIZE", nullptr);
  const ScopedVariable conf("PAPERCONF", PaperFile("napkin\n").c_str());
  // A name that libpaper does not know gives no paper at all, neither an error nor a size; falling
  // back to Letter is the work of ChoosePaper.
  EXPECT_FALSE(printer::SystemPaper());
  // And the listing is then on Letter.
  EXPECT_EQ(printer::ChoosePaper(std::nullopt, std::nullopt), printer::LetterPaper());
}

TEST_F(SystemPaperTest, TheUsersPaperThenTheQueuesThenTheMachines) {
  const ScopedVariable size("PAPERSIZE", "a5");
  // Read without a check because PaperNamedTest covers this name; a5 below is the same.
  const Paper user = *printer::PaperNamed("legal");
  // Built by hand, since PaperNamed does not take names of this form. The three papers differ, so
  // each comparison shows which one won: the user's first, the queue's when the user has none, and
  // the machine's when both are missing.
  const Paper queue{"iso_a3_297x420mm", 841.89, 1190.55};
  const Paper machine = *printer::PaperNamed("a5");
  EXPECT_EQ(printer::ChoosePaper(user, queue), user);
  EXPECT_EQ(printer::ChoosePaper(std::nullopt, queue), queue);
  EXPECT_EQ(printer::ChoosePaper(std::nullopt, std::nullopt), machine);
}

struct SettingCase {
  const char* name;
  std::optional<std::string> value;
  // Not the same as having a paper: an unset or empty setting is accepted and leaves the paper
  // empty, while "napkin" is refused and leaves it empty too. Only the return value and the error
  // tell these apart.
  bool accepted;
  double width;  // 0: no paper
  const char* error;
};

class PaperSettingTest : public ::testing::TestWithParam<SettingCase> {};

// An accepted value must leave `error` empty. A refused one is quoted in the message with its
// control characters escaped, so "a4" with a line feed after it is shown as a4\x0a and the message
// stays on one line.
TEST_P(PaperSettingTest, TakesANameLibpaperKnowsOrSaysWhy) {
  std::optional<Paper> paper;
  std::string error;
  EXPECT_EQ(printer::ReadPaperSetting(GetParam().value, paper, error), GetParam().accepted);
  EXPECT_EQ(error, GetParam().error);
  if (GetParam().width == 0) {
    EXPECT_FALSE(paper);
  } else {
    ASSERT_TRUE(paper);
    EXPECT_NEAR(paper->width, GetParam().width, 0.01);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Settings, PaperSettingTest,
    ::testing::Values(
        SettingCase{"Unset", std::nullopt, true, 0, ""},
        SettingCase{"Empty", "", true, 0, ""},
        SettingCase{"Known", "Legal", true, 612, ""},
        SettingCase{"Unknown", "napkin", false, 0,
                    "LUNTAR_PAPER must name a paper that paperconf -a lists, such as a4 or letter, "
                    "not 'napkin'"},
        SettingCase{"ControlsShownQuoted", "a4\n", false, 0,
                    "LUNTAR_PAPER must name a paper that paperconf -a lists, such as a4 or letter, "
                    "not 'a4\\x0a'"}),
    CaseName{});
// clang-format on

}  // namespace
}  // namespace luntar::test_support
