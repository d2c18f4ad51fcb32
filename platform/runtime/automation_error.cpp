#include "platform/runtime/automation_error.h"

#include <utility>

#include "platform/runtime/error_numbers.h"

namespace automation {

AutomationError::AutomationError(std::int32_t number, std::string source,
                                 std::string description, std::string help_file,
                                 std::int32_t help_context)
    : number_(number),
      source_(std::move(source)),
      description_(std::move(description)),
      help_file_(std::move(help_file)),
      help_context_(help_context) {}

AutomationError AutomationError::WithSource(std::string source) const {
  return AutomationError(number_, std::move(source), description_, help_file_, help_context_);
}

std::string RuntimeDescription(std::int32_t number) {
  switch (number) {
    case errc::InvalidProcedureCall: return "Invalid procedure call or argument";
    case errc::Overflow: return "Overflow";
    case errc::SubscriptOutOfRange: return "Subscript out of range";
    case errc::TypeMismatch: return "Type mismatch";
    case errc::BadFileNameOrNumber: return "Bad file name or number";
    case errc::FileNotFound: return "File not found";
    case errc::FileAlreadyExists: return "File already exists";
    case errc::PermissionDenied: return "Permission denied";
    case errc::RenameAcrossDrives: return "Can't rename with different drive";
    case errc::PathFileAccess: return "Path/File access error";
    case errc::PathNotFound: return "Path not found";
    case errc::ObjectVariableNotSet: return "Object variable or With block variable not set";
    case errc::InvalidUseOfNull: return "Invalid use of Null";
    case errc::CannotCreateObject: return "ActiveX component can't create object";
    case errc::ObjectDoesNotSupport: return "Object doesn't support this property or method";
    case errc::ApplicationDefined: return "Application-defined or object-defined error";
    case errc::CallRejected: return "Call was rejected by callee.";
    default: return "Application-defined or object-defined error";
  }
}

void RaiseRuntime(std::int32_t number, std::string source) {
  throw AutomationError(number, std::move(source), RuntimeDescription(number));
}

}  // namespace automation
