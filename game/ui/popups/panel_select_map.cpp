/*
 * Shows the map of levels as a scrolling grid of buttons with a progress line below it. Build
 * makes the frame, but the buttons are made by the first OnShown, which also starts a routine that
 * scrolls to the current level one frame later. After that the late update hides the buttons
 * outside the view, and an event refreshes the buttons when a level is passed. built_ marks that
 * the buttons and the event listener exist, and buttonQuests holds level n at index n - 1.
 */
#include <algorithm>
#include <string>

#include "engine/core/routine.hpp"
#include "engine/core/templates.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/constants.hpp"
#include "game/core/event_bus.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/button_quest.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {

using namespace engine::ui;

namespace {
constexpr float kPanelHeight = 1140;
constexpr float kListTop = 146;    // below the header
constexpr float kListBottom = 92;  // above the progress line
constexpr float kViewInset = 20;
constexpr float kCurrentAbove = 110;  // the current level's button stands this far above the middle
// Four columns of 130 with three gaps of 12 take 556 pixels, within the list's width of 580.
constexpr engine::Vec2 kCell{130, 150};
constexpr float kListWidth() { return 620 - 2 * kViewInset; }

const engine::RegisterTemplate kTemplate("Popups/PanelSelectMap",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<PanelSelectMap>(
                                               world, {.title = StringKey::Popup_Map_Title,
                                                       .icon = "🗺️",
                                                       .panelHeight = kPanelHeight});
                                         });
}  // namespace

