#include <array>
#include <thread>

#include "engine/module.h"
#include "engine/names.h"
#include "platform/runtime/failure.h"

namespace engine {

// A modal dialog left over the window (a format dialog, a message) is closed, and a dialog
// opened over that one first. Nothing here may stop the step: a failure ends it silently.
void Module::FermeDialogues(platform::HWND handle) {
  automation::ResumeNext([&] {
    auto& windows = Windows();
    for (platform::HWND w = windows.GetWindow(handle, platform::GW_HWNDPREV); w != 0;
         w = windows.GetWindow(w, platform::GW_HWNDPREV)) {
      std::array<char, 256> titre{};
      const bool a_un_titre =
          windows.GetWindowTextA(w, titre.data(), static_cast<int>(titre.size())) > 0;
      const bool dialogue_modal =
          (windows.GetWindowLongA(w, platform::GWL_EXSTYLE) & platform::WS_EX_DLGMODALFRAME) != 0;
      if (a_un_titre && windows.IsWindowVisible(w) && dialogue_modal &&
          windows.GetParent(w) == handle) {
        FermeDialogues(w);
        windows.SendMessageA(w, platform::WM_CLOSE, 0, 0);
        return;
      }
    }
  });
}

void Module::FermeFenetre(platform::HWND handle) {
  int rounds_left = options_.close_window_rounds;
  FermeFenetre(handle, rounds_left);
}

// Children close before their window. A child that ignores the close message would be found
// again and again: the rounds are shared by the whole tree, so the walk always ends.
void Module::FermeFenetre(platform::HWND handle, int& rounds_left) {
  automation::ResumeNext([&] {
    auto& windows = Windows();
    for (platform::HWND enfant = windows.FindWindowExA(handle, 0, nullptr, nullptr);
         enfant != 0 && rounds_left > 0;
         enfant = windows.FindWindowExA(handle, 0, nullptr, nullptr)) {
      --rounds_left;
      FermeFenetre(enfant, rounds_left);
    }
    windows.SendMessageA(handle, platform::WM_CLOSE, 0, 0);
  });
}

void Module::FermeQuestion() {
  if (const platform::HWND bulle = Windows().FindWindowA(names::kFenetreBulle, nullptr)) {
    FermeFenetre(bulle);
    // The application closes the assistant's balloon at its own pace.
    if (options_.balloon_delay.count() > 0) std::this_thread::sleep_for(options_.balloon_delay);
  }
  FermeDialogues(HandleLogiciel_);
  if (ApplicationRepond(false)) {
    Nettoyage();
    Tableur_->SetDisplayCommentIndicator(IndicateurUtilisateur_);
  }
  automation::ResumeNext(
      [this] { VoletVisible_ = Tableur_->CommandBars()->Item(names::kVoletOffice)->Visible(); });
  automation::ResumeNext([this] { QuestionCourante_->Fermer(); });
  QuestionCourante_.Reset();
}

}  // namespace engine
