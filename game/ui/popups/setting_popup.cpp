#include <algorithm>

#include "engine/core/templates.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/audio/button_click_sound.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/constants.hpp"
#include "game/localization/on_language_changed.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate(
    "Popups/SettingPopup", [](engine::World& world) -> engine::Entity& {
      return BuildSimplePopup<SettingPopup>(
          world, {.title = StringKey::Popup_Setting_Title, .icon = "⚙️", .panelHeight = 836});
    });

using namespace engine::ui;
using engine::Component;
using engine::Entity;

constexpr engine::Vec2 kSwitchTile{172, 200};
constexpr engine::Vec2 kActionTile{271, 128};
constexpr float kLabelSize = 30;
constexpr engine::Vec2 kPill{104, 52};
constexpr engine::Color kTileFill = engine::Color::Hex(0xFFF1C9);
constexpr engine::Color kTileEdge = engine::Color::Hex(0xB0B0B0);  // tinted with the fill
constexpr engine::Color kOffFill = engine::Color::Hex(0xC9CBD6);

// Keeps a one-line label inside its rectangle: a text wider than the rectangle is drawn smaller,
// down to two thirds of its size.
class FitLabelWidth : public engine::Component {
 public:
  void OnLateUpdate() override {
    Text* text = entity().Get<Text>();
    Rect* rect = entity().Get<Rect>();
    if (!text || !rect || (text->text == fitted_ && text->font == font_)) return;
    fitted_ = text->text;
    font_ = text->font;
    text->size = kLabelSize;
    float width = text->PreferredSize().x;
    if (width > rect->size().x && width > 0)
      text->size = std::max(kLabelSize * 2 / 3, kLabelSize * rect->size().x / width);
  }

 private:
  std::string fitted_, font_;
};

struct TileLabel {
  std::optional<StringKey> key;
  std::string text;  // used when there is no key
};

// A tile button: an emoji over a label that follows the language.
Entity& MakeTile(engine::World& w, engine::Transform* parent, const std::string& name,
                 const char* emoji, const TileLabel& label, engine::Vec2 size, float iconY,
                 std::function<void()> onClick, Component* owner) {
  auto& tile = theme::MakePanel(w, parent, name, {.size = size}, kTileFill, 30, kTileEdge, 5);
  tile.Add<Button>().onClick.Add(std::move(onClick), owner);
  tile.Add<ButtonClickSound>();
  auto& icon = w.Create("Icon", &tile.transform());
  icon.Add<Rect>(At({0.5f, 1}, {0, iconY}, {68, 68}, {0.5f, 1}));
  icon.Add<Image>(ImageSettings{.sprite = engine::Sprite::Emoji(emoji, 0.68f),
                                .preserveAspect = true,
                                .raycastTarget = false});
  auto& text = theme::MakeLabel(
      w, &tile.transform(), "Label", At({0.5f, 1}, {0, iconY - 66}, {size.x - 20, 42}, {0.5f, 1}),
      {.text = label.text, .size = kLabelSize, .color = theme::kInk, .wrap = false});
  if (label.key) text.Add<OnLanguageChanged>(OnLanguageChangedSettings{.key = *label.key});
  text.Add<FitLabelWidth>();
  return tile;
}

// The on/off pill at the bottom of a switch tile; its "off" overlay covers it while off.
Entity& MakeSwitch(engine::World& w, Entity& tile, const std::string& overlayName) {
  auto& on =
      theme::MakePanel(w, &tile.transform(), "Switch", At({0.5f, 0}, {0, 16}, kPill, {0.5f, 0}),
                       theme::kPrimary, kPill.y / 2);
  on.Get<Image>()->raycastTarget = false;
  auto knob = [&w](Entity& pill, float x) {
    auto& k = theme::MakePanel(w, &pill.transform(), "Knob",
                               At({x, 0.5f}, {x < 0.5f ? 26.0f : -26.0f, 0}, {40, 40}),
                               theme::kPaper, 20);
    k.Get<Image>()->raycastTarget = false;
  };
  knob(on, 1);
  auto& off = theme::MakePanel(w, &on.transform(), overlayName, Stretch(), kOffFill, kPill.y / 2);
  off.Get<Image>()->raycastTarget = false;
  knob(off, 0);
  return off;
}

void MarkPausedAndOpen(engine::World& w, const std::string& url) {
  AdsController::MarkPausedBySystem();
  if (engine::Platform* platform = w.platform()) platform->OpenUrl(url);
}
}  // namespace

