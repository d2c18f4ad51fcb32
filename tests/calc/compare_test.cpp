// The members' answers of LibreOffice and of the stand-in application on the course's
// delivered workbooks, the same files opened in each: one table, member by member. Where
// LibreOffice cannot answer the same, the difference is accepted only as the README's table
// describes it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "content/workbooks/delivered.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/variant.h"
#include "tests/calc/office_fixture.h"

namespace calc_test {
namespace {

using automation::Variant;
namespace xl = spreadsheet;
using Read = std::function<Variant(spreadsheet::Range&)>;

struct Member {
  const char* name;
  Read read;
};

Variant Border(spreadsheet::Range& r, std::int32_t edge, int what) {
  auto b = r.Borders()->Item(edge);
  return what == 0 ? b->LineStyle() : what == 1 ? b->Weight() : b->ColorIndex();
}

const std::vector<Member>& Members() {
  static const std::vector<Member> members = [] {
    std::vector<Member> m = {
        {"Value", [](spreadsheet::Range& r) { return r.Value(); }},
        {"Text", [](spreadsheet::Range& r) { return r.Text(); }},
        {"Formula", [](spreadsheet::Range& r) { return r.Formula(); }},
        {"FormulaR1C1", [](spreadsheet::Range& r) { return r.FormulaR1C1(); }},
        {"HasFormula", [](spreadsheet::Range& r) { return r.HasFormula(); }},
        {"NumberFormat", [](spreadsheet::Range& r) { return r.NumberFormat(); }},
        {"NumberFormatLocal", [](spreadsheet::Range& r) { return r.NumberFormatLocal(); }},
        {"NoteText", [](spreadsheet::Range& r) { return Variant(r.NoteText()); }},
        {"RowHeight", [](spreadsheet::Range& r) { return r.RowHeight(); }},
        {"HorizontalAlignment", [](spreadsheet::Range& r) { return r.HorizontalAlignment(); }},
        {"VerticalAlignment", [](spreadsheet::Range& r) { return r.VerticalAlignment(); }},
        {"WrapText", [](spreadsheet::Range& r) { return r.WrapText(); }},
        {"Orientation", [](spreadsheet::Range& r) { return r.Orientation(); }},
        {"Locked", [](spreadsheet::Range& r) { return r.Locked(); }},
        {"FormulaHidden", [](spreadsheet::Range& r) { return r.FormulaHidden(); }},
        {"Font.Name", [](spreadsheet::Range& r) { return r.Font()->Name(); }},
        {"Font.FontStyle", [](spreadsheet::Range& r) { return r.Font()->FontStyle(); }},
        {"Font.Bold", [](spreadsheet::Range& r) { return r.Font()->Bold(); }},
        {"Font.Italic", [](spreadsheet::Range& r) { return r.Font()->Italic(); }},
        {"Font.Size", [](spreadsheet::Range& r) { return r.Font()->Size(); }},
        {"Font.Strikethrough", [](spreadsheet::Range& r) { return r.Font()->Strikethrough(); }},
        {"Font.Superscript", [](spreadsheet::Range& r) { return r.Font()->Superscript(); }},
        {"Font.Subscript", [](spreadsheet::Range& r) { return r.Font()->Subscript(); }},
        {"Font.Underline", [](spreadsheet::Range& r) { return r.Font()->Underline(); }},
        {"Font.ColorIndex", [](spreadsheet::Range& r) { return r.Font()->ColorIndex(); }},
        {"Interior.ColorIndex", [](spreadsheet::Range& r) { return r.Interior()->ColorIndex(); }},
        {"Interior.Pattern", [](spreadsheet::Range& r) { return r.Interior()->Pattern(); }},
        {"Interior.PatternColorIndex",
         [](spreadsheet::Range& r) { return r.Interior()->PatternColorIndex(); }},
        {"Characters(1,3).Caption",
         [](spreadsheet::Range& r) { return Variant(r.Characters(1, 3)->Caption()); }},
        {"Characters(1,3).Font.Bold",
         [](spreadsheet::Range& r) { return r.Characters(1, 3)->Font()->Bold(); }},
    };
    static constexpr std::pair<std::int32_t, const char*> kEdges[] = {
        {xl::xlEdgeLeft, "EdgeLeft"},         {xl::xlEdgeTop, "EdgeTop"},
        {xl::xlEdgeBottom, "EdgeBottom"},     {xl::xlEdgeRight, "EdgeRight"},
        {xl::xlDiagonalDown, "DiagonalDown"}, {xl::xlInsideHorizontal, "InsideHorizontal"},
    };
    static const char* kParts[] = {"LineStyle", "Weight", "ColorIndex"};
    static std::vector<std::string> names;
    names.reserve(std::size(kEdges) * 3);
    for (auto [edge, edge_name] : kEdges) {
      for (int what = 0; what < 3; ++what) {
        names.push_back(std::string("Borders(") + edge_name + ")." + kParts[what]);
        m.push_back({names.back().c_str(),
                     [edge = edge, what](spreadsheet::Range& r) { return Border(r, edge, what); }});
      }
    }
    return m;
  }();
  return members;
}

// The same answer: equal numbers of any numeric type, arrays cell by cell, the rest alike.
bool Same(const Variant& a, const Variant& b) {
  if (a.IsNumber() && b.IsNumber()) {
    const auto& us = automation::RegionalSettings::UnitedStates();
    return std::abs(automation::ToDouble(a, us) - automation::ToDouble(b, us)) < 1e-9;
  }
  if (a.IsArray() && b.IsArray()) {
    const auto& x = a.AsArray();
    const auto& y = b.AsArray();
    if (x.Rows() != y.Rows() || x.Columns() != y.Columns()) return false;
    for (std::int32_t r = 1; r <= x.Rows(); ++r) {
      for (std::int32_t c = 1; c <= x.Columns(); ++c) {
        if (!Same(x.At(r, c), y.At(r, c))) return false;
      }
    }
    return true;
  }
  return a == b;
}

// A read, or the number of the failure it raised.
Variant Answer(const std::function<Variant()>& read) {
  try {
    return read();
  } catch (const automation::AutomationError& e) {
    return "failure " + std::to_string(e.Number());
  }
}

std::string Show(const Variant& v) {
  if (v.IsEmpty()) return "Empty";
  if (v.IsNull()) return "Null";
  if (v.IsArray()) return "(array)";
  if (v.IsError()) return std::string(automation::CellErrorText(v.AsError()));
  return automation::ToText(v, automation::RegionalSettings::UnitedStates());
}

// The differences LibreOffice cannot avoid, as the README's table gives them: the member and
// what tells the case.
struct Accepted {
  const char* member;
  std::function<bool(const Variant& stand_in, const Variant& office)> applies;
};

const std::vector<Accepted>& AcceptedDifferences() {
  static const std::vector<Accepted> accepted = {
      // The office reads a file's text boxes as drawn shapes that hold a text.
      {"Shapes(name).Type",
       [](const Variant& s, const Variant& o) {
         return Same(s, xl::msoTextBox) && Same(o, xl::msoAutoShape);
       }},
      // One colour fills a cell: a pattern's second colour is lost.
      {"Interior.PatternColorIndex",
       [](const Variant& s, const Variant& o) {
         return Same(o, xl::xlColorIndexAutomatic) && s.IsNumber();
       }},
  };
  return accepted;
}

bool IsAccepted(const std::string& member, const Variant& s, const Variant& o) {
  for (const auto& a : AcceptedDifferences()) {
    if (member == a.member && a.applies(s, o)) return true;
  }
  return false;
}

// The cells and ranges looked at on each sheet: the cells of the rows the course works on
// (title, header, first and last item, total), then rows, columns and blocks, where cells
// that differ answer Null.
std::vector<std::string> Places() {
  std::vector<std::string> places;
  for (char column = 'A'; column <= 'G'; ++column) {
    for (int row : {1, 3, 4, 5, 10, 11})
      places.push_back(column + std::to_string(row));
  }
  for (const char* r : {"A1:G1", "A3:G3", "A4:G4", "B5:D10", "D5:D11", "A1:G12", "A:A", "4:4"}) {
    places.emplace_back(r);
  }
  return places;
}

struct Tally {
  int compared = 0;
  int equal = 0;
  int accepted = 0;
};

class CompareTest : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    office_ = new Installed(Which::LibreOffice);
    stand_in_ = new Installed(Which::Tableur);
  }
  static void TearDownTestSuite() {
    PrintTable();
    delete office_;
    delete stand_in_;
  }
  void TearDown() override {
    office_->CloseAll();
    stand_in_->CloseAll();
  }

