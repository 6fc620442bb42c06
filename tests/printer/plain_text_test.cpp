// Printed pages as plain text: the lines' text without print modes or
// trailing blanks, the page's foot of empty lines left out, and a form feed
// after every page.

#include <gtest/gtest.h>

#include <string>

#include "printer/page.h"
#include "printer/plain_text.h"

namespace luntar::test_support {
namespace {

using printer::PrintMode;

TEST(PlainText, KeepsTheTextOfEveryLineAndEndsThePageWithAFormFeed) {
  printer::PageBuilder builder;
  builder.InitialiseLine("");
  builder.ModeLine(PrintMode{0xB8}, "Luntar 1                        page 1");
  builder.InitialiseLine("");
  builder.EndBlock();
  builder.ModeLine(PrintMode{0xDD}, "Holy Days for 31  AD  ");
  builder.Line("                  Last Day...- Friday     March     30 ");
  builder.Line("");
  builder.Line("");
  builder.EndBlock();
  for (int line = 0; line < 8; ++line) builder.Line("");
  std::string text;
  printer::AppendPlainTextPage(text, builder.TakePage());
  EXPECT_EQ(text,
            "\n"
            "Luntar 1                        page 1\n"
            "\n"
            "Holy Days for 31  AD\n"
            "                  Last Day...- Friday     March     30\n"
            "\f");
}

TEST(PlainText, PagesFollowOneAnotherAndAnEmptyPageIsAFormFeed) {
  printer::PageBuilder builder;
  builder.Line("first");
  const auto first = builder.TakePage();
  builder.Line("   ");
  const auto blank = builder.TakePage();
  std::string text;
  printer::AppendPlainTextPage(text, first);
  printer::AppendPlainTextPage(text, blank);
  printer::AppendPlainTextPage(text, first);
  EXPECT_EQ(text, "first\n\f\ffirst\n\f");
}

}  // namespace
}  // namespace luntar::test_support
