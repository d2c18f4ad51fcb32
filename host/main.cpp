// d52807: the learning client of the Excel 2003 course, in a terminal.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "host/course/course.h"
#include "host/demo/demo.h"
#include "host/location/content_location.h"
#include "host/location/libreoffice_program.h"
#include "host/output/presenter.h"
#include "host/play/play.h"
#include "host/process/hand_over.h"
#include "host/window/window_course.h"
#include "platform/runtime/convert.h"

namespace {

namespace ht = host::texts;

constexpr int kUsageError = host::play::kScriptError;
constexpr const char* kSubcommands[] = {"course", "play", "demo"};
// Whether the LibreOffice part of the program was built with it.
constexpr bool kLibreOfficeBuilt = D52807_LIBREOFFICE_BUILT;

// "2004-03-03" as a serial date; none when it is no date.
std::optional<double> ParseDay(const std::string& text) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || y < 1900 || m < 1 ||
      m > 12 || d < 1 || d > 31) {
    return std::nullopt;
  }
  const double serial = automation::DateSerial(y, m, d);
  if (automation::CivilFromSerial(serial).day != d) return std::nullopt;
  return serial;
}

// The language of the messages, read before the rest of the command line so that even the
// problems with it are told in that language: "--lang en" or "--lang=en"; French otherwise.
std::string LanguageAsked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const std::string value = a.starts_with("--lang=")        ? a.substr(7)
                              : a == "--lang" && i + 1 < argc ? argv[i + 1]
                                                              : "";
    if (value == "en" || value == "fr") return value;
  }
  return "fr";
}

// A problem with the command line: said on standard error with the way to the help.
int UsageError(const ht::Catalogue& texts, const ht::Message& message, const std::string& help) {
  std::cerr << "d52807: " << texts.Say(message) << "\n"
            << texts.Ui("cli_see_help", {{"help", help}}) << "\n";
  return kUsageError;
}

// Hands the run over to the LibreOffice part of the program; returns the status when it
// cannot.
int HandOverToLibreOffice(char** argv, const host::location::ContentFolders& content,
                          const ht::Catalogue& texts) {
  namespace hl = host::location;
  const auto self = hl::ProgramFile();
  const auto program = hl::FindLibreOfficeProgram(self, D52807_PROGRAMS_FROM_PROGRAM);
  if (!program) {
    const auto places = hl::LibreOfficeProgramPlaces(self, D52807_PROGRAMS_FROM_PROGRAM);
    std::cerr << "d52807: "
              << texts.Say(ht::Message("libreoffice_not_installed")
                               .With("program", places.empty()
                                                    ? std::string(hl::kLibreOfficeProgramName)
                                                    : places.back().string()))
              << "\n";
    return kUsageError;
  }
  const int error = host::process::HandOver(*program, argv, content.root);
  std::cerr << "d52807: "
            << texts.Say(ht::Message("libreoffice_cannot_start")
                             .With("program", program->string())
                             .With("reason", std::strerror(error)))
            << "\n";
  return kUsageError;
}

