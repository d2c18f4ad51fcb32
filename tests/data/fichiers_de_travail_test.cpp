#include "data/fichiers_de_travail.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "tests/support/failure.h"

namespace {

using automation::VbFalse;
using automation::VbTrue;
using data::Fichier;
using data::FichiersDeTravail;
namespace errc = automation::errc;

std::int32_t ErrorOf(const FichiersDeTravail& list, std::int32_t index) {
  return test_support::ErrorOf([&] { (void)list.Item(index); });
}

TEST(FichiersDeTravail, NewListIsEmptyAndHasNoIndexAtAll) {
  FichiersDeTravail list;
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(ErrorOf(list, 0), errc::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf(list, 1), errc::SubscriptOutOfRange);
}

TEST(FichiersDeTravail, RecordsKeepTheirOrderAfterTheEmptyIndexZero) {
  FichiersDeTravail list;
  list.add("a.xls", "b.xls", VbFalse);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.Item(1), (Fichier{"a.xls", "b.xls", VbFalse}));
  EXPECT_EQ(list.Item(0), Fichier{});

  list.add("05280704.xls", "Expédition.xls", VbTrue);
  list.add("", "essai\\application.xls", VbFalse);
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.Item(2), (Fichier{"05280704.xls", "Expédition.xls", VbTrue}));
  EXPECT_EQ(list.Item(3), (Fichier{"", "essai\\application.xls", VbFalse}));
}

TEST(FichiersDeTravail, IndicesOutsideTheBoundsFailWithSubscriptOutOfRange) {
  FichiersDeTravail list;
  list.add("a.xls", "b.xls", VbFalse);
  list.add("c.xls", "d.xls", VbFalse);
  for (std::int32_t index : {-1, 3, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_EQ(ErrorOf(list, index), errc::SubscriptOutOfRange) << index;
  }
}

TEST(FichiersDeTravail, TheRecordHandedOutIsACopy) {
  FichiersDeTravail list;
  list.add("a.xls", "b.xls", VbFalse);
  Fichier copy = list.Item(1);
  copy.NomDest = "changed.xls";
  copy.Modele = VbTrue;
  EXPECT_EQ(list.Item(1), (Fichier{"a.xls", "b.xls", VbFalse}));
}

TEST(FichiersDeTravail, AddingPastTheLimitOverflowsAndKeepsTheList) {
  FichiersDeTravail list(2);
  list.add("a.xls", "b.xls", VbFalse);
  list.add("c.xls", "d.xls", VbFalse);
  try {
    list.add("e.xls", "f.xls", VbFalse);
    FAIL() << "the third record went in";
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.Number(), errc::Overflow);
  }
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.Item(2).NomDest, "d.xls");
}

}  // namespace
