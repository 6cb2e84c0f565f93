#include "game/ui/ui_root.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/core/screen_fitting.hpp"
#include "game/localization/localize.hpp"
#include "game/localization/on_language_changed.hpp"
#include "game/ui/bottom_in_game.hpp"
#include "game/ui/save_notice.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

using namespace engine::ui;

namespace {
constexpr float kTopHeight = 330;  // title and question band, from the top edge
constexpr float kBarHeight = 140;  // the in-game button bar, at the bottom edge

// The level title on a pill and the question on a light band under it.
void BuildTopTexts(engine::World& world, engine::Entity& root, UiManager& ui) {
  auto& levelBand = theme::MakePanel(world, &root.transform(), "LevelBand",
                                     At({0.5f, 1}, {0, -22}, {320, 78}, {0.5f, 1}), theme::kPrimary,
                                     39, theme::kPrimaryEdge, 5);
  levelBand.Get<Image>()->raycastTarget = false;
  auto& level = theme::MakeLabel(
      world, &levelBand.transform(), "LevelText", Stretch({12, 2}),
      {.size = theme::kLevelSize, .color = theme::kOnButton, .wrap = false, .minSize = 24});
  auto& questionBand = theme::MakePanel(world, &root.transform(), "QuestionBand",
                                        At({0.5f, 1}, {0, -114}, {684, 206}, {0.5f, 1}),
                                        theme::kBand, 32, theme::kBandEdge, 5);
  questionBand.Get<Image>()->raycastTarget = false;
  auto& question =
      theme::MakeLabel(world, &questionBand.transform(), "QuestionText", Stretch({28, 18}),
                       {.size = theme::kQuestionSize, .color = theme::kInk, .minSize = 24});
  ui.levelText = level.Get<Text>();
  ui.questionText = question.Get<Text>();
}

// A rounded answer field with a submit button, just above the button bar.
void BuildInputAnswer(engine::World& world, engine::Entity& root, UiManager& ui) {
  auto& box = world.Create("InputAnswer", &root.transform());
  box.Add<Rect>(At({0.5f, 0}, {0, kBarHeight + 16}, {684, 110}, {0.5f, 0}));
  auto& field = theme::MakePanel(world, &box.transform(), "InputField",
                                 At({0, 0.5f}, {0, 0}, {484, 104}, {0, 0.5f}), theme::kPaper,
                                 theme::kFieldRadius, theme::kPrimary, 6);
  ui.inputField = &field.Add<InputField>(
      // The placeholder and font follow the language from UpdateNewFont on: the save record
      // (and with it the language) is not loaded while the root is being built.
      InputFieldSettings{.size = 40, .textColor = theme::kInk, .padding = 28});
  auto& submit =
      theme::MakeButton(world, &box.transform(), "ButtonSubmit",
                        At({1, 0.5f}, {0, 0}, {184, 104}, {1, 0.5f}), theme::ButtonStyle::Primary);
  submit.transform().Find("Label")->entity().Add<OnLanguageChanged>(
      OnLanguageChangedSettings{.key = StringKey::Confirm});
  submit.Get<Button>()->onClick.Add([&ui] { ui.Click_ButtonSubmit(); }, &ui);
  ui.inputField->onSubmit.push_back([ref = engine::Ref<UiManager>(&ui)](const std::string&) {
    if (UiManager* live = ref.Get()) live->Click_ButtonSubmit();
  });
  box.SetActive(false);
  ui.inputAnswer = &box;
}
// A dark pill just above the button bar (below any popup's panel) for short notices; hidden
// until one is shown.
void BuildNotice(engine::World& world, engine::Entity& root, UiManager& ui) {
  auto& box = theme::MakePanel(world, &root.transform(), "Notice",
                               At({0.5f, 0}, {0, kBarHeight + 14}, {660, 150}, {0.5f, 0}),
                               theme::kInk.WithAlpha(0.94f), 40);
  box.Get<Image>()->raycastTarget = false;
  auto& text = theme::MakeLabel(world, &box.transform(), "NoticeText", Stretch({28, 8}),
                                {.size = theme::kBodySize - 8, .color = theme::kPaper});
  ui.notice = &box;
  ui.noticeText = text.Get<Text>();
  box.SetActive(false);
}
}  // namespace

engine::Entity& BuildUiRoot(engine::World& world) {
  world.BeginBuild();
  auto& root = world.Create("UIRoot");
  root.Add<Canvas>(CanvasSettings{.reference = {720, 1280}});
  root.Add<DontDestroyOnLoad>();
  auto& ui = root.Add<UiManager>();
  ui.rootCanvas = root.Get<Canvas>();

  auto& area = world.Create("PlayArea", &root.transform());
  ui.playArea = &area.Add<Rect>(RectSettings{.anchorMin = {0, 0},
                                             .anchorMax = {1, 1},
                                             .size = {0, -(kTopHeight + kBarHeight)},
                                             .position = {0, (kBarHeight - kTopHeight) / 2}});
  BuildTopTexts(world, root, ui);
  auto& bar = world.Create("ButtonBar", &root.transform());
  bar.Add<Rect>(RectSettings{
      .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, kBarHeight}});
  BuildBottomInGame(world, bar);
  BuildInputAnswer(world, root, ui);
  auto& popups = world.Create("GamePopupParent", &root.transform());
  ui.gamePopupParent = &popups.Add<Rect>(Stretch());
  BuildNotice(world, root, ui);
  root.Add<SaveNotice>().Listen();

  // The bottom of the play area in scene space, for quests that keep things above it.
  ui.endBottom = &world.Create("EndBottom");
  world.EndBuild();
  return root;
}

}  // namespace game