std::string Joined(std::initializer_list<std::string> names) {
  std::string s;
  for (const auto& n : names)
    s += (s.empty() ? "" : ", ") + n;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const bool handed_over = host::process::TakeHandedOver();
  const std::string language = LanguageAsked(argc, argv);
  host::location::ContentFolders content;
  ht::Catalogue texts;
  try {
    content = host::location::FindContent(std::getenv(host::location::kDataDirVariable),
                                          host::location::ProgramFile(), D52807_DATA_FROM_PROGRAM);
    texts = ht::Catalogue::LoadLanguage(content.texts, language);
  } catch (const host::location::ContentMissing& e) {
    std::cerr << "d52807: " << e.Said(language) << "\n";
    return kUsageError;
  } catch (const ht::TextsError& e) {
    std::cerr << "d52807: " << e.Said(language) << "\n";
    return kUsageError;
  } catch (const std::exception& e) {
    std::cerr << "d52807: " << e.what() << "\n";
    return kUsageError;
  }

  CLI::App app{"d52807"};
  app.set_help_flag();
  app.allow_extras();
  app.fallthrough();

  std::string locale = "fr-FR";
  std::string language_option = "fr";
  std::string date;
  bool no_printer = false;
  std::string drive;
  bool keep = false;
  bool help = false;
  bool version = false;
  std::string application = "tableur";
  app.add_option("--app", application);
  app.add_option("--locale", locale);
  app.add_option("--lang", language_option);
  app.add_option("--date", date);
  app.add_flag("--no-printer", no_printer);
  app.add_option("--drive", drive);
  app.add_flag("--keep", keep);
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);

  auto* course = app.add_subcommand("course");
  std::string first_step = "101";
  course->add_option("--step", first_step);
  auto* play = app.add_subcommand("play");
  std::vector<std::string> files;
  play->add_option("FILE", files);
  auto* demo = app.add_subcommand("demo");
  bool verbose = false;
  demo->add_flag("-v,--verbose", verbose);
  for (auto* sub : {course, play, demo}) {
    sub->set_help_flag();
    sub->add_flag("-h,--help", help);
    sub->allow_extras();
  }

  // Whether the LibreOffice part of the program is to run this: it alone loads LibreOffice's
  // libraries, which this program then spares its other runs. A run already handed over
  // stays here, whatever this program is.
  const auto to_libreoffice = [&] {
    return application == "libreoffice" && kLibreOfficeBuilt && !handed_over &&
           !host::session::WithLibreOffice();
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // What CLI11 still refuses: an option given without its value.
    return UsageError(texts, ht::Message("cli_bad_usage"), "d52807 --help");
  }

  if (version) {
    if (to_libreoffice()) return HandOverToLibreOffice(argv, content, texts);
    std::cout << "d52807 " << D52807_VERSION << " (" << D52807_BUILD_TYPE
              << (host::session::WithLibreOffice() ? ", LibreOffice" : "") << ")\n";
    return 0;
  }
  CLI::App* chosen = course->parsed() ? course
                     : play->parsed() ? play
                     : demo->parsed() ? demo
                                      : nullptr;
  const std::string help_command =
      chosen ? "d52807 " + chosen->get_name() + " --help" : "d52807 --help";
  if (help) {
    // Within 80 columns, as help texts are, or the terminal's width when it is narrower.
    const auto width = host::output::StyleOf(STDOUT_FILENO).width;
    std::cout << host::output::Wrap(
                     texts.Ui(chosen ? "cli_help_" + chosen->get_name() : "cli_help"),
                     width && width < 80 ? width : 79)
              << "\n";
    return 0;
  }
  // Words that no option took: an unknown sub-command, an unknown option.
  for (CLI::App* a : {&app, course, play, demo}) {
    const auto extras = a->remaining();
    if (extras.empty()) continue;
    const std::string& word = extras.front();
    if (!chosen && !word.starts_with("-")) {
      return UsageError(
          texts,
          ht::Message("cli_unknown_subcommand")
              .With("text", word)
              .With("choices", Joined({kSubcommands[0], kSubcommands[1], kSubcommands[2]})),
          help_command);
    }
    if (a == play && !word.starts_with("-")) continue;
    return UsageError(texts, ht::Message("cli_unknown_option").With("text", word), help_command);
  }
  if (!chosen) {
    return UsageError(
        texts,
        ht::Message("cli_missing_subcommand")
            .With("choices", Joined({kSubcommands[0], kSubcommands[1], kSubcommands[2]})),
        help_command);
  }
  auto bad_value = [&](const char* option, const std::string& value, const char* expected) {
    return UsageError(texts,
                      ht::Message("cli_bad_value")
                          .With("option", option)
                          .With("text", value)
                          .Term("expected", expected),
                      help_command);
  };
  if (locale != "fr-FR" && locale != "en-US") return bad_value("--locale", locale, "cli_locales");
  if (language_option != "fr" && language_option != "en") {
    return bad_value("--lang", language_option, "cli_languages");
  }
  if (!date.empty() && !ParseDay(date)) return bad_value("--date", date, "cli_date");
  if (app.count("--drive") && drive.empty()) return bad_value("--drive", drive, "cli_folder");
  if (application != "tableur" && application != "libreoffice") {
    return bad_value("--app", application, "cli_applications");
  }
  if (to_libreoffice()) return HandOverToLibreOffice(argv, content, texts);

  host::session::SessionOptions options;
  if (locale == "en-US") {
    options.regional = automation::RegionalSettings::UnitedStates();
    options.office_language = 1033;
  }
  if (!date.empty()) options.now = ParseDay(date);
  options.texts = &texts;
  options.printer = !no_printer;
  options.drive = drive;
  options.keep = keep;
  options.workbooks = content.workbooks;
  if (application == "libreoffice") {
    options.application = host::session::ApplicationKind::LibreOffice;
    if (const auto missing = host::session::ApplicationMissing(options)) {
      const char* key = missing->built_without ? "libreoffice_not_built" : "libreoffice_missing";
      std::cerr << "d52807: " << texts.Say(ht::Message(key).With("packages", missing->packages))
                << "\n";
      return kUsageError;
    }
  }
  const auto style = host::output::StyleOf(STDOUT_FILENO);

  try {
    if (chosen == play) {
      if (files.empty()) {
        return UsageError(texts, ht::Message("cli_missing_files"), help_command);
      }
      // The grids of `show` in colour only where colour is wanted.
      return host::play::PlayFiles(files, options, texts, style.colour, std::cin, std::cout,
                                   std::cerr, true);
    }
    if (chosen == course) {
      // The course in LibreOffice is done in LibreOffice's own window.
      if (options.application == host::session::ApplicationKind::LibreOffice) {
        if (const auto no_display = host::window::SetUpCourse(options, texts, content.texts)) {
          std::cerr << "d52807: " << *no_display << "\n";
          return kUsageError;
        }
      }
      host::course::CourseOptions c;
      c.session = options;
      const auto step = std::atoi(first_step.c_str());
      if (first_step.find_first_not_of("0123456789") != std::string::npos || step < 101 ||
          step > 122) {
        return bad_value("--step", first_step, "cli_step");
      }
      c.first_step = step;
      c.interactive = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
      c.style = style;
      c.catch_signals = true;
      return host::course::RunCourse(c, texts, std::cin, std::cout);
    }
    const auto& folder = content.scenarios;
    const auto scenarios = host::demo::FindScenarios(folder, language_option, locale);
    if (scenarios.empty()) {
      std::cerr << "d52807: "
                << texts.Say(ht::Message("no_scenario").With("folder", folder.string())) << "\n";
      return kUsageError;
    }
    return host::demo::RunDemo(scenarios, {options, style, verbose, true}, texts, std::cout,
                               std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "d52807: " << e.what() << "\n";
    return kUsageError;
  }
}
