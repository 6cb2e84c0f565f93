#pragma once
// The look every screen shares: a bright, friendly palette with dark text on light surfaces,
// text sizes readable at phone size, corner radii and button styles. Sizes are canvas pixels of
// the 720 x 1280 reference.
#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"

namespace engine {
class Entity;
class World;
class Transform;
}  // namespace engine

namespace game::theme {

using engine::Color;

// Palette.
inline constexpr Color kInk = Color::Hex(0x2B2D42);          // text on light surfaces
inline constexpr Color kInkSoft = Color::Hex(0x5C5F7A);      // secondary text
inline constexpr Color kPaper = Color::Hex(0xFFFDF7);        // panels
inline constexpr Color kBand = Color::Hex(0xFFF1C9);         // the question band
inline constexpr Color kBandEdge = Color::Hex(0xF4C95D);     // its outline
inline constexpr Color kPrimary = Color::Hex(0x2EC4B6);      // main action
inline constexpr Color kPrimaryEdge = Color::Hex(0x1A9E92);  // its outline
inline constexpr Color kAccent = Color::Hex(0xFF9F1C);       // secondary action
inline constexpr Color kAccentEdge = Color::Hex(0xD97E00);
inline constexpr Color kDanger = Color::Hex(0xFF5A5F);  // close, quit
inline constexpr Color kDangerEdge = Color::Hex(0xD63B40);
inline constexpr Color kOnButton = Color::Hex(0xFFFFFF);         // labels on coloured buttons
inline constexpr Color kBackdrop = Color::Hex(0x14142B, 0.62f);  // dims the game under a popup
inline constexpr Color kPanelEdge = Color::Hex(0xFFD166);

// Text sizes (points = canvas pixels per em).
inline constexpr float kTitleSize = 52;
inline constexpr float kLevelSize = 40;
inline constexpr float kQuestionSize = 42;
inline constexpr float kBodySize = 38;
inline constexpr float kButtonSize = 40;

// Corner radii.
inline constexpr float kPanelRadius = 44;
inline constexpr float kButtonRadius = 34;
inline constexpr float kFieldRadius = 28;

// Standard sizes.
inline constexpr engine::Vec2 kButtonSizePx{260, 100};
inline constexpr float kCloseButtonSide = 84;

enum class ButtonStyle { Primary, Secondary, Danger };

struct ButtonLook {
  Color fill, outline, label;
};
ButtonLook LookOf(ButtonStyle style);

// A rounded panel of one colour with an outline.
engine::Entity& MakePanel(engine::World& world, engine::Transform* parent, std::string name,
                          engine::ui::RectSettings rect, Color fill, float radius,
                          Color outline = Color{0, 0, 0, 0}, float outlineWidth = 0);
// A UI text in the theme's ink colour.
engine::Entity& MakeLabel(engine::World& world, engine::Transform* parent, std::string name,
                          engine::ui::RectSettings rect, engine::ui::TextSettings text);
// A rounded button with a centred label child named "Label" (empty text: none).
engine::Entity& MakeButton(engine::World& world, engine::Transform* parent, std::string name,
                           engine::ui::RectSettings rect, ButtonStyle style,
                           std::string label = "");
// The round close button "ButtonClose" at the top right corner of its parent.
engine::Entity& MakeCloseButton(engine::World& world, engine::Transform* parent);

}  // namespace game::theme
