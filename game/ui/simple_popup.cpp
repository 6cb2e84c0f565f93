/*
 * Builds and animates the frame that small popups share. BuildFrame has to run first, since it
 * creates the panel, body and button row that AddButton and SetBody work on; BuildSimplePopup
 * keeps that order by calling Build afterwards. Keyed texts get an OnLanguageChanged component,
 * while composed texts depend on the Language_Changed listener, which calls the subclass's
 * Relocalize. OnShown restarts the opening animation from recorded alphas.
 */
#include "game/ui/simple_popup.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_bus.hpp"
#include "game/localization/on_language_changed.hpp"

namespace game {

using namespace engine::ui;

namespace {
constexpr float kPanelWidth = 620;
constexpr float kHeaderHeight = 110;
constexpr float kButtonGap = 28;
}  // namespace

std::string FormatText(std::string format, const std::string& value) {
  // The search resumes after the inserted value, so a value that itself contains "{0}" is not
  // expanded again and cannot loop forever. With "{0}/{0}" and "12", the first pass gives "12/{0}"
  // and continues at index 2, the second gives "12/12".
  for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at))
    format.replace(at, 3, value), at += value.size();
  return format;
}

void SimplePopup::BuildFrame(const SimplePopupLayout& layout) {
  engine::World& w = world();
  entity().Add<Rect>(Stretch());
  entity().Add<Image>(ImageSettings{.color = theme::kBackdrop, .panel = true});

  auto& p = theme::MakePanel(w, &transform(), "Panel",
                             At({0.5f, 0.5f}, {0, 0}, {kPanelWidth, layout.panelHeight}),
                             theme::kPaper, theme::kPanelRadius, theme::kPanelEdge, 8);
  panel = &p;
  // The anchors span the panel's width, so the size of -36 leaves 620 - 36 = 584, a margin of 18
  // on both sides that matches the 18 above.
  auto& header = theme::MakePanel(w, &p.transform(), "Header",
                                  {.anchorMin = {0, 1},
                                   .anchorMax = {1, 1},
                                   .pivot = {0.5f, 1},
                                   .size = {-36, kHeaderHeight},
                                   .position = {0, -18}},
                                  theme::kPrimary, theme::kPanelRadius - 12);
  header.Get<Image>()->raycastTarget = false;
  auto& t = theme::MakeLabel(w, &header.transform(), "Title", Stretch({100, 4}),
                             {.text = layout.titleText,
                              .size = theme::kTitleSize,
                              .color = theme::kOnButton,
                              .wrap = false,
                              .minSize = 26});  // a long title shrinks clear of the close button
  title = t.Get<Text>();
  if (layout.title) t.Add<OnLanguageChanged>(OnLanguageChangedSettings{.key = *layout.title});
  if (!layout.icon.empty()) {
    auto& icon = w.Create("TitleIcon", &header.transform());
    icon.Add<Rect>(At({0, 0.5f}, {22, 0}, {72, 72}, {0, 0.5f}));
    icon.Add<Image>(ImageSettings{.sprite = engine::Sprite::Emoji(layout.icon.c_str(), 0.72f),
                                  .preserveAspect = true,
                                  .raycastTarget = false});
  }

  // Fills the space between header and buttons. It keeps 110 + 36 = 146 free at the top and 150 at
  // the bottom, and the offset of (150 - 146) / 2 = 2 makes up for the difference. In a panel 560
  // high the body is 264 high.
  auto& b = theme::MakeLabel(w, &p.transform(), "Body",
                             {.anchorMin = {0, 0},
                              .anchorMax = {1, 1},
                              .size = {-80, -(kHeaderHeight + 36 + 150)},
                              .position = {0, (150 - kHeaderHeight - 36) / 2}},
                             {.size = theme::kBodySize, .color = theme::kInk});
  body = b.Get<Text>();
  if (layout.body) b.Add<OnLanguageChanged>(OnLanguageChangedSettings{.key = *layout.body});

  auto& row = w.Create("Buttons", &p.transform());
  // The row covers 36 to 136 above the panel's bottom edge, just under the body, which starts at
  // 150. Changing the button height or this offset means changing the body's 150 too.
  row.Add<Rect>(RectSettings{.anchorMin = {0, 0},
                             .anchorMax = {1, 0},
                             .pivot = {0.5f, 0},
                             .size = {0, theme::kButtonSizePx.y},
                             .position = {0, 36}});
  buttonRow = &row;

  if (layout.closeButton) {
    auto& close = theme::MakeCloseButton(w, &p.transform());
    close.Get<Button>()->onClick.Add([this] { DefaultClosePopup(); }, this);
  }
}