  static void PrintTable() {
    std::cout << "member                          compared  equal  accepted\n";
    for (const auto& [member, t] : tally_) {
      std::cout << member << std::string(member.size() < 32 ? 32 - member.size() : 1, ' ')
                << t.compared << "  " << t.equal << "  " << t.accepted << "\n";
    }
  }

  static inline Installed* office_ = nullptr;
  static inline Installed* stand_in_ = nullptr;
  static inline std::map<std::string, Tally> tally_;
};

TEST_P(CompareTest, MembersAnswerAsTheStandIn) {
  auto theirs = stand_in_->OpenCourseFile(GetParam());
  auto ours = office_->OpenCourseFile(GetParam());
  auto record = [&](const std::string& member, const std::string& place, const Variant& s,
                    const Variant& o) {
    Tally& t = tally_[member];
    ++t.compared;
    if (Same(s, o)) {
      ++t.equal;
    } else if (IsAccepted(member, s, o)) {
      ++t.accepted;
    } else {
      ADD_FAILURE() << GetParam() << " " << place << " " << member << ": the stand-in answers "
                    << Show(s) << ", LibreOffice " << Show(o);
    }
  };

  record("Name", "workbook", theirs->Name(), ours->Name());
  record("Sheets.Count", "workbook", theirs->Sheets()->Count(), ours->Sheets()->Count());
  const std::int32_t sheets = std::min(theirs->Sheets()->Count(), ours->Sheets()->Count());
  for (std::int32_t i = 1; i <= sheets; ++i) {
    auto s = theirs->Sheets()->Item(i);
    auto o = ours->Sheets()->Item(i);
    const std::string sheet = s->Name();
    record("Sheet.Name", sheet, s->Name(), o->Name());
    record("Sheet.ProtectContents", sheet, s->ProtectContents(), o->ProtectContents());
    // Shapes by name: the office reads a file's drawings and its controls in an order of its
    // own.
    record("Shapes.Count", sheet, s->Shapes()->Count(), o->Shapes()->Count());
    for (std::int32_t k = 1; k <= s->Shapes()->Count(); ++k) {
      const std::string name = s->Shapes()->Item(k)->Name();
      record("Shapes(name).Type", sheet + " " + name, s->Shapes()->Item(name)->Type(),
             Answer([&]() -> Variant { return o->Shapes()->Item(name)->Type(); }));
    }
    for (const auto& place : Places()) {
      auto rs = s->Range(place);
      auto ro = o->Range(place);
      for (const auto& m : Members()) {
        record(m.name, sheet + "!" + place, Answer([&] { return m.read(*rs); }),
               Answer([&] { return m.read(*ro); }));
      }
    }
  }
}

std::vector<std::string> CourseFiles() {
  std::vector<std::string> files = {content::kAnswerForm};
  for (int step = content::kFirstPracticeStep; step <= content::kLastPracticeStep; ++step) {
    files.push_back(content::PracticeFile(step));
  }
  return files;
}

INSTANTIATE_TEST_SUITE_P(CourseWorkbooks, CompareTest, ::testing::ValuesIn(CourseFiles()),
                         [](const auto& test) { return test.param.substr(0, 8); });

}  // namespace
}  // namespace calc_test
