#pragma once

#include <string_view>

// The names the module finds things by in the application and on the machine.
namespace engine::names {

inline constexpr std::string_view kModule = "Module";
inline constexpr std::string_view kClasseTableur = "Excel.application.11";
inline constexpr const char* kFenetreTableur = "XLMAIN";
inline constexpr const char* kFenetreBulle = "MSOBALLOON";
inline constexpr std::string_view kDossierModeles = "Korvel Modèles\\";
inline constexpr std::string_view kClasseurAuxiliaire = "X52807.xls";
inline constexpr std::string_view kMacroChangeRep = "!module1.ChangeRep";
inline constexpr std::string_view kMacroGetRep = "!module1.GetRep";
inline constexpr std::string_view kVoletOffice = "Task Pane";

}  // namespace engine::names
