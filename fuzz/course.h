#pragma once

// The course's own workbooks, as the application writes them: the starting points of the
// workbook fuzz targets and of their seeds.

#include <string>
#include <vector>

#include "tableur/file/package.h"
#include "tableur/model/workbook.h"

namespace fuzz {

// The answer form, the practice workbook of the first and of the last step, the auxiliary
// workbook.
std::vector<std::shared_ptr<tableur::model::Workbook>> CourseWorkbooks();
std::vector<tableur::file::Package> CoursePackages();

// Every part of those packages, in order, unpacked: a workbook_parts input replaces one.
struct CoursePart {
  std::size_t package;
  std::string name;
  std::string content;
};
std::vector<CoursePart> CourseParts();
// The package `package` of the parts, with the part `replaced` (an index into `parts`) holding
// `content` instead of its own.
tableur::file::Package Assemble(const std::vector<CoursePart>& parts, std::size_t package,
                                std::size_t replaced, std::string content);

// Opens the package as the application does. When it opens, what it saves must open again:
// anything else is a finding and aborts.
void OpenAndReopen(const tableur::file::Package& package);

}  // namespace fuzz
