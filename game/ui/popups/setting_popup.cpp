#include "engine/core/templates.hpp"
#include "game/ui/popups/popups.hpp"

namespace game {
namespace {
const engine::RegisterTemplate kTemplate("Popups/SettingPopup",
                                         [](engine::World& world) -> engine::Entity& {
                                           return BuildSimplePopup<SettingPopup>(
                                               world, {.titleText = "⚙️", .panelHeight = 420});
                                         });
}  // namespace
}  // namespace game
