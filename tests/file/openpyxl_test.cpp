// Workbook files against a real tool: what the stand-in saves, openpyxl reads the same; what
// openpyxl writes, the stand-in reads the same.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

#include "engine/spreadsheet/constants.h"
#include "tableur/file/open_xml_store.h"
#include "tableur/model/password_hash.h"
#include "tests/file/temporary_folder.h"

namespace tableur::file {
namespace {

namespace fs = std::filesystem;
using model::Attr;
using model::Patch;
using model::Rect;
using namespace spreadsheet;

// Debian's interpreter, where python3-openpyxl lives (the one on PATH may be another).
constexpr const char* kPython = "/usr/bin/python3";

std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Runs the interpreter; its output, or none when it failed.
std::optional<std::string> Python(const std::string& arguments) {
  const std::string command = std::string(kPython) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  std::array<char, 4096> buffer;
  while (const auto n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  if (status != 0) {
    ADD_FAILURE() << command << " failed:\n" << out;
    return std::nullopt;
  }
  return out;
}

std::string Script(const char* name) {
  return Quoted(std::string(D52807_OPENPYXL_SCRIPTS) + "/" + name);
}

class Openpyxl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access(kPython, X_OK) != 0 ||
        std::system((std::string(kPython) + " -c 'import openpyxl' 2>/dev/null").c_str()) != 0) {
      GTEST_SKIP() << "openpyxl is not installed for " << kPython
                   << " (Debian package python3-openpyxl): interoperability not checked";
    }
  }

  automation::RegionalSettings settings_ = automation::RegionalSettings::French();
  testing::TemporaryFolder folder_{"openpyxl"};
  OpenXmlStore store_;
};

