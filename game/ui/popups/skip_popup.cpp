#include <string>

#include "engine/core/templates.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_controller.hpp"
#include "game/localization/game_datas.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {

using namespace engine::ui;

namespace {
const engine::RegisterTemplate kTemplate("Popups/SkipPopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<SkipPopup>(
                                               world, {.title = StringKey::Popup_Skip_Title,
                                                       .panelHeight = 600});
                                         });

// A text of one language's table, whatever the current language is.
std::string TextIn(const LanguageData& language, StringKey key) {
  for (const StringLocal& row : language.stringLocals)
    if (row.key == key) return row.content;
  return {};
}

// The price: the bulb and "x 2" on a light pill.
void MakePrice(engine::World& world, engine::Transform& panel) {
  auto& pill =
      theme::MakePanel(world, &panel, "Price", At({0.5f, 0}, {0, 160}, {170, 74}, {0.5f, 0}),
                       theme::kBand, 37, theme::kBandEdge, 4);
  pill.Get<Image>()->raycastTarget = false;
  auto& bulb = world.Create("Icon", &pill.transform());
  bulb.Add<Rect>(At({0, 0.5f}, {16, 0}, {56, 56}, {0, 0.5f}));
  bulb.Add<Image>(ImageSettings{
      .sprite = engine::Sprite::Emoji("💡", 0.56f), .preserveAspect = true, .raycastTarget = false});
  theme::MakeLabel(world, &pill.transform(), "PriceText",
                   At({1, 0.5f}, {-18, 0}, {90, 64}, {1, 0.5f}),
                   {.text = "× " + std::to_string(SkipPopup::kPrice),
                    .size = 40,
                    .color = theme::kInk,
                    .wrap = false});
}
}  // namespace

void SkipPopup::Build() {
  Rect* area = body->entity().Get<Rect>();
  area->sizeDelta.y -= 90;  // room for the price
  area->anchoredPosition.y += 45;
  body->entity().SetActive(false);
  const auto& languages = GameDatas::Instance().LanguageData;
  for (size_t i = 0; i < textDes.size(); ++i) {
    auto& e = world().Create("TextDes" + std::to_string(i), &panel->transform());
    e.Add<Rect>(*area);
    TextSettings look{.size = theme::kBodySize, .color = theme::kInk};
    if (i < languages.size()) {
      const LanguageData& language = languages[i];
      look.text = TextIn(language, StringKey::Popup_Skip_Description_1) + "\n" +
                  TextIn(language, StringKey::Popup_Skip_Description_2);
      look.font = language.languageFont;
      look.lineSpacing = language.lineSpacing;
    }
    e.Add<Text>(look);
    e.SetActive(false);
    textDes[i] = &e;
  }
  MakePrice(world(), panel->transform());
  AddButton("ButtonSkip", StringKey::Popup_Skip_Button, theme::ButtonStyle::Secondary,
            [this] { Click_Skip(); });
}

void SkipPopup::Show(GamePopup* popup, bool isHideLastPopup, std::any data,
                     std::function<void()> callback, bool showSuperImage) {
  SimplePopup::Show(popup, isHideLastPopup, std::move(data), std::move(callback), showSuperImage);
  ShowLanguageDescription();
}

void SkipPopup::ShowLanguageDescription() {
  int current = SaveLoadData::Data ? static_cast<int>(SaveLoadData::Data->CurrentLanguageType) : 1;
  for (size_t i = 0; i < textDes.size(); ++i)
    if (engine::Entity* e = textDes[i].Get()) e->SetActive(static_cast<int>(i) == current);
}

void SkipPopup::Click_Skip() {
  if (!SaveLoadData::Data) return;
  if (SaveLoadData::Data->HintCount < kPrice) {
    if (UiManager* ui = UiManager::Instance()) ui->ShowPopup<StorePopup>({}, nullptr, true, true);
    return;
  }
  SaveLoadData::AddHint(-kPrice);
  DefaultClosePopup();
  if (GameController* gc = GameController::Instance()) gc->SkipCurrentLevel();
}

}  // namespace game
