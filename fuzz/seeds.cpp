// Writes the fuzz targets' seed corpora from the course's own files and texts, one folder per
// target under the folder given as argument: the course's workbooks and their parts, the
// formulas, number formats and constants they hold, and the scenario scripts with the entries,
// formulas and codes they type.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "fuzz/course.h"
#include "host/script/script.h"
#include "tableur/formula/value.h"

namespace {

namespace fs = std::filesystem;

class Corpus {
 public:
  Corpus(const fs::path& root, const char* target) : folder_(root / target) {
    fs::create_directories(folder_);
  }
  // Each distinct seed once.
  void Add(const std::string& bytes) {
    if (!seen_.insert(bytes).second) return;
    std::ofstream(folder_ / ("seed-" + std::to_string(seen_.size())), std::ios::binary) << bytes;
  }

 private:
  fs::path folder_;
  std::set<std::string> seen_;
};

std::string ConstantText(const tableur::formula::Value& v) {
  if (v.IsText()) return v.Text();
  if (v.IsNumber()) return std::to_string(v.Number());
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  try {
    Corpus packages(root, "workbook_package");
    Corpus parts(root, "workbook_parts");
    Corpus formulas(root, "formula");
    Corpus formats(root, "number_format");
    Corpus entries(root, "entry");
    Corpus scripts(root, "script");

    for (const auto& p : fuzz::CoursePackages())
      packages.Add(p.ToBytes());
    const auto course_parts = fuzz::CourseParts();
    for (std::size_t i = 0; i < course_parts.size() && i < 256; ++i)
      parts.Add(std::string(1, static_cast<char>(i)) + course_parts[i].content);
    for (const auto& book : fuzz::CourseWorkbooks()) {
      for (const auto& style : book->styles)
        formats.Add(style.format.number_format);
      for (const auto& name : book->names)
        formulas.Add(name.refers_to);
      for (const auto& sheet : book->Sheets()) {
        sheet->ForEachCell(tableur::model::Rect::Sheet(), [&](tableur::model::CellRef ref,
                                                              const tableur::model::Cell& cell) {
          if (cell.HasFormula()) formulas.Add(cell.formula);
          if (const auto text = ConstantText(cell.value); !text.empty()) {
            entries.Add(text);
          }
          formats.Add(sheet->EffectiveAttr(ref, tableur::model::Attr::NumberFormat).text);
        });
      }
    }

    for (const auto& file : fs::directory_iterator(D52807_SCENARIOS_DIR)) {
      if (file.path().extension() != ".scn") continue;
      std::ifstream in(file.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      scripts.Add(text);
      std::istringstream lines(text);
      for (const auto& line : host::script::ReadScript(lines, file.path().string()).lines) {
        if (const auto* type = std::get_if<host::script::TypeCommand>(&line.command)) {
          entries.Add(type->text);
          if (!type->text.empty() && type->text.front() == '=') formulas.Add(type->text);
        } else if (const auto* code =
                       std::get_if<host::script::NumberFormatCommand>(&line.command)) {
          formats.Add(code->code);
        }
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
