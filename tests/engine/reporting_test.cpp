#include "engine/reporting.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "tests/support/failure.h"

namespace {

using automation::AutomationError;
using engine::ComposeSource;
using engine::SignaleErreur;
using engine::SupprimeEspaces;
using engine::WithReport;

const AutomationError kCaught(53, "VBAProject", "File not found: C:\\x\\Expédition.xls",
                              "vbenr.chm", 1000053);

using test_support::Caught;

TEST(SignaleErreur, RaisesTheSameFailureWithTheComposedSource) {
  const AutomationError e =
      Caught([] { SignaleErreur(kCaught, "Question0104", "Prepare", kCaught.Source()); });
  EXPECT_EQ(e.Number(), 53);
  EXPECT_EQ(e.Source(),
            "DLL D52807 - CLASSE Question0104\n\r - SERVICE Prepare - OBJET VBAProject");
  EXPECT_EQ(e.Description(), kCaught.Description());
  EXPECT_EQ(e.HelpFile(), "vbenr.chm");
  EXPECT_EQ(e.HelpContext(), 1000053);
}

TEST(SignaleErreur, AnEmptyCaughtSourceEndsTheReport) {
  EXPECT_EQ(ComposeSource("Module", "GetDir", ""),
            "DLL D52807 - CLASSE Module\n\r - SERVICE GetDir - OBJET ");
}

TEST(WithReport, TwoReportsNestTheInnerReportAsTheObject) {
  const AutomationError e = Caught([] {
    WithReport("Module", "SaveParamUser",
               [] { WithReport("Module", "GetDir", [] { throw kCaught; }); });
  });
  EXPECT_EQ(e.Number(), 53);
  EXPECT_EQ(e.Source(),
            "DLL D52807 - CLASSE Module\n\r - SERVICE SaveParamUser - OBJET "
            "DLL D52807 - CLASSE Module\n\r - SERVICE GetDir - OBJET VBAProject");
  EXPECT_EQ(e.Description(), kCaught.Description());
}

TEST(WithReport, PassesTheResultThroughAndLeavesOtherExceptionsAlone) {
  EXPECT_EQ(WithReport("Module", "GetDir", [] { return std::string("C:\\Formation\\"); }),
            "C:\\Formation\\");
  EXPECT_THROW(WithReport("Module", "GetDir", [] { throw std::bad_alloc(); }), std::bad_alloc);
}

TEST(SupprimeEspaces, RemovesEverySpaceAndNothingElse) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {" = B5 * C5 ", "=B5*C5"},
      {"   ", ""},
      {"", ""},
      {"=SOMME( quantités )", "=SOMME(quantités)"},
      // Tab, no-break space and line breaks are not the space character.
      {"a\tb\u00A0c\nd\re", "a\tb\u00A0c\nd\re"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SupprimeEspaces(c.in), c.out) << c.in;
}

}  // namespace
