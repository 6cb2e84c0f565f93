#include "game/ui/save_notice.hpp"

#include "engine/core/prefs.hpp"
#include "game/localization/localize.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

void SaveNotice::Listen() {
  engine::Prefs* prefs = engine::Prefs::Current();
  if (!prefs) return;
  prefs->OnSaveFailed([ref = engine::Ref<SaveNotice>(this)](const std::string&) {
    if (ref) Show();
  });
}

void SaveNotice::OnStart() {
  // A save that failed before the UI existed (the first one, at start) is told now.
  engine::Prefs* prefs = engine::Prefs::Current();
  if (prefs && prefs->lastSaveFailed()) Show();
}

void SaveNotice::Show() {
  if (UiManager* ui = UiManager::Instance())
    ui->ShowNotice(Localize::GetString(StringKey::Notice_Save_Failed));
}

void SaveNotice::OnDestroy() {
  if (engine::Prefs* prefs = engine::Prefs::Current()) prefs->OnSaveFailed(nullptr);
}

}  // namespace game
