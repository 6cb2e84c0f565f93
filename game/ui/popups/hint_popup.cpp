/*
 * Spends one hint on each opening and shows the tip for the current quest. The tip is an animated
 * skeleton when a demonstration for the quest is loaded and accepted, and otherwise a localized
 * text. Show deducts the hint, then ShowDescription picks one of the two widgets and hides the
 * other. Relocalize writes the text and does nothing while the skeleton is active. The position of
 * a quest in kDemoQuests is also the position of its data in dataAssets.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/templates.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/core/constants.hpp"
#include "game/core/game_controller.hpp"
#include "game/localization/game_datas.hpp"
#include "game/localization/japanese_line_break.hpp"
#include "game/localization/localize.hpp"
#include "game/localization/on_language_changed.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/bottom_in_game.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {

using namespace engine::ui;

namespace {
const engine::RegisterTemplate kTemplate("Popups/HintPopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<HintPopup>(
                                               world, {.title = StringKey::Popup_Tip_Title,
                                                       .panelHeight = 640});
                                         });
}  // namespace

// Gives the quest's slot in dataAssets, or -1 when the quest is not listed as having a
// demonstration.
int HintPopup::DemoIndexOf(int questIndex) {
  auto it = std::find(kDemoQuests.begin(), kDemoQuests.end(), questIndex);
  return it == kDemoQuests.end() ? -1 : static_cast<int>(it - kDemoQuests.begin());
}

// Passing nullopt empties the slot, which sends that quest back to its text. A quest outside
// kDemoQuests is refused with false.
bool HintPopup::SetDemonstration(int questIndex, std::optional<engine::SkeletonData> data) {
  int index = DemoIndexOf(questIndex);
  if (index < 0) return false;
  dataAssets[index] = std::move(data);
  return true;
}

// Runs once per process. The flag is set before the reading starts, so a file that was missing or
// bad is not tried again at a later opening. A missing file is passed over quietly, while a bad
// one is logged and the others still load.
void HintPopup::LoadDemonstrations() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  for (int quest : kDemoQuests) {
    const std::filesystem::path file =
        AssetsDirectory() / "demos" / ("quest_" + std::to_string(quest) + ".json");
    // This overload reports through the error code instead of throwing; a path that cannot be
    // checked counts as missing.
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) continue;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<engine::SkeletonData> data = engine::SkeletonData::FromJson(text.str(), &error);
    // The stream is tested as well as the parse result, so that a file that could not be opened is
    // logged as unreadable and not with a parser message about empty text.
    if (!in || !data) {
      engine::Log::Error("HintPopup: demonstration " + file.string() +
                         " not used: " + (in ? error : "it cannot be read"));
      continue;
    }
    SetDemonstration(quest, std::move(data));
  }
}

std::vector<std::string> HintPopup::Split(std::string_view text) {
  return JapaneseLineBreak::Split(text);
}

void HintPopup::Build() {
  // The amount is fixed at "-1", matching the single hint that Show takes.
  HintCounter counter = MakeHintCounter(world(), panel->transform(), "-1");
  hintText = counter.count;
  hintAnimator = counter.animator;
  descriptionText = body;
  Rect* area = body->entity().Get<Rect>();
  // Taking 70 off the height and moving down by half of that keeps the bottom edge in place under
  // a centred pivot, so the whole 70 is freed at the top. This must come before the skeleton
  // copies the rect below.
  area->sizeDelta.y -= 70;  // room for the counter
  area->anchoredPosition.y -= 35;
  // The demonstration plays in the text's place; its bones are laid out in units of 100 canvas
  // pixels.
  auto& demo = world().Create("DescriptionSkeleton", &panel->transform());
  demo.Add<Rect>(*area);
  demo.transform().localScale = {100, 100, 1};
  descriptionSkeleton = &demo.Add<engine::Skeleton>(engine::SkeletonSettings{.sortingOrder = 10});
  demo.SetActive(false);
  AddButton("ButtonOk", StringKey::Confirm, theme::ButtonStyle::Primary,
            [this] { DefaultClosePopup(); });
}

// The hint is taken before the counter is written, so the number shown is what remains.
void HintPopup::Show(GamePopup* popup, bool isHideLastPopup, std::any data,
                     std::function<void()> callback, bool showSuperImage) {
  SimplePopup::Show(popup, isHideLastPopup, std::move(data), std::move(callback), showSuperImage);
  SaveLoadData::AddHint(-1);
  if (engine::Animator* a = hintAnimator.Get())
    a->Play(std::string(Constants::Show_1_Hint_Animation), 0);
  if (Text* t = hintText.Get()) t->text = std::to_string(SaveLoadData::Data->HintCount);
  ShowDescription();
}

// The active flag of the skeleton's object is the record of which form is showing; no separate
// state is kept.
bool HintPopup::showsDemonstration() const {
  engine::Skeleton* s = descriptionSkeleton.Get();
  return s && s->entity().activeSelf();
}

void HintPopup::ShowDescription() {
  LoadDemonstrations();
  int quest = GameController::QuestIndex();
  int demo = DemoIndexOf(quest);
  engine::Skeleton* skeleton = descriptionSkeleton.Get();
  Text* text = descriptionText.Get();
  bool animated = demo >= 0 && dataAssets[demo] && skeleton;
  // Both steps must succeed: SetData has to return an empty result and SetAnimation true. If
  // either does not, the text is used instead.
  if (animated && skeleton->SetData(*dataAssets[demo]).empty() &&
      skeleton->SetAnimation(0, descriptionAnimation, true)) {
    skeleton->entity().SetActive(true);
    if (text) text->entity().SetActive(false);
    return;
  }
  // The skeleton must be off before Relocalize is called, because Relocalize returns at once while
  // it is active. Quest 7 then looks up the key "Quest_7_Tip".
  if (skeleton) skeleton->entity().SetActive(false);
  if (text) text->entity().SetActive(true);
  std::string name = "Quest_" + std::to_string(quest) + "_Tip";
  if (std::optional<StringKey> key = ParseStringKey(name)) {
    tip_ = Localize::GetString(*key);
  } else {
    engine::Log::Error("OnLanguageChanged StringKey not have " + name);
    return;
  }
  Relocalize();
}

// Looks the tip up again, so that it follows a change of language. If the key does not exist, the
// last tip_ is kept.
void HintPopup::Relocalize() {
  if (showsDemonstration()) return;
  int quest = GameController::QuestIndex();
  if (std::optional<StringKey> key = ParseStringKey("Quest_" + std::to_string(quest) + "_Tip"))
    tip_ = Localize::GetString(*key);
  bool japanese =
      SaveLoadData::Data && SaveLoadData::Data->CurrentLanguageType == LanguageType::Japanese;
  // Japanese text is split into pieces and joined again for line breaking; other languages use the
  // string as it is.
  SetBody(japanese ? JapaneseLineBreak::Join(Split(tip_)) : tip_);
}

}  // namespace game