// Lays out the whole row again, not just the new button, so earlier buttons move to keep the row
// centred. The button must already be a child of the row: it is then counted, and the unsigned
// size() - 1 cannot wrap.
Button& SimplePopup::PlaceButton(engine::Entity& button, std::function<void()> onClick) {
  Button& b = *button.Get<Button>();
  b.onClick.Add(std::move(onClick), this);
  auto children = buttonRow->transform().children();
  float width = theme::kButtonSizePx.x;
  float total = children.size() * width + (children.size() - 1) * kButtonGap;
  // Centre of the leftmost button. One button gives 0; two give a total of 548, so the centres are
  // -274 + 130 = -144 and -144 + 288 = 144.
  float x = -total / 2 + width / 2;
  for (engine::Transform* child : children) {
    if (auto* r = child->entity().Get<Rect>()) r->anchoredPosition = {x, 0};
    x += width + kButtonGap;
  }
  return b;
}

Button& SimplePopup::AddButton(const std::string& name, StringKey label, theme::ButtonStyle style,
                               std::function<void()> onClick) {
  auto& e = theme::MakeButton(world(), &buttonRow->transform(), name,
                              At({0.5f, 0.5f}, {}, theme::kButtonSizePx), style);
  // Relies on MakeButton naming its text child "Label". The text is left empty there, as this
  // component supplies it from the key.
  e.transform().Find("Label")->entity().Add<OnLanguageChanged>(
      OnLanguageChangedSettings{.key = label});
  return PlaceButton(e, std::move(onClick));
}

Button& SimplePopup::AddButton(const std::string& name, const std::string& label,
                               theme::ButtonStyle style, std::function<void()> onClick) {
  auto& e = theme::MakeButton(world(), &buttonRow->transform(), name,
                              At({0.5f, 0.5f}, {}, theme::kButtonSizePx), style, label);
  return PlaceButton(e, std::move(onClick));
}

void SimplePopup::SetBody(const std::string& text) {
  if (Text* t = body.Get()) {
    // The text set here has no key bound to it, so a subclass must call SetBody again from
    // Relocalize to follow a language change.
    ApplyLanguageFont(*t, true);
    t->text = text;
  }
}

void SimplePopup::OnCreate() {
  listening_ = true;
  EventDispatcher::AddListener(EventID::Language_Changed,
                               ActionCallback::Bind(this, &SimplePopup::LanguageChanged));
}

void SimplePopup::OnDestroy() {
  // Without a completed OnCreate there is no listener to remove. The binding below must name the
  // same object and method as the one added there.
  if (!listening_) return;
  EventDispatcher::RemoveListener(EventID::Language_Changed,
                                  ActionCallback::Bind(this, &SimplePopup::LanguageChanged));
}

void SimplePopup::LanguageChanged() { Relocalize(); }

void SimplePopup::OnShown() {
  // Recorded once, before the first fade touches the colours. Recording on a reopening in mid-fade
  // would take a half-faded backdrop, 0.31 instead of 0.62, as its full alpha. Graphics added
  // after the first opening are not in the list and do not fade.
  if (baseAlphas_.empty())
    for (Graphic* g : entity().GetAllInChildren<Graphic>(true))
      baseAlphas_.emplace_back(g, g->color.a);
  // A popup reopened while still animating would otherwise have two tweens writing the same scale
  // and alphas.
  scaleTween_.Kill();
  fadeTween_.Kill();
  if (engine::Entity* p = panel.Get()) {
    // Only the panel is scaled; the backdrop sits on the root and keeps covering the screen.
    // OutBack overshoots 1 slightly before settling.
    p->transform().localScale = {kOpenScale, kOpenScale, 1};
    scaleTween_ = engine::Tween::Scale(*p, 1.0f, kOpenSeconds)
                      .Ease(engine::Ease::OutBack)
                      .Unscaled()
                      .Owner(*this);
  }
  auto fade = [this](float v) {
    for (auto& [graphic, alpha] : baseAlphas_)
      if (Graphic* g = graphic.Get()) g->color.a = alpha * v;
  };
  // Applied at once, so nothing is drawn at full alpha before the tween's first step.
  fade(0);
  fadeTween_ = engine::Tween::Value(world(), 0, 1, kOpenSeconds, fade).Unscaled().Owner(*this);
}

}  // namespace game
