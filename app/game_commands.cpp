// Script commands that play the game: level, quest, type, button, lang.
#include <cctype>

#include "app/commands.hpp"
#include "app/script_runner.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "game/core/game_controller.hpp"
#include "game/core/play_order.hpp"
#include "game/localization/language_type.hpp"
#include "game/save/save_load_data.hpp"
#include "game/ui/ui_manager.hpp"

namespace app {
namespace {

// Looked up on each call and not kept, since the controller appears only some frames into a run;
// the exception becomes a failed script line.
game::GameController& Controller() {
  auto* gc = game::GameController::Instance();
  if (!gc) throw ScriptError("the game has not started yet (wait for the begin scene)");
  return *gc;
}

// A script may start with a level: the begin scene is waited for (the game starts in well under
// a second) before the level is played.
constexpr double kStartSeconds = 10;

// Runs single frames until the controller exists or the time budget is used up. If it still isn't
// there, Controller() below throws, so a start that hangs ends in a script error and not in an
// endless loop.
void StartLevel(ScriptRunner& r, int level) {
  for (int frames = r.driver().FramesFor(kStartSeconds);
       !game::GameController::Instance() && frames > 0; --frames)
    r.driver().Frames(1);
  Controller().PlayLevel(level);
  // Popups left open from before would otherwise still cover the new level.
  if (auto* ui = game::UiManager::Instance()) ui->HideAllPopup();
  r.driver().Frames(1);  // the level scene is built at the end of this frame
}

// Returns the first enabled button with that name. Hidden ones are passed over, so a name shared
// by several popups finds the one on screen; null when there is none.
engine::ui::Button* FindButton(engine::World& world, const std::string& name) {
  for (auto* b : world.FindAll<engine::ui::Button>())
    if (b->entity().name == name && b->IsActiveAndEnabled()) return b;
  return nullptr;
}

CommandSet kGameCommands([](ScriptRunner& r) {
  r.Register("level", [&r](ScriptArgs& a) {
    int level = a.Int("level");
    a.End();
    // Tested before the dry check, so a wrong level fails the script before its first line plays.
    if (level < 1 || level > game::GameController::kMapCount)
      throw ScriptError("level must be 1 to 140, got " + std::to_string(level));
    if (!a.dry()) StartLevel(r, level);
  });
  r.Register("quest", [&r](ScriptArgs& a) {
    int quest = a.Int("quest");
    a.End();
    // Needs no running game, so quests are also checked in the dry pass; 0 means that no level
    // shows this quest.
    int level = game::LevelOfQuest(quest);
    if (level == 0) throw ScriptError("no level of the build shows quest " + std::to_string(quest));
    if (!a.dry()) StartLevel(r, level);
  });
  r.Register(
      "type",
      [&r](ScriptArgs& a) {
        // The dry pass can check nothing here: whether the answer box is shown depends on the
        // level reached by then. The final true of this Register call keeps '#' and unpaired
        // quotes in the answer text.
        if (a.dry()) return;
        auto* ui = game::UiManager::Instance();
        auto* field = ui ? ui->inputFieldAnswer() : nullptr;
        if (!field || !field->entity().ActiveInTree())
          throw ScriptError("the answer box is not shown in this level");
        // The text must be in the field before the submit click, and the frame after it lets the
        // game react before the next line.
        field->SetText(a.Rest());
        ui->Click_ButtonSubmit();
        r.driver().Frames(1);
      },
      true);
  r.Register("button", [&r](ScriptArgs& a) {
    std::string name = a.Word("button name");
    a.End();
    if (a.dry()) return;
    auto* button = FindButton(r.driver().world(), name);
    if (!button) throw ScriptError("no active button named '" + name + "'");
    // Pressing a disabled button is an error and not a silent no-op, so a script can't carry on
    // after a press that did nothing.
    if (!button->interactable) throw ScriptError("button '" + name + "' cannot be pressed now");
    button->Click();
    r.driver().Frames(1);
  });
  r.Register("lang", [&r](ScriptArgs& a) {
    std::string code = a.Word("language code");
    a.End();
    std::optional<game::LanguageType> lang;
    for (auto l : game::kAllLanguages)
      if (game::LanguageCode(l) == code) lang = l;
    // The code is checked in the dry pass as well; the save data is needed only when the line
    // plays.
    if (!lang) throw ScriptError("language must be vi, en, ja or ko, got '" + code + "'");
    if (a.dry()) return;
    if (!game::SaveLoadData::Data) throw ScriptError("the game has not started yet");
    game::SaveLoadData::ChangeLanguage(static_cast<int>(*lang));
    r.driver().Frames(1);
  });
});

}  // namespace
}  // namespace app
