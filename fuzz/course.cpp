#include "fuzz/course.h"

#include <cstdio>
#include <cstdlib>

#include "content/workbooks/delivered.h"
#include "content/workbooks/workbooks.h"
#include "platform/runtime/automation_error.h"
#include "tableur/file/file_error.h"
#include "tableur/file/workbook_reader.h"
#include "tableur/file/workbook_writer.h"

namespace fuzz {

namespace {

const automation::RegionalSettings& Settings() {
  static const auto settings = automation::RegionalSettings::French();
  return settings;
}

}  // namespace

std::vector<std::shared_ptr<tableur::model::Workbook>> CourseWorkbooks() {
  return {content::AnswerForm(Settings()),
          content::PracticeWorkbook(content::kFirstPracticeStep, Settings()),
          content::PracticeWorkbook(content::kLastPracticeStep, Settings()),
          content::AuxiliaryWorkbook(Settings())};
}

std::vector<tableur::file::Package> CoursePackages() {
  std::vector<tableur::file::Package> packages;
  for (const auto& book : CourseWorkbooks())
    packages.push_back(tableur::file::WriteWorkbook(*book));
  return packages;
}

std::vector<CoursePart> CourseParts() {
  std::vector<CoursePart> parts;
  const auto packages = CoursePackages();
  for (std::size_t i = 0; i < packages.size(); ++i) {
    for (const auto& name : packages[i].Names())
      parts.push_back({i, name, *packages[i].Find(name)});
  }
  return parts;
}

tableur::file::Package Assemble(const std::vector<CoursePart>& parts, std::size_t package,
                                std::size_t replaced, std::string content) {
  tableur::file::Package assembled;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].package != package) continue;
    assembled.Put(parts[i].name, i == replaced ? std::move(content) : parts[i].content);
  }
  return assembled;
}

void OpenAndReopen(const tableur::file::Package& package) {
  std::shared_ptr<tableur::model::Workbook> book;
  try {
    book = tableur::file::ReadWorkbook(package, Settings());
  } catch (const tableur::file::FileError&) {
    return;
  } catch (const automation::AutomationError&) {
    return;
  }
  try {
    auto bytes = tableur::file::WriteWorkbook(*book).ToBytes();
    (void)tableur::file::ReadWorkbook(tableur::file::Package::FromBytes(std::move(bytes)),
                                      Settings());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "a workbook that opened was saved and cannot open again: %s\n", e.what());
    std::abort();
  }
}

}  // namespace fuzz
