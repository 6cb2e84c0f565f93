/*
 * Assembles the shared widgets from the theme's constants. LookOf turns a style into colours,
 * MakePanel and MakeLabel create the basic entities, and the two button makers combine these with
 * Button and ButtonClickSound. Click handlers are left to the caller, which receives the new
 * entity.
 */
#include "game/ui/theme.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/audio/button_click_sound.hpp"

namespace game::theme {

using namespace engine::ui;

ButtonLook LookOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary: return {kPrimary, kPrimaryEdge, kOnButton};
    case ButtonStyle::Secondary: return {kAccent, kAccentEdge, kOnButton};
    case ButtonStyle::Danger: return {kDanger, kDangerEdge, kOnButton};
  }
  // Reached only by a value outside the three enumerators, which then looks like Primary.
  return {kPrimary, kPrimaryEdge, kOnButton};
}

engine::Entity& MakePanel(engine::World& world, engine::Transform* parent, std::string name,
                          RectSettings rect, Color fill, float radius, Color outline,
                          float outlineWidth) {
  auto& e = world.Create(std::move(name), parent);
  e.Add<Rect>(rect);
  e.Add<Image>(
      Image::Panel(fill, radius, PanelStyle{.outline = outline, .outlineWidth = outlineWidth}));
  return e;
}

engine::Entity& MakeLabel(engine::World& world, engine::Transform* parent, std::string name,
                          RectSettings rect, TextSettings text) {
  auto& e = world.Create(std::move(name), parent);
  e.Add<Rect>(rect);
  e.Add<Text>(std::move(text));
  return e;
}

engine::Entity& MakeButton(engine::World& world, engine::Transform* parent, std::string name,
                           RectSettings rect, ButtonStyle style, std::string label) {
  ButtonLook look = LookOf(style);
  auto& e =
      MakePanel(world, parent, std::move(name), rect, look.fill, kButtonRadius, look.outline, 6);
  e.Add<Button>();
  e.Add<ButtonClickSound>();
  // The child is created even for an empty text, because SimplePopup::AddButton finds it by name
  // and binds a language key to it.
  MakeLabel(world, &e.transform(), "Label", Stretch({16, 6}),
            {.text = std::move(label), .size = kButtonSize, .color = look.label, .wrap = false});
  return e;
}

engine::Entity& MakeCloseButton(engine::World& world, engine::Transform* parent) {
  ButtonLook look = LookOf(ButtonStyle::Danger);
  auto& e = world.Create("ButtonClose", parent);
  e.Add<Rect>(At({1, 1}, {-12, -12}, {kCloseButtonSide, kCloseButtonSide}, {1, 1}));
  // A radius of half the side, 42 of 84, turns the square panel into a circle.
  e.Add<Image>(Image::Panel(look.fill, kCloseButtonSide / 2,
                            PanelStyle{.outline = look.outline, .outlineWidth = 5}));
  e.Add<Button>();
  e.Add<ButtonClickSound>();
  // Drawn as two crossed bars so that it needs no font.
  for (float angle : {45.0f, -45.0f}) {
    // The radius of 5 is half the bar's thickness of 10, which rounds its ends fully.
    auto& bar =
        MakePanel(world, &e.transform(), "Cross", At({0.5f, 0.5f}, {}, {46, 10}), look.label, 5);
    bar.transform().localEuler = {0, 0, angle};
    // The bars lie over the button, so they must not take the touch meant for it.
    bar.Get<Image>()->raycastTarget = false;
  }
  return e;
}

}  // namespace game::theme
