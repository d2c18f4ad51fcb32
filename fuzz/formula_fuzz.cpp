// Formulas: any text parsed as typed in English and in French, in A1 and R1C1 notation, then
// printed, copied elsewhere, evaluated plainly and as a macro's cell. What the printer writes
// must read back to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/runtime/automation_error.h"
#include "tableur/formula/evaluator.h"
#include "tableur/formula/formula.h"
#include "tests/formula/memory_workbook.h"

namespace {

using namespace tableur::formula;

testing::MemoryWorkbook& Book() {
  static auto* book = [] {
    auto* b = new testing::MemoryWorkbook({"paris", "marseille", "Feuil 3"});
    b->Set("A1", 1.5);
    b->Set("A2", "Expédition");
    b->Set("A3", true);
    b->Set("A4", CellError::NA);
    b->Set("B5", 38049.5);
    b->Set("C5", std::string(300, 'x'));
    b->Set("D5", "=B5*2");
    b->DefineName("carton", "paris!$B$5:$B$10");
    b->DefineName("quantités", "marseille!$C$5");
    return b;
  }();
  return *book;
}

[[noreturn]] void Finding(const char* what, const std::string& text, const std::string& printed) {
  std::fprintf(stderr, "%s\n  typed:   %s\n  printed: %s\n", what, text.c_str(), printed.c_str());
  std::abort();
}

enum class Origin { A1, R1C1 };

// The formula's text in the notation it was typed in reads back to the same text. Its text in
// another notation is only printed: a name may be a function in English alone ("=SUM()" typed
// in French) or read as an A1 reference ("=B110" typed in R1C1), and becomes that function or
// reference once read in the other notation, as in the application.
void CheckReadsBack(const Formula& f, const std::string& typed, const Notation& notation,
                    Origin origin) {
  constexpr CellPosition kCell{5, 3};
  PrintOptions print;
  print.workbook = &Book();
  print.notation = notation;
  const bool english = notation.language == kEnglish;
  if (origin == Origin::R1C1 && !english) return;
  const std::string text = origin == Origin::A1 ? f.Text(print) : f.TextR1C1(kCell);
  std::string again;
  try {
    again = origin == Origin::A1 ? Formula::Parse(text, notation).Text(print)
                                 : Formula::ParseR1C1(text, kCell).TextR1C1(kCell);
  } catch (const automation::AutomationError&) {
    Finding("the formula prints as a text that cannot be read back", typed, text);
  }
  if (again != text) Finding("the formula prints differently once read back", typed, text);
}

void Exercise(const Formula& f, const std::string& typed, const Notation& notation, Origin origin) {
  auto& book = Book();
  CheckReadsBack(f, typed, notation, origin);
  PrintOptions print;
  print.workbook = &book;
  (void)f.TextR1C1({5, 3});
  for (const auto& [rows, columns] : {std::pair{1, 1}, std::pair{-3, 0}, std::pair{70000, 300}}) {
    (void)f.Moved(rows, columns).Text(print);
  }
  (void)f.DependenciesIn(book, 0);
  (void)f.IsVolatile();
  (void)Evaluate(f, book, Site{0, {7, 2}});
  MacroFrame frame({1.0, std::string("C:\\essai")});
  (void)Evaluate(f, book, Site{1, {1, 1}}, &frame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Notation notations[] = {
      Notation::English(),
      Notation::Local(kFrench, automation::RegionalSettings::French()),
  };
  for (const Notation& notation : notations) {
    // Only reading may fail; what reads must print, copy and evaluate without failing.
    std::optional<Formula> a1;
    std::optional<Formula> r1c1;
    try {
      a1 = Formula::Parse(text, notation);
    } catch (const automation::AutomationError&) {
    }
    try {
      r1c1 = Formula::ParseR1C1(text, {5, 3}, notation);
    } catch (const automation::AutomationError&) {
    }
    if (a1) Exercise(*a1, text, notation, Origin::A1);
    if (r1c1) Exercise(*r1c1, text, notation, Origin::R1C1);
  }
  return 0;
}
