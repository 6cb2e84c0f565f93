#include "game/ui/save_notice.hpp"

#include "engine/core/prefs.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "game/localization/on_language_changed.hpp"
#include "game/ui/theme.hpp"

namespace game {

using namespace engine::ui;

void SaveNotice::Listen() {
  engine::Prefs* prefs = engine::Prefs::Current();
  if (!prefs) return;
  prefs->OnSaveFailed([ref = engine::Ref<SaveNotice>(this)](const std::string&) {
    if (SaveNotice* live = ref.Get()) live->Show();
  });
  // A store that cannot save from the start (another copy owns the folder) says so at once.
  if (!prefs->saving()) Show();
}

void SaveNotice::OnDestroy() {
  if (engine::Prefs* prefs = engine::Prefs::Current()) prefs->OnSaveFailed(nullptr);
}

void SaveNotice::Show() {
  // Registered here: the banner may be shown before its creation hooks have run.
  Callable("Hide", [this] { entity().SetActive(false); });
  entity().SetActive(true);
  CallAfter("Hide", kShowSeconds);
}

bool SaveNotice::shown() const { return entity().activeSelf(); }

engine::Entity& BuildSaveNotice(engine::World& world, engine::Entity& parent) {
  auto& banner =
      theme::MakePanel(world, &parent.transform(), "SaveNotice",
                       At({0.5f, 0}, {0, 300}, {600, 84}, {0.5f, 0}), theme::kBackdrop, 30);
  banner.Get<Image>()->raycastTarget = false;
  auto& label =
      theme::MakeLabel(world, &banner.transform(), "Text", Stretch({20, 6}),
                       {.size = 34, .color = theme::kOnButton, .wrap = false, .minSize = 20});
  label.Add<OnLanguageChanged>(OnLanguageChangedSettings{.key = StringKey::Notice_Save_Failed});
  auto& notice = banner.Add<SaveNotice>();
  banner.SetActive(false);
  notice.Listen();
  return banner;
}

}  // namespace game
