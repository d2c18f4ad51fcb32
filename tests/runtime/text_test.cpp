#include "platform/runtime/text.h"

#include <gtest/gtest.h>

#include "platform/runtime/automation_error.h"

namespace text = automation::text;

namespace {

TEST(Text, CountsCharactersNotBytes) {
  EXPECT_EQ(text::Len("Expédition.xls"), 14);
  EXPECT_EQ(text::Left("Expédition.xls", 4), "Expé");
  EXPECT_EQ(text::Right("Expédition.xls", 4), ".xls");
  EXPECT_EQ(text::Mid("Expédition.xls", 4, 3), "édi");
  EXPECT_EQ(text::Mid("Expédition.xls", 11), ".xls");
  EXPECT_EQ(text::Mid("abc", 5), "");
  EXPECT_EQ(text::InStr("Expédition.xls", "dit"), 5);
  EXPECT_EQ(text::InStr(6, "a€b€c", "€"), 0);
  EXPECT_EQ(text::InStr(3, "a€b€c", "€"), 4);
  EXPECT_EQ(text::InStr("abc", ""), 1);
  EXPECT_EQ(text::InStr("abc", "z"), 0);
}

TEST(Text, InStrRevFindsTheLastMatchEndingBeforeStart) {
  const std::string p = "C:\\a\\b\\";
  EXPECT_EQ(text::InStrRev(p, "\\"), 7);
  EXPECT_EQ(text::InStrRev(p, "\\", text::Len(p) - 1), 5);
  EXPECT_EQ(text::InStrRev("C:\\", "\\", 2), 0);
  EXPECT_EQ(text::InStrRev("é\\é\\", "\\", 3), 2);
}

TEST(Text, BadArgumentsFailWithError5) {
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"Left negative", [] { (void)text::Left("abc", -1); }},
      {"Right negative", [] { (void)text::Right("abc", -1); }},
      {"Mid start 0", [] { (void)text::Mid("abc", 0); }},
      {"InStr start 0", [] { (void)text::InStr(0, "abc", "a"); }},
      {"AscW empty", [] { (void)text::AscW(""); }},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << " did not fail";
    } catch (const automation::AutomationError& e) {
      EXPECT_EQ(e.Number(), 5) << c.what;
    }
  }
}

TEST(Text, CaseMappingCoversAccentedLetters) {
  EXPECT_EQ(text::LCase("ÉTÉ Expédition.XLS"), "été expédition.xls");
  EXPECT_EQ(text::UCase("expédition"), "EXPÉDITION");
  EXPECT_EQ(text::LCase("Réponses"), "réponses");
}

TEST(Text, AnsiRoundTripsTheCodePage) {
  EXPECT_EQ(text::ToAnsi("€"), std::string("\x80"));
  EXPECT_EQ(text::ToAnsi("\u00A0"), std::string("\xA0"));
  EXPECT_EQ(text::FromAnsi(std::string("\x80\xA0\xE9")), "€\u00A0é");
  EXPECT_EQ(text::ToAnsi("日"), "?");
}

TEST(Text, DecodeSurvivesBrokenUtf8) {
  EXPECT_EQ(text::Decode(std::string("a\xC3")), std::u32string(U"a\uFFFD"));
  EXPECT_EQ(text::Decode(std::string("\xFF" "b")), std::u32string(U"\uFFFDb"));
}

}  // namespace
