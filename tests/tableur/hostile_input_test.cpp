// Input a user or a file may give on purpose to break the application: it ends with the
// application's own answer, never with a crash.

#include <cmath>
#include <string>

#include "tableur/file/open_xml_store.h"
#include "tableur/model/workbook.h"
#include "tests/tableur/app_fixture.h"

namespace tableur::testing {
namespace {

using automation::CellError;
using automation::DateValue;
using automation::Variant;
namespace errc = automation::errc;

class HostileInput : public AppTest {};

TEST_F(HostileInput, NamesThatReferToThemselvesAreCircularReferences) {
  NewBook();
  learner().DefineName("boucle", "=boucle+1");
  learner().DefineName("ping", "=pong*2");
  learner().DefineName("pong", "=ping+1");
  learner().DefineName("sain", "=2*3");
  learner().Type("A1", "=boucle");
  learner().Type("A2", "=ping");
  learner().Type("A3", "=sain+pong");
  learner().Type("A4", "=sain");
  EXPECT_EQ(Range("A1")->Value(), Variant(CellError::Ref));
  EXPECT_EQ(Range("A2")->Value(), Variant(CellError::Ref));
  EXPECT_EQ(Range("A3")->Value(), Variant(CellError::Ref));
  EXPECT_EQ(Range("A4")->Value(), Variant(6.0));
}

TEST_F(HostileInput, AFileWhoseNamesLoopOpens) {
  // A chain of names longer than any workbook needs counts as circular too, whatever its
  // formulas' own nesting.
  model::Workbook book(automation::RegionalSettings::French());
  auto sheet = book.AddSheet("paris");
  book.DefineName({"boucle", "=boucle+1", nullptr, false});
  const int chain = 200;
  for (int i = 0; i < chain; ++i) {
    const std::string next =
        "=" + std::string(60, '(') + "nom_" + std::to_string(i + 1) + "+1" + std::string(60, ')');
    book.DefineName({"nom_" + std::to_string(i), i + 1 < chain ? next : "=1", nullptr, false});
  }
  sheet->SetContent({1, 1}, {}, "=boucle");
  sheet->SetContent({2, 1}, {}, "=nom_0");
  sheet->SetContent({3, 1}, {}, "=nom_190");
  file::OpenXmlStore().Save(book, Host("C:\\boucle.xls"), "boucle.xls");
  app().Workbooks()->Open("C:\\boucle.xls");
  EXPECT_EQ(Range("A1")->Value(), Variant(CellError::Ref));
  EXPECT_EQ(Range("A2")->Value(), Variant(CellError::Ref));
  EXPECT_EQ(Range("A3")->Value(), Variant(10.0));
}

TEST_F(HostileInput, ADateFormatShowsOnlyTheDatesItCan) {
  // Outside 0 to 31 December 9999 a date-formatted cell shows "########" and its Value is
  // the number.
  NewBook();
  struct Case {
    double number;
    Variant value;
    const char* text;
  };
  const Case cases[] = {
      {38049.5, Variant(DateValue{38049.5}), "03/03/2004"},
      {0, Variant(DateValue{0}), "00/01/1900"},
      {2958465.5, Variant(DateValue{2958465.5}), "31/12/9999"},
      {2958466, Variant(2958466.0), "########"},
      {99999999999, Variant(99999999999.0), "########"},
      {1E+300, Variant(1E+300), "########"},
      {-1, Variant(-1.0), "########"},
  };
  auto a1 = Range("A1");
  a1->SetNumberFormat("dd/mm/yyyy");
  for (const auto& c : cases) {
    a1->SetValue(Variant(c.number));
    EXPECT_EQ(a1->Value(), c.value) << c.number;
    EXPECT_EQ(a1->Text(), Variant(c.text)) << c.number;
  }
}

TEST_F(HostileInput, ACellHoldsAtMost32767Characters) {
  NewBook();
  const std::string longest(32767, 'a');
  Range("A1")->SetValue(Variant(longest));
  EXPECT_EQ(Range("A1")->Value(), Variant(longest));
  EXPECT_EQ(ErrorOf([&] { Range("A2")->SetValue(Variant(longest + "a")); }),
            errc::ApplicationDefined);
  EXPECT_EQ(Range("A2")->Value(), Variant());
  EXPECT_EQ(ErrorOf([&] { learner().Type("A2", longest + "é"); }), errc::ApplicationDefined);
  // A formula whose text would be longer gives #VALUE!.
  learner().Type("B1", "=A1&\"b\"");
  learner().Type("B2", "=CONCATENER(A1;\"b\")");
  EXPECT_EQ(Range("B1")->Value(), Variant(CellError::Value));
  EXPECT_EQ(Range("B2")->Value(), Variant(CellError::Value));
}

TEST_F(HostileInput, NumbersThatAreNoneBecomeNum) {
  NewBook();
  for (double d : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    Range("A1")->SetValue(Variant(d));
    EXPECT_EQ(Range("A1")->Value(), Variant(CellError::Num)) << d;
  }
}

}  // namespace
}  // namespace tableur::testing
