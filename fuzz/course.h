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

// Every part of the packages, in order: the part a workbook_parts input replaces.
struct PartSlot {
  std::size_t package;
  std::string name;
};
std::vector<PartSlot> PartSlots(const std::vector<tableur::file::Package>& packages);

// Opens the package as the application does. When it opens, what it saves must open again:
// anything else is a finding and aborts.
void OpenAndReopen(const tableur::file::Package& package);

}  // namespace fuzz
