#pragma once

#include <cstdint>

// The run-time error numbers that the module, the stand-in platform and the host exchange.
namespace automation::errc {

inline constexpr std::int32_t InvalidProcedureCall = 5;
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t SubscriptOutOfRange = 9;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t BadFileNameOrNumber = 52;
inline constexpr std::int32_t FileNotFound = 53;
inline constexpr std::int32_t FileAlreadyExists = 58;
inline constexpr std::int32_t PermissionDenied = 70;
inline constexpr std::int32_t RenameAcrossDrives = 74;
inline constexpr std::int32_t PathFileAccess = 75;
inline constexpr std::int32_t PathNotFound = 76;
inline constexpr std::int32_t ObjectVariableNotSet = 91;
inline constexpr std::int32_t InvalidUseOfNull = 94;
inline constexpr std::int32_t CannotCreateObject = 429;
inline constexpr std::int32_t ObjectDoesNotSupport = 438;
inline constexpr std::int32_t ApplicationDefined = 1004;
// E_FAIL, the automation error "unspecified error" (a document property that has no value).
inline constexpr std::int32_t AutomationFailed = static_cast<std::int32_t>(0x80004005u);
// RPC_E_DISCONNECTED: the object's server let it go (a range of a closed workbook).
inline constexpr std::int32_t ObjectDisconnected = static_cast<std::int32_t>(0x80010108u);
// RPC_S_SERVER_UNAVAILABLE: the application has quit.
inline constexpr std::int32_t ServerUnavailable = static_cast<std::int32_t>(0x800706BAu);
// RPC_E_CALL_REJECTED: the application is busy (a modal dialog, cell edit mode).
inline constexpr std::int32_t CallRejected = static_cast<std::int32_t>(0x80010001u);

}  // namespace automation::errc
