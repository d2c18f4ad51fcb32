#include "engine/module.h"
#include "engine/names.h"
#include "engine/reporting.h"
#include "platform/runtime/error_numbers.h"

namespace engine {

namespace {

// Only the first bars are given back: the menus and toolbars a course touches.
constexpr std::int32_t kBarresRestaurees = 18;

}  // namespace

void Module::SaveParamUser() {
  WithReport(names::kModule, "SaveParamUser", [this] {
    DossierUtilisateur_ = GetDir();
    auto bars = Tableur_->CommandBars();
    const std::int32_t n = bars->Count();
    BarresUtilisateur_.assign(static_cast<std::size_t>(n) + 1, false);
    for (std::int32_t i = 1; i <= n; ++i) {
      BarresUtilisateur_[static_cast<std::size_t>(i)] = Tableur_->CommandBars()->Item(i)->Visible();
    }
    InfoBullesUtilisateur_ = Tableur_->ShowToolTips();
    IndicateurUtilisateur_ = Tableur_->DisplayCommentIndicator();
    DemarrageUtilisateur_ = Tableur_->ShowStartupDialog();
    MenusAdaptatifsUtilisateur_ = Tableur_->CommandBars()->AdaptiveMenus();
  });
}

void Module::RestaureParamUser() {
  WithReport(names::kModule, "RestaureParamUser", [this] {
    ChangeDir(DossierUtilisateur_);
    // A list never saved has no index to read: the first bar already fails.
    const auto borne = static_cast<std::int32_t>(BarresUtilisateur_.size()) - 1;
    for (std::int32_t i = 1; i <= kBarresRestaurees; ++i) {
      if (i > borne) automation::RaiseRuntime(automation::errc::SubscriptOutOfRange);
      Tableur_->CommandBars()->Item(i)->SetVisible(BarresUtilisateur_[static_cast<std::size_t>(i)]);
      if (i == borne) break;
    }
    Tableur_->SetShowToolTips(InfoBullesUtilisateur_);
    Tableur_->SetShowStartupDialog(DemarrageUtilisateur_);
    Tableur_->CommandBars()->SetAdaptiveMenus(MenusAdaptatifsUtilisateur_);
  });
}

}  // namespace engine
