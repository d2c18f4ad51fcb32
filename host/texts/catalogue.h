#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/texts/message.h"

// The host's texts for the learner, in one language: each step's title, task and feedback,
// and the words of the program itself. They live in data files, one per language.
namespace host::texts {

class TextsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // What is wrong, introduced in "fr" or "en": the texts that would word it are the faulty
  // ones.
  std::string Said(std::string_view language) const;
};

struct StepTexts {
  std::string title;
  std::string task;
  std::string hint;                             // the prompt's commands that do the task
  std::map<std::string, std::string> feedback;  // by code; "success" when no code
  std::map<std::string, std::string> bravo;     // by code, when BravoNuance is True
};

// Unknown: a code the texts have nothing for (the generic text names it).
enum class Verdict { Success, Nuance, Mistake, GeneralError, Unknown };

// How `help` shows a command.
struct CommandTexts {
  std::string syntax;   // "taper CELLULE TEXTE"
  std::string summary;  // one line
  std::string details;  // more, for `help COMMAND`; may be empty
  std::string example;  // a line that the prompt reads
};

struct Feedback {
  Verdict verdict = Verdict::Mistake;
  std::string text;
};

class Catalogue {
 public:
  // Reads a language file; fails with TextsError naming the file and what is wrong (a file
  // that cannot be read, bad JSON, a step or a program text missing). An overlay, when given,
  // is laid over the file as a JSON merge patch: its texts replace those of the same keys.
  static Catalogue Load(const std::filesystem::path& file,
                        const std::filesystem::path& overlay = {});
  // The file of a language ("fr", "en") in a texts folder; with a variant ("libreoffice"), the
  // variant's file of that language ("libreoffice.fr.json") laid over it.
  static Catalogue LoadLanguage(const std::filesystem::path& folder, std::string_view language,
                                std::string_view variant = {});

  // Null for a step the course does not have.
  const StepTexts* Step(std::int32_t step) const;
  std::vector<std::int32_t> Steps() const;

  // What the learner is told for an outcome: the module-level and structure codes when
  // `general`, else the step's own; a nuanced congratulation when `bravo` and the step has
  // one for that code. "{code}" and "{complement}" in a text are replaced.
  Feedback FeedbackFor(std::int32_t step, bool general, const std::string& cause, bool bravo,
                       const std::vector<std::string>& complements) const;

  // A text of the program; "{name}" placeholders are replaced from `values`.
  std::string Ui(std::string_view key, const std::map<std::string, std::string>& values = {}) const;
  // How `help` shows a command; null for a command the texts do not have.
  const CommandTexts* Command(std::string_view command) const;
  // A message worded in this language; a message the texts lack shows as its key and values.
  std::string Say(const Message& message) const;
  // Several messages in one line, joined with "; ".
  std::string Say(const std::vector<Message>& messages) const;
  // A word of the texts' "terms"; the key itself when there is none.
  std::string Term(std::string_view key) const;

  // "fr" or "en".
  const std::string& Language() const noexcept { return language_; }
  // The words that depend on the application's language ("{sum}" is "SOMME" in the French
  // application), from the texts' "application" part.
  void SetApplicationLanguage(const std::string& language);

  // A value that every text may name, such as "{work}" for the working folder.
  void SetPlaceholder(const std::string& key, const std::string& value) {
    placeholders_[key] = value;
  }
  // The step's task with its placeholders replaced; empty for a step the course does not have.
  std::string Task(std::int32_t step) const;
  std::string Hint(std::int32_t step) const;

  // The keys every language file must give under "ui".
  static const std::vector<std::string_view>& RequiredUiKeys();

 private:
  struct StructureGroup {
    std::int32_t first = 0, last = 0;
    std::map<std::string, std::string> codes;
  };

  std::map<std::int32_t, StepTexts> steps_;
  std::map<std::string, std::string> module_;  // "AM", "%AL", "AN", "AA", "unknown"
  std::vector<StructureGroup> structure_;
  std::map<std::string, std::string, std::less<>> ui_;
  std::map<std::string, CommandTexts, std::less<>> commands_;
  std::map<std::string, std::string, std::less<>> messages_;
  std::map<std::string, std::string, std::less<>> terms_;
  std::map<std::string, std::map<std::string, std::string>> application_;
  std::map<std::string, std::string> placeholders_;
  std::string language_;

  std::string Fill(const std::string& text, std::map<std::string, std::string> values) const;
};

// Replaces each "{key}" of `text` by its value.
std::string Substitute(std::string text, const std::map<std::string, std::string>& values);

}  // namespace host::texts