TEST_F(Openpyxl, ReadsWhatTheStandInSaves) {
  model::Workbook book(settings_);
  auto paris = book.AddSheet("paris");
  auto marseille = book.AddSheet("marseille");
  paris->SetContent({1, 1}, "Expédition");
  paris->ApplyFormat(Rect::Cell({1, 1}), Patch()
                                             .Set(Attr::FontName, "Verdana")
                                             .Set(Attr::FontSize, 14.0)
                                             .Set(Attr::Bold, true)
                                             .Set(Attr::Italic, true)
                                             .Set(Attr::FontColor, 3));
  paris->SetContent({2, 1}, " ");
  paris->SetContent({5, 2}, 10.0);
  paris->SetContent({5, 3}, 12.5);
  paris->SetContent({5, 4}, 125.0, "=B5*C5");
  paris->ApplyFormat(Rect::Cell({5, 4}), Patch().Set(Attr::NumberFormat, "#,##0"));
  paris->SetContent({6, 4}, 0.0, "=carton*quantités");
  paris->ApplyFormat(Rect::Cell({6, 4}), Patch().Set(Attr::NumberFormat, "[$€-40C] #,##0.00"));
  paris->SetContent({5, 5}, true);
  paris->ApplyFormat(Rect::Cell({3, 1}), Patch()
                                             .Set(Attr::InteriorPattern, xlSolid)
                                             .Set(Attr::InteriorColor, 13)
                                             .Set(Attr::InteriorPatternColor, 17)
                                             .Set(Attr::HorizontalAlignment, xlRight)
                                             .Set(Attr::VerticalAlignment, xlCenter)
                                             .Set(Attr::WrapText, true)
                                             .Set(Attr::Underline, xlUnderlineStyleDouble));
  using model::Edge;
  using model::EdgeAttr;
  using model::EdgePart;
  paris->ApplyFormat(Rect::Cell({11, 4}),
                     Patch()
                         .Set(EdgeAttr(Edge::Top, EdgePart::LineStyle), xlContinuous)
                         .Set(EdgeAttr(Edge::Top, EdgePart::Weight), xlThin)
                         .Set(EdgeAttr(Edge::Top, EdgePart::Color), xlColorIndexAutomatic)
                         .Set(EdgeAttr(Edge::Bottom, EdgePart::LineStyle), xlContinuous)
                         .Set(EdgeAttr(Edge::Bottom, EdgePart::Weight), xlMedium)
                         .Set(EdgeAttr(Edge::Bottom, EdgePart::Color), 5));
  paris->Ensure({11, 4}).note = "une note\nsur deux lignes";
  paris->SetRowHeight(11, 11, 13.5);
  paris->SetColumnWidth(1, 1, 20);
  marseille->SetContent({1, 1}, 10.0, "=SUM(paris!B5:B10)");
  marseille->protection.contents = true;
  marseille->protection.password_hash = model::LegacyPasswordHash("Korvel");
  book.DefineName({"carton", "=paris!$B$5:$B$10", nullptr, false});
  book.DefineName({"quantités", "=paris!$C$5:$C$10", nullptr, false});
  book.DefineName({"local", "=marseille!$A$1", marseille.get(), false});
  book.active_sheet = 1;
  const auto file = folder_ / "Expédition.xls";
  store_.Save(book, file, "Expédition.xls");

  const auto dump = Python(Script("dump.py") + " " + Quoted(file.string()));
  ASSERT_TRUE(dump);
  char hash[8];
  std::snprintf(hash, sizeof hash, "%04X",
                static_cast<unsigned>(model::LegacyPasswordHash("Korvel")));
  const std::string expected[] = {
      "sheets paris|marseille",
      "active marseille",
      "name carton=paris!$B$5:$B$10 scope=",
      "name quantités=paris!$C$5:$C$10 scope=",
      "name local=marseille!$A$1 scope=marseille",
      "value A1 str Expédition",
      "font A1 name=Verdana size=14.0 bold=1 italic=1 underline=none strike=0 color=indexed:10",
      "value A2 str  ",
      "value B5 int 10",
      "value C5 float 12.5",
      "value D5 str =B5*C5",
      "numfmt D5 #,##0",
      "font D5 name=Arial size=10.0 bold=0 italic=0 underline=none strike=0 color=none",
      "value D6 str =carton*quantités",
      "numfmt D6 [$€-40C] #,##0.00",
      "value E5 bool True",
      "fill A3 solid fg=indexed:20 bg=indexed:24",
      "align A3 horizontal=right vertical=center wrap=1",
      "font A3 name=Arial size=10.0 bold=0 italic=0 underline=double strike=0 color=none",
      "border D11 left=none right=none top=thin:indexed:64 bottom=medium:indexed:12",
      "note D11 une note\\nsur deux lignes",
      "height paris 11 13.5",
      "width paris A 20.714285714285715",
      "value A1 str =SUM(paris!B5:B10)",
      std::string("protected marseille password=") + hash,
  };
  for (const auto& line : expected) {
    EXPECT_NE(dump->find(line + "\n"), std::string::npos) << "missing: " << line << "\nin:\n"
                                                          << *dump;
  }
  // The legacy password hash is the one other tools compute.
  const auto theirs = Python(
      "-c 'from openpyxl.utils.protection import hash_password; print(hash_password(\"Korvel\"))'");
  ASSERT_TRUE(theirs);
  EXPECT_EQ(*theirs, std::string(hash) + "\n");
}

