#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace automation {

// A run-time failure as the automation platform reports it: a number, the source that raised
// it and a description, with the help references carried along untouched.
class AutomationError : public std::exception {
 public:
  AutomationError(std::int32_t number, std::string source, std::string description,
                  std::string help_file = {}, std::int32_t help_context = 0);

  std::int32_t Number() const noexcept { return number_; }
  const std::string& Source() const noexcept { return source_; }
  const std::string& Description() const noexcept { return description_; }
  const std::string& HelpFile() const noexcept { return help_file_; }
  std::int32_t HelpContext() const noexcept { return help_context_; }

  // The same failure raised again from another place: only the source changes.
  AutomationError WithSource(std::string source) const;

  const char* what() const noexcept override { return description_.c_str(); }

 private:
  std::int32_t number_;
  std::string source_;
  std::string description_;
  std::string help_file_;
  std::int32_t help_context_;
};

// The description the language runtime gives its own error numbers ("Type mismatch", ...).
std::string RuntimeDescription(std::int32_t number);

// The source the language runtime gives the failures it raises inside the module's project.
inline constexpr const char* kRuntimeSource = "D52807";

// Raises a failure of the language runtime with its standard description.
[[noreturn]] void RaiseRuntime(std::int32_t number, std::string source = kRuntimeSource);

}  // namespace automation
