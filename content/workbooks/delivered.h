#pragma once

// The workbook files the course delivers into the working folder, and the auxiliary workbook
// that sits beside the module.

#include <array>
#include <string>

namespace content {

// The answer form of step 101.
inline constexpr const char* kAnswerForm = "05280701.xls";
// The auxiliary workbook with the macros module1.ChangeRep and module1.GetRep.
inline constexpr const char* kAuxiliaryWorkbook = "X52807.xls";

// Steps 103 to 120 each start from their own copy of the practice workbook "Expédition".
inline constexpr int kFirstPracticeStep = 103;
inline constexpr int kLastPracticeStep = 120;

// "05280703.xls" for step 103.
inline std::string PracticeFile(int step) {
  const int last_two = step % 100;
  return std::string("052807") + static_cast<char>('0' + last_two / 10) +
         static_cast<char>('0' + last_two % 10) + ".xls";
}

// The note the module looks for in D11 of the first sheet.
inline constexpr const char* kMarkerNote =
    "Cette annotation est utilisée comme repère pour vérifier que la structure du tableau n'a "
    "pas été modifiée : MERCI de ne pas la supprimer !";

}  // namespace content