TEST_F(Openpyxl, TheStandInReadsWhatOpenpyxlWrites) {
  const auto file = folder_ / "Reçu.xls";
  ASSERT_TRUE(Python(Script("write.py") + " " + Quoted(file.string())));
  const auto book = store_.Load(file, "Reçu.xls", settings_);
  ASSERT_EQ(book->SheetCount(), 2);
  EXPECT_EQ(book->active_sheet, 1u);
  const auto& paris = *book->Sheets()[0];
  const auto& marseille = *book->Sheets()[1];
  EXPECT_EQ(paris.Name(), "paris");
  EXPECT_EQ(marseille.Name(), "marseille");

  auto value = [&](const model::Sheet& s, model::CellRef ref) {
    const auto* cell = s.Find(ref);
    return cell ? cell->value : model::Value();
  };
  auto formula = [&](const model::Sheet& s, model::CellRef ref) {
    const auto* cell = s.Find(ref);
    return cell ? cell->formula : std::string();
  };
  EXPECT_EQ(value(paris, {1, 1}), model::Value("Expédition"));
  EXPECT_EQ(value(paris, {2, 1}), model::Value(" "));
  EXPECT_EQ(value(paris, {5, 2}), model::Value(10.0));
  EXPECT_EQ(value(paris, {5, 3}), model::Value(12.5));
  EXPECT_EQ(formula(paris, {5, 4}), "=B5*C5");
  EXPECT_EQ(value(paris, {5, 5}), model::Value(true));
  EXPECT_EQ(formula(paris, {5, 6}), "=carton*quantités");
  EXPECT_EQ(formula(marseille, {1, 1}), "=SUM(paris!B5:B10)");

  const auto a1 = paris.EffectiveFormat({1, 1});
  EXPECT_EQ(a1.font.name, "Verdana");
  EXPECT_EQ(a1.font.size, 14);
  EXPECT_TRUE(a1.font.bold);
  EXPECT_TRUE(a1.font.italic);
  EXPECT_EQ(a1.font.color_index, 3);  // the palette's red
  EXPECT_EQ(paris.EffectiveFormat({5, 4}).number_format, "#,##0");
  // openpyxl's default font is its workbook's standard.
  EXPECT_EQ(paris.EffectiveFormat({5, 4}).font.name, "Calibri");
  EXPECT_EQ(paris.EffectiveFormat({5, 4}).font.color_index, xlColorIndexAutomatic);

  const auto a3 = paris.EffectiveFormat({3, 1});
  EXPECT_EQ(a3.interior.pattern, xlSolid);
  EXPECT_EQ(a3.interior.color_index, 8);  // cyan
  EXPECT_EQ(a3.horizontal_alignment, xlRight);
  EXPECT_EQ(a3.vertical_alignment, xlCenter);
  EXPECT_TRUE(a3.wrap_text);

  const auto d11 = paris.EffectiveFormat({11, 4});
  EXPECT_EQ(d11.edge(model::Edge::Top).line_style, xlContinuous);
  EXPECT_EQ(d11.edge(model::Edge::Top).weight, xlThin);
  EXPECT_EQ(d11.edge(model::Edge::Top).color_index, xlColorIndexAutomatic);
  EXPECT_EQ(d11.edge(model::Edge::Bottom).weight, xlMedium);
  EXPECT_EQ(d11.edge(model::Edge::Bottom).color_index, 5);
  EXPECT_TRUE(d11.edge(model::Edge::Left).IsBare());
  ASSERT_NE(paris.Find({11, 4}), nullptr);
  EXPECT_EQ(paris.Find({11, 4})->note, "une note\nsur deux lignes");
  EXPECT_DOUBLE_EQ(paris.RowHeight(11), 13.5);
  EXPECT_NEAR(paris.ColumnWidth(1), 19.29, 0.005);

  ASSERT_NE(book->FindName("carton"), nullptr);
  EXPECT_EQ(book->FindName("carton")->refers_to, "=paris!$B$5:$B$10");
  ASSERT_NE(book->FindName("quantités"), nullptr);
  EXPECT_EQ(book->FindName("quantités")->refers_to, "=paris!$C$5:$C$10");
  const auto* local = book->FindName("local", &marseille);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->scope, &marseille);
  EXPECT_EQ(book->FindName("local"), nullptr);
  EXPECT_TRUE(marseille.protection.contents);
  EXPECT_FALSE(paris.protection.On());
}

}  // namespace
}  // namespace tableur::file
