/*
 * Edits one string from clicks, typed text and keys, and mirrors it into two child texts. Every
 * edit goes through SetText, which applies the limit and tells the listeners. OnUpdate first
 * settles whether focus is lost, then handles typing, Backspace and Enter. Refresh derives what
 * the children show from the string, the focus and the clock, so the caret never enters the stored
 * text.
 */
#include "engine/ui/input_field.hpp"

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/rect.hpp"

namespace engine::ui {
namespace {
// The length in bytes of the first `count` code points of `s` (all of it when shorter).
size_t BytesOfFirst(const std::string& s, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a code point and are not counted. For one ASCII letter,
    // a two-byte character and another letter, a count of 2 returns 3.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (seen++ == count) return i;
  }
  return s.size();
}
void PopCodePoint(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    // Continuation bytes go first; the loop ends once the lead byte is removed too.
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

void InputField::OnCreate() {
  auto child = [&](const char* name, Color color) -> Text& {
    Entity& e = world().Create(name, &transform());
    e.Add<Rect>(Stretch({settings_.padding, 0}));
    return e.Add<Text>(TextSettings{.font = settings_.font,
                                    .size = settings_.size,
                                    .color = color,
                                    .hAlign = HAlign::Left,
                                    .wrap = false});
  };
  label_ = &child("Text", settings_.textColor);
  placeholder_ = &child("Placeholder", settings_.placeholderColor);
  placeholder_->text = settings_.placeholder;
  Refresh();
}

void InputField::SetText(std::string value) {
  if (settings_.characterLimit) value.resize(BytesOfFirst(value, settings_.characterLimit));
  // Typing at the limit is cut back to the same text and ends here, with no callbacks.
  if (value == text_) return;
  text_ = std::move(value);
  Refresh();
  // Walks a copy, since a callback may add to onChange and move its storage.
  auto callbacks = onChange;
  for (auto& cb : callbacks) cb(text_);
}

void InputField::SetPlaceholder(std::string value) {
  if (Text* p = placeholder_.Get()) p->text = std::move(value);
}

void InputField::SetFont(const std::string& font) {
  settings_.font = font;
  if (Text* t = label_.Get()) t->font = font;
  if (Text* p = placeholder_.Get()) p->font = font;
}

// While focused, the platform takes keys as typing only (digits and Space are not gestures).
void InputField::Focus(bool on) {
  // The platform hears only real changes; OnDisable calls this even when the field has no focus.
  if (on != focused_)
    if (Platform* p = world().platform()) p->SetTextEntry(on);
  focused_ = on;
  Refresh();
}

void InputField::Submit() {
  auto callbacks = onSubmit;
  // A copy, so a callback that clears the field still leaves the submitted text for the later
  // ones.
  std::string value = text_;
  for (auto& cb : callbacks) cb(value);
}

void InputField::OnPointerClick(const PointerEvent&) {
  Focus(true);
  // Stops the next OnUpdate from ending the focus just given.
  clickedThisFrame_ = true;
}

void InputField::OnUpdate() {
  Input* input = world().Find<Input>();
  if (!input) return;
  if (focused_ && input->PointerDown() && !clickedThisFrame_ &&
      input->pointers().Pressed(0) != &entity())
    Focus(false);
  clickedThisFrame_ = false;
  if (!focused_) return;
  // Typed text comes before the keys, so Enter in the same frame submits it as well.
  if (!input->text().empty()) SetText(text_ + input->text());
  if (input->KeyDown(Key::Backspace) && !text_.empty()) {
    std::string t = text_;
    PopCodePoint(t);
    SetText(t);
  }
  if (input->KeyDown(Key::Enter)) Submit();
  Refresh();
}

void InputField::Refresh() {
  // The caret shows in the first half of each second: on at 12.3, off at 12.7.
  bool caret = focused_ && std::fmod(world().clock.unscaledTime, 1.0) < 0.5;
  if (Text* t = label_.Get()) t->text = text_ + (caret ? "|" : "");
  if (Text* p = placeholder_.Get()) p->entity().SetActive(text_.empty() && !focused_);
}

}  // namespace engine::ui
