// d52807: the learning client of the Excel 2003 course, in a terminal.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "host/course/course.h"
#include "host/demo/demo.h"
#include "host/location/content_location.h"
#include "host/play/play.h"
#include "platform/runtime/convert.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"d52807: the Excel 2003 course of the exercise module D52807, in a terminal"};
  app.set_version_flag("--version",
                       std::string("d52807 ") + D52807_VERSION + " (" + D52807_BUILD_TYPE + ")");
  app.require_subcommand(1);
  app.fallthrough();

  std::string locale = "fr-FR";
  std::string language = "fr";
  std::string date;
  bool no_printer = false;
  std::string drive;
  bool keep = false;
  app.add_option("--locale", locale,
                 "the machine's regional settings and the application's language")
      ->check(CLI::IsMember({"fr-FR", "en-US"}))
      ->capture_default_str();
  app.add_option("--lang", language, "the language of the host's texts")
      ->check(CLI::IsMember({"fr", "en"}))
      ->capture_default_str();
  app.add_option("--date", date, "the machine's date, YYYY-MM-DD (default: today)")
      ->check(
          [](const std::string& s) { return ParseDay(s) ? "" : "not a date YYYY-MM-DD: " + s; });
  app.add_flag("--no-printer", no_printer, "a machine without any printer");
  app.add_option(
      "--drive", drive,
      "the folder behind the machine's drive C: (default: a new temporary folder, in memory in "
      "$XDG_RUNTIME_DIR or /dev/shm when there is one, never flushed to disk)");
  app.add_flag("--keep", keep, "keep the temporary drive folder at the end");

  auto* course = app.add_subcommand("course", "follow the course at a prompt");
  std::int32_t first_step = 101;
  course->add_option("--step", first_step, "the step to start with")->check(CLI::Range(101, 122));
  auto* play = app.add_subcommand("play", "play scenario scripts unattended");
  std::vector<std::string> files;
  play->add_option("FILE", files, "scenario scripts (\"-\": standard input)")->required();
  auto* demo = app.add_subcommand("demo", "play the course's shipped scenarios");

  CLI11_PARSE(app, argc, argv);

  host::session::SessionOptions options;
  if (locale == "en-US") {
    options.regional = automation::RegionalSettings::UnitedStates();
    options.office_language = 1033;
  }
  if (!date.empty()) options.now = ParseDay(date);
  options.printer = !no_printer;
  options.drive = drive;
  options.keep = keep;
  const bool terminal = ::isatty(STDOUT_FILENO);

  try {
    const auto content =
        host::location::FindContent(std::getenv(host::location::kDataDirVariable),
                                    host::location::ProgramFile(), D52807_DATA_FROM_PROGRAM);
    options.workbooks = content.workbooks;
    if (play->parsed()) {
      return host::play::PlayFiles(files, options, terminal, std::cin, std::cout, std::cerr);
    }
    auto texts = host::texts::Catalogue::LoadLanguage(content.texts, language);
    if (course->parsed()) {
      host::course::CourseOptions c;
      c.session = options;
      c.first_step = first_step;
      c.interactive = ::isatty(STDIN_FILENO) && terminal;
      c.terminal = terminal;
      return host::course::RunCourse(c, texts, std::cin, std::cout);
    }
    (void)demo;
    const auto scenarios = host::demo::FindScenarios(content.scenarios, language);
    if (scenarios.empty()) {
      std::cerr << "d52807: no scenario in " << content.scenarios.string() << "\n";
      return host::play::kScriptError;
    }
    return host::demo::RunDemo(scenarios, options, texts, terminal, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "d52807: " << e.what() << "\n";
    return host::play::kScriptError;
  }
}
