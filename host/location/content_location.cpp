#include "host/location/content_location.h"

#include <string>

namespace host::location {

namespace fs = std::filesystem;

namespace {

using Reason = ContentMissing::Reason;

std::string Worded(Reason reason, const fs::path& root, const std::string& parts,
                   bool from_variable, const fs::path& program, std::string_view language) {
  const bool fr = language == "fr";
  const std::string variable = kDataDirVariable;
  if (reason == Reason::NoProgramFolder) {
    return fr ? "le programme ne trouve pas son propre dossier ; donnez à " + variable +
                    " le dossier du contenu du cours"
              : "the program cannot tell its own folder; set " + variable +
                    " to the course's content folder";
  }
  const std::string origin = from_variable
                                 ? (fr ? "désigné par " : "named by ") + variable
                                 : (fr ? "à côté du programme " + program.string() + " ; " +
                                             variable + " peut désigner un autre dossier"
                                       : "beside the program " + program.string() + "; " +
                                             variable + " may name another folder");
  if (reason == Reason::NoFolder) {
    return fr ? "le dossier du contenu du cours " + root.string() + " est introuvable (" + origin +
                    ")"
              : "the course's content folder " + root.string() + " is missing (" + origin + ")";
  }
  return fr ? "il manque " + parts + " au dossier du contenu du cours " + root.string() + " (" +
                  origin + ")"
            : "the course's content folder " + root.string() + " lacks " + parts + " (" + origin +
                  ")";
}

}  // namespace

ContentMissing::ContentMissing(Reason reason, fs::path root, std::string parts, bool from_variable,
                               fs::path program)
    : std::runtime_error(Worded(reason, root, parts, from_variable, program, "en")),
      reason_(reason),
      root_(std::move(root)),
      parts_(std::move(parts)),
      from_variable_(from_variable),
      program_(std::move(program)) {}

std::string ContentMissing::Said(std::string_view language) const {
  return Worded(reason_, root_, parts_, from_variable_, program_, language);
}

ContentFolders FindContent(const char* from_environment, const fs::path& program,
                           const fs::path& relative) {
  const bool from_variable = from_environment && *from_environment;
  if (!from_variable && program.empty()) {
    throw ContentMissing(Reason::NoProgramFolder, {}, {}, false, {});
  }
  const fs::path root = from_variable ? fs::path(from_environment)
                                      : (program.parent_path() / relative).lexically_normal();
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    throw ContentMissing(Reason::NoFolder, root, {}, from_variable, program);
  }
  ContentFolders folders{root, root / "texts", root / "scenarios", root / "workbooks"};
  std::string missing;
  for (const fs::path* part : {&folders.texts, &folders.scenarios, &folders.workbooks}) {
    if (!fs::is_directory(*part, ec)) {
      missing += (missing.empty() ? "" : ", ") + part->filename().string();
    }
  }
  if (!missing.empty()) {
    throw ContentMissing(Reason::MissingParts, root, missing, from_variable, program);
  }
  return folders;
}

fs::path ProgramFile() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

}  // namespace host::location
