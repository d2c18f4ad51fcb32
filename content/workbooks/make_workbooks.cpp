// Builds the course's delivered workbook files into the folder given as argument.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "content/workbooks/delivered.h"
#include "content/workbooks/workbooks.h"
#include "platform/runtime/automation_error.h"
#include "tableur/file/open_xml_store.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  try {
    std::filesystem::create_directories(folder);
    // The course is French: its workbooks are made under French settings.
    const auto settings = automation::RegionalSettings::French();
    tableur::file::OpenXmlStore store;
    auto save = [&](const tableur::model::Workbook& book, const std::string& name) {
      store.Save(book, folder / name, name);
    };
    save(*content::AnswerForm(settings), content::kAnswerForm);
    for (int step = content::kFirstPracticeStep; step <= content::kLastPracticeStep; ++step) {
      save(*content::PracticeWorkbook(step, settings), content::PracticeFile(step));
    }
    save(*content::AuxiliaryWorkbook(settings), content::kAuxiliaryWorkbook);
  } catch (const automation::AutomationError& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.Description().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