void PanelSelectMap::Build() {
  body->entity().SetActive(false);
  // Shifting the view by half the difference of the two margins gives each side its own: half of
  // 146 + 92 is 119, and moving down 27 leaves 146 above and 92 below. The view is then 1140 - 238
  // = 902 high.
  auto& view = theme::MakePanel(world(), &panel->transform(), "ScrollView",
                                {.anchorMin = {0, 0},
                                 .anchorMax = {1, 1},
                                 .pivot = {0.5f, 0.5f},
                                 .size = {-2 * kViewInset, -(kListTop + kListBottom)},
                                 .position = {0, -(kListTop - kListBottom) / 2}},
                                theme::kBand, theme::kFieldRadius, theme::kBandEdge, 4);
  view.Add<RectMask>();
  scrollView = &view.Add<ScrollView>();
  auto& list = world().Create("Content", &view.transform());
  // The list hangs from the top of the view by its own top edge, so its anchored y is the scroll
  // offset: 0 at the start and growing as the list moves up. CullButtons and ScrollToCurrentLevel
  // rely on this.
  list.Add<Rect>(RectSettings{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
  list.Add<GridLayout>(GridLayoutSettings{.padding = {.top = 22, .bottom = 22},
                                          .cellSize = kCell,
                                          .spacing = {12, 16},
                                          .columns = 4,
                                          .fitHeight = true});
  content = &list;
  scrollView->content = &list;

  // Buttons half out of the view are drawn under two strips of the panel's colour, one above and
  // one below the view; the header and the close button stay on top of them.
  const float strip = kCell.y / 2 + 8;
  for (bool top : {true, false}) {
    auto& cover =
        theme::MakePanel(world(), &panel->transform(), top ? "CoverTop" : "CoverBottom",
                         At({0.5f, top ? 1.0f : 0.0f}, {0, top ? -kListTop + 2 : kListBottom - 2},
                            {kListWidth() + 8, strip}, {0.5f, top ? 0.0f : 1.0f}),
                         theme::kPaper, 0);
    // The strips must not catch presses meant for what lies under them.
    cover.Get<Image>()->raycastTarget = false;
  }
  // The order matters: the close button is moved last and so ends up above the header.
  if (engine::Transform* header = panel->transform().Find("Header")) header->SetAsLastSibling();
  if (engine::Transform* close = panel->transform().Find("ButtonClose")) close->SetAsLastSibling();

  auto& progress = world().Create("Progress", &panel->transform());
  progress.Add<Rect>(At({0.5f, 0}, {0, 14}, {300, 64}, {0.5f, 0}));
  auto& tick = world().Create("Icon", &progress.transform());
  tick.Add<Rect>(At({0, 0.5f}, {40, 0}, {50, 50}, {0, 0.5f}));
  tick.Add<Image>(ImageSettings{
      .sprite = engine::Sprite::Emoji("✅", 0.5f), .preserveAspect = true, .raycastTarget = false});
  auto& label = theme::MakeLabel(
      world(), &progress.transform(), "ProgressText", At({0, 0.5f}, {104, 0}, {190, 60}, {0, 0.5f}),
      {.size = 38, .color = theme::kInkSoft, .hAlign = engine::HAlign::Left, .wrap = false});
  progressText_ = label.Get<Text>();
}

// The highest level reached is not passed yet, so one is subtracted: a CurrentLevelMax of 5 shows
// 4 passed. The clamp keeps the number between 0 and the number of maps.
void PanelSelectMap::ShowProgress() {
  if (Text* t = progressText_.Get()) {
    int max = SaveLoadData::Data ? SaveLoadData::Data->CurrentLevelMax : 1;
    t->text = std::to_string(std::clamp(max - 1, 0, Constants::MAP_COUNT)) + " / " +
              std::to_string(Constants::MAP_COUNT);
  }
}

// Done in the late update so that it works with the list's position after this frame's updates.
void PanelSelectMap::OnLateUpdate() {
  if (built_) CullButtons();
}

void PanelSelectMap::CullButtons() {
  Rect* list = content ? content->Get<Rect>() : nullptr;
  Rect* view = scrollView ? scrollView->entity().Get<Rect>() : nullptr;
  if (!list || !view) return;
  // Both limits are distances below the top of the list, as is each button's position below. With
  // an offset of 300 and a view 902 high, buttons positioned from 300 to 1202 are shown.
  float top = list->anchoredPosition.y, bottom = top + view->size().y;
  float listTop = list->local().max.y;
  for (auto& ref : buttonQuests)
    if (ButtonQuest* b = ref.Get()) {
      float below = listTop - b->transform().localPosition.y;
      b->SetShown(below >= top && below <= bottom);
    }
}

// Does its work once, and can be called at every showing. The listener is added here and not in
// Build, so events sent before the first showing reach no buttons; Setup gives the new ones their
// level.
void PanelSelectMap::BuildList() {
  if (built_ || !content) return;
  built_ = true;
  EventDispatcher::AddListener(EventID::Pass_New_Level,
                               ActionCallback::Bind(this, &PanelSelectMap::PassNewLevel));
  buttonQuests.clear();
  for (int level = 1; level <= Constants::MAP_COUNT; ++level)
    buttonQuests.emplace_back(&MakeButtonQuest(world(), &content->transform()).Setup(level));
}

void PanelSelectMap::OnShown() {
  bool first = !built_;
  BuildList();  // before the opening animation, so that the buttons fade in with the panel
  SimplePopup::OnShown();
  ShowProgress();
  // Scrolls on the first showing only; later ones keep the list where the player left it.
  if (first) StartRoutine(ScrollNextFrame());
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayWorldMapClip(SoundManager::kMusicVolume);
}

// Also runs when another popup covers this one, so the map music plays just while the map is
// visible.
void PanelSelectMap::OnHidden() {
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayGameplayClip(SoundManager::kMusicVolume);
}

engine::Routine PanelSelectMap::ScrollNextFrame() {
  co_await engine::NextFrame();  // the grid has placed the buttons
  ScrollToCurrentLevel();
}

void PanelSelectMap::ScrollToCurrentLevel() {
  Rect* list = content ? content->Get<Rect>() : nullptr;
  Rect* view = scrollView ? scrollView->entity().Get<Rect>() : nullptr;
  if (!list || !view || buttonQuests.empty() || !SaveLoadData::Data) return;
  // The index is clamped because CurrentLevelMax can pass the last level once all are done.
  int index = std::clamp(SaveLoadData::Data->CurrentLevelMax - 1, 0,
                         static_cast<int>(buttonQuests.size()) - 1);
  ButtonQuest* current = buttonQuests[index].Get();
  if (!current) return;
  // The button's distance below the top of the list, and the offset that puts it just above the
  // middle of the view; near the top the list stays where it starts.
  engine::Vec3 local = list->transform().InverseTransformPoint(current->transform().position());
  float below = list->local().max.y - local.y;
  // The target is 451 - 110 = 341 below the top of a view 902 high. A button 1000 down the list
  // gives an offset of 659; one at 200 gives -141, which the clamp turns into 0.
  float offset = below - (view->size().y / 2 - kCurrentAbove);
  // The upper limit is kept at 0 or more because std::clamp requires it not to be below the lower
  // one.
  list->anchoredPosition.y = std::clamp(offset, 0.0f, std::max(0.0f, scrollView->ScrollRange()));
}

// CurrentLevelMax must be raised before the event is sent. With a new value of 5, index 3 is level
// 4, just passed, and index 4 is level 5, now open. After the last level the second index is out
// of range and is skipped.
void PanelSelectMap::PassNewLevel() {
  int max = SaveLoadData::Data ? SaveLoadData::Data->CurrentLevelMax : 1;
  for (int index : {max - 2, max - 1})
    if (index >= 0 && index < static_cast<int>(buttonQuests.size()))
      if (ButtonQuest* b = buttonQuests[index].Get()) b->ChangeState();
  ShowProgress();
}

void PanelSelectMap::OnDestroy() {
  SimplePopup::OnDestroy();
  // The listener is bound to this object, so it has to go before the object does; without built_
  // it was never added.
  if (built_)
    EventDispatcher::RemoveListener(EventID::Pass_New_Level,
                                    ActionCallback::Bind(this, &PanelSelectMap::PassNewLevel));
}

}  // namespace game
