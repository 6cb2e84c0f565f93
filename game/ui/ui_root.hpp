#pragma once
// The UI root of the begin scene (720 x 1280 reference, matching the screen's width): the level
// title and the question at the top, the play area under them down to EndBottom, the answer box
// "InputAnswer" (hidden) above the in-game bar's place "ButtonBar", and "GamePopupParent" over
// everything. It carries UiManager and survives scene loads.
namespace engine {
class Entity;
class World;
}  // namespace engine

namespace game {

engine::Entity& BuildUiRoot(engine::World& world);

}  // namespace game
