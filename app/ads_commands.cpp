// Script commands for advertisements (see the automation guide):
//   ads fail   every ad load of the demo network fails from now on (no fill)
//   ads fill   ad loads succeed again
//   ads show   asks for a rewarded video as the game's free-hint button does; what comes back is
//              logged as "ads show: rewarded", "ads show: closed" or "ads show: failed"
// Each creates the ads controller first when the game has none yet.
#include <string>

#include "app/commands.hpp"
#include "app/script_runner.hpp"
#include "engine/core/log.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/ads/demo_ad_network.hpp"

namespace app {
namespace {

game::AdsController& Controller() {
  game::AdsController* c = game::AdsController::Instance();
  if (!c) throw ScriptError("there is no world to create the ads controller in");
  return *c;
}

game::DemoAdNetwork& DemoNetwork() {
  auto* demo = dynamic_cast<game::DemoAdNetwork*>(&Controller().network());
  if (!demo) throw ScriptError("the ad network is not the demo network");
  return *demo;
}

void Show() {
  Controller().ShowRewardVideo([] { engine::Log::Info("ads show: rewarded"); },
                               [] { engine::Log::Info("ads show: closed"); },
                               [] { engine::Log::Info("ads show: failed"); });
}

const CommandSet kAdsCommands([](ScriptRunner& runner) {
  runner.Register("ads", [](ScriptArgs& a) {
    std::string action = a.Word("action (fail, fill or show)");
    a.End();
    if (action != "fail" && action != "fill" && action != "show")
      throw ScriptError("unknown action '" + action + "' (fail, fill or show)");
    if (a.dry()) return;
    if (action == "show")
      Show();
    else
      DemoNetwork().SetFail(action == "fail");
  });
});

}  // namespace
}  // namespace app