void SettingPopup::Build() {
  engine::World& w = world();
  body->entity().SetActive(false);
  auto& content = w.Create("Content", &panel->transform());
  content.Add<Rect>(RectSettings{.anchorMin = {0, 0},
                                 .anchorMax = {1, 1},
                                 .size = {-40, -(128 + 40)},
                                 .position = {0, -(128 + 40) / 2.0f + 20}});
  content.Add<VerticalLayout>(VerticalLayoutSettings{.spacing = 26});

  auto& switches = w.Create("Switches", &content.transform());
  switches.Add<Rect>(RectSettings{.size = {0, kSwitchTile.y}});
  switches.Add<GridLayout>(
      GridLayoutSettings{.cellSize = kSwitchTile, .spacing = {18, 0}, .columns = 3});
  auto addSwitch = [&](const char* name, const char* emoji, StringKey key, const char* overlay,
                       void (SettingPopup::*click)()) {
    Entity& tile = MakeTile(
        w, &switches.transform(), name, emoji, {key, ""}, kSwitchTile, -14,
        [this, click] { (this->*click)(); }, this);
    return engine::Ref<Entity>(&MakeSwitch(w, tile, overlay));
  };
  turnOffMusic = addSwitch("Music", "🎵", StringKey::Popup_Setting_Music, "turnOffMusic",
                           &SettingPopup::Click_Music);
  turnOffSound = addSwitch("Sound", "🔊", StringKey::Popup_Setting_Sound, "turnOffSound",
                           &SettingPopup::Click_Sound);
  turnOffVirbrate = addSwitch("Vibration", "📳", StringKey::Popup_Setting_Vibration,
                              "turnOffVirbrate", &SettingPopup::Click_Virbrate);

  auto& actions = w.Create("Actions", &content.transform());
  actions.Add<Rect>(RectSettings{.size = {0, kActionTile.y * 3 + 2 * 18}});
  actions.Add<GridLayout>(
      GridLayoutSettings{.cellSize = kActionTile, .spacing = {18, 18}, .columns = 2});
  struct Action {
    const char* name;
    const char* emoji;
    TileLabel label;
    void (SettingPopup::*click)();
  };
  const Action list[] = {
      {"Daily", "🎁", {StringKey::Popup_Daily_Bonus_Title, ""}, &SettingPopup::Click_Daily},
      {"Shop", "🛒", {StringKey::Popup_Shop_Title, ""}, &SettingPopup::Click_Shop},
      {"Language", "🌐", {StringKey::Popup_Language_Title, ""}, &SettingPopup::Click_Language},
      {"Rate", "⭐", {StringKey::Popup_Setting_Rate, ""}, &SettingPopup::Click_Rate},
      {"Share", "📤", {StringKey::Popup_Setting_Share, ""}, &SettingPopup::Click_Share},
      {"Policy", "🛡️", {StringKey::Popup_Setting_Policy, ""}, &SettingPopup::Click_Policy},
  };
  for (const Action& a : list)
    MakeTile(
        w, &actions.transform(), a.name, a.emoji, a.label, kActionTile, -10,
        [this, click = a.click] { (this->*click)(); }, this);
}

void SettingPopup::OnEnable() {
  // The overlays follow the record once, when the popup is first shown; afterwards only its
  // own switches change them.
  if (overlaysSet_ || !turnOffMusic) return;
  overlaysSet_ = true;
  DrawOverlays();
}

void SettingPopup::DrawOverlays() {
  const SaveLoadData& record = *SaveLoadData::Data;
  if (Entity* o = turnOffMusic.Get()) o->SetActive(!record.IsMusicOn);
  if (Entity* o = turnOffSound.Get()) o->SetActive(!record.IsSoundOn);
  if (Entity* o = turnOffVirbrate.Get()) o->SetActive(!record.IsVibrateOn);
}

void SettingPopup::Click_Music() {
  SaveLoadData& record = *SaveLoadData::Data;
  record.IsMusicOn = !record.IsMusicOn;
  if (Entity* o = turnOffMusic.Get()) o->SetActive(!record.IsMusicOn);
  if (SoundManager* sound = SoundManager::Instance()) sound->SettingMusicChanged();
  SaveLoadData::SaveData();
}

void SettingPopup::Click_Sound() {
  SaveLoadData& record = *SaveLoadData::Data;
  record.IsSoundOn = !record.IsSoundOn;
  if (Entity* o = turnOffSound.Get()) o->SetActive(!record.IsSoundOn);
  if (SoundManager* sound = SoundManager::Instance()) sound->SettingSoundChanged();
  SaveLoadData::SaveData();
}

void SettingPopup::Click_Virbrate() {
  SaveLoadData& record = *SaveLoadData::Data;
  record.IsVibrateOn = !record.IsVibrateOn;
  if (Entity* o = turnOffVirbrate.Get()) o->SetActive(!record.IsVibrateOn);
  if (record.IsVibrateOn)
    if (engine::Platform* platform = world().platform()) platform->Vibrate();
  SaveLoadData::SaveData();
}

void SettingPopup::Click_Daily() {
  if (UiManager* ui = UiManager::Instance())
    ui->ShowPopup<DailyBonusPopup>({}, nullptr, true, true);
}

void SettingPopup::Click_Shop() {
  if (UiManager* ui = UiManager::Instance()) ui->ShowPopup<StorePopup>({}, nullptr, true, true);
}

void SettingPopup::Click_Language() {
  if (UiManager* ui = UiManager::Instance()) ui->ShowPopup<LanguagePopup>({}, nullptr, true, true);
}

void SettingPopup::Click_Rate() {
  SaveLoadData::Data->IsRated = true;
  SaveLoadData::SaveData();
  MarkPausedAndOpen(world(), Constants::APP_LINK);
}

void SettingPopup::Click_Share() {
  AdsController::MarkPausedBySystem();
  if (engine::Platform* platform = world().platform()) platform->Share(Constants::APP_LINK);
}

void SettingPopup::Click_Policy() {
  MarkPausedAndOpen(world(), std::string(Constants::POLICY_LINK));
}

}  // namespace game
