/*
 * Lays out, hit-tests and draws the desktop controls over the game with SDL and SDL_ttf. Resize
 * computes the layout for a drawing size and reopens the fonts when their pixel size changes;
 * Press and Draw both read that layout, so buttons react where they are shown. Strings are drawn
 * through Text, which keeps one texture per string and style in labels_, a cache emptied when the
 * fonts or the renderer change. Text appears only after LoadFont has named the font files, and
 * Resize may come before or after it.
 */
#include "engine/platform/desktop_overlay.hpp"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Listed in reading order, two to a row; LayoutOverlay fills in the empty rectangles. Keep the
// count even: y moves on only after a right-hand button, so an odd last entry would share its
// place with "Place a finger".
const OverlayButton kGrid[] = {
    {DeviceAction::TiltLeft, "Tilt left", {}},
    {DeviceAction::TiltRight, "Tilt right", {}},
    {DeviceAction::TiltUp, "Tilt up", {}},
    {DeviceAction::TiltDown, "Tilt down", {}},
    {DeviceAction::Level, "Level", {}},
    {DeviceAction::Shake, "Shake", {}},
    {DeviceAction::Portrait, "Portrait", {}},
    {DeviceAction::UpsideDown, "Upside down", {}},
    {DeviceAction::LandscapeLeft, "Landscape left", {}},
    {DeviceAction::LandscapeRight, "Landscape right", {}},
    {DeviceAction::FaceUp, "Face up", {}},
    {DeviceAction::FaceDown, "Face down", {}},
};

int S(float scale, float v) { return static_cast<int>(std::lround(scale * v)); }

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

void Fill(SDL_Renderer* r, const PixelRect& rect, SDL_Color c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_Rect s = ToSdl(rect);
  SDL_RenderFillRect(r, &s);
}

void Outline(SDL_Renderer* r, const PixelRect& rect, SDL_Color c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_Rect s = ToSdl(rect);
  SDL_RenderDrawRect(r, &s);
}

// Draws a triangle fan. Vertex 0 is the centre and the rim takes 1 to 33, the last repeating the
// first to close the circle. Step i has just added vertex i + 1, so it can join the centre, i and
// i + 1; step 0 has no earlier rim point to join.
void Disc(SDL_Renderer* r, Vec2 centre, float radius, SDL_Color c) {
  constexpr int kSides = 32;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.push_back({{centre.x, centre.y}, c, {0, 0}});
  for (int i = 0; i <= kSides; ++i) {
    float a = 2 * kPi * i / kSides;
    v.push_back({{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, c, {0, 0}});
    if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
  }
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

}  // namespace

ControlsHelp DefaultControlsHelp() {
  return {
      .title = "Desktop controls",
      .phoneHeader = "on a phone",
      .desktopHeader = "here",
      .footer = "F1 or a click closes this help.",
      .rows = {
          {"first finger", "left mouse button (a touch screen works too)"},
          {"second finger",
           "hold the right mouse button: a finger stays where it was pressed, so moving the left "
           "one around it turns or pinches; more fingers: hold Ctrl as you let go of the left "
           "button and that finger stays pinned (letting go of Ctrl lifts them)"},
          {"pinch the camera", "mouse wheel"},
          {"tilt the phone", "Shift + arrow keys (gravity leans that way); 0 levels it"},
          {"shake", "Space (one jolt of 3 g)"},
          {"turn the phone",
           "1 portrait, 2 upside down, 3 landscape left, 4 landscape right, 5 face up, 6 face "
           "down"},
          {"back key", "Escape"},
          {"device panel", "the phone button at the top left: the same actions as buttons"},
      }};
}

OverlayLayout LayoutOverlay(int w, int h) {
  OverlayLayout l;
  // The scale follows the height alone and stops shrinking below 400 pixels. At 450 x 800 it is 1:
  // the panel is 300 wide at x = 8, each button is 141 wide, and the columns start at x = 14 and x
  // = 161.
  l.scale = std::max(0.5f, h / 800.0f);
  float s = l.scale;
  int margin = S(s, 8), gap = S(s, 6), row = S(s, 34);
  l.phoneButton = {margin, margin, S(s, 30), S(s, 46)};
  int pw = std::min(w - 2 * margin, S(s, 300));
  PixelRect panel{margin, l.phoneButton.y + l.phoneButton.h + margin, pw, 0};
  int inner = pw - 2 * gap, half = (inner - gap) / 2;
  int y = panel.y + S(s, 30);  // title
  for (size_t i = 0; i < std::size(kGrid); ++i) {
    int col = static_cast<int>(i % 2);
    l.buttons.push_back(
        {kGrid[i].action, kGrid[i].label, {panel.x + gap + col * (half + gap), y, half, row}});
    if (col == 1) y += row + gap;
  }
  l.buttons.push_back(
      {DeviceAction::SecondFinger, "Place a finger", {panel.x + gap, y, half, row}});
  l.buttons.push_back(
      {DeviceAction::LiftFingers, "Lift fingers", {panel.x + 2 * gap + half, y, half, row}});
  y += row + gap;
  l.buttons.push_back({DeviceAction::Help, "Controls (F1)", {panel.x + gap, y, half, row}});
  l.buttons.push_back({DeviceAction::Close, "Close", {panel.x + 2 * gap + half, y, half, row}});
  y += row + gap;
  // The height is known only once every row is placed. At scale 1 the rows end at y = 412, so the
  // panel, which starts at 62, is 412 + 44 - 62 = 394 high.
  panel.h = y + S(s, 44) - panel.y;  // room for the status lines
  l.panel = panel;
  return l;
}

// Has to run while the renderer and SDL_ttf are still up, because SDL destroys a renderer's
// textures along with it and the fonts are closed here.
DesktopOverlay::~DesktopOverlay() { Release(); }

void DesktopOverlay::Release() {
  // The label keys hold no font size, so textures kept across a size change would go on being
  // drawn at the old size.
  ClearLabels();
  for (TTF_Font** f : {&font_, &bold_, &cjk_})
    if (*f) TTF_CloseFont(*f), *f = nullptr;
  fontSize_ = 0;
}

bool DesktopOverlay::LoadFont(const std::string& path, std::string& error) {
  fontPath_ = path;
  boldPath_ = path;
  // "Sans-Regular.ttf" gives "Sans-Bold.ttf"; a path without "Regular" uses the same file for both
  // weights. Only a missing regular font is an error, since Text falls back to it for the other
  // two.
  size_t at = boldPath_.find("Regular");
  if (at != std::string::npos) boldPath_.replace(at, 7, "Bold");
  OpenFonts();
  if (!font_) {
    error = "cannot load the font " + path + ": " + TTF_GetError() +
            " (install the package fonts-noto-core)";
    return false;
  }
  return true;
}

void DesktopOverlay::OpenFonts() {
  int size = std::max(9, S(layout_.scale, 15));
  // Resizes that leave the rounded size alone keep the fonts and the cached labels. After a failed
  // load font_ is null, so the next call tries again.
  if (size == fontSize_ && font_) return;
  Release();
  // Set after Release, which resets it to 0.
  fontSize_ = size;
  font_ = TTF_OpenFont(fontPath_.c_str(), size);
  bold_ = TTF_OpenFont(boldPath_.c_str(), size);
  cjk_ = TTF_OpenFontIndex(kCjkFont, size, 0);
}

void DesktopOverlay::Resize(int w, int h) {
  layout_ = LayoutOverlay(w, h);
  if (!fontPath_.empty()) OpenFonts();
}

OverlayHit DesktopOverlay::Press(Vec2 p) {
  // Tested from the top layer down, the reverse of the drawing order: the button, then the panel,
  // then the help. With the help open, a press on the button toggles the panel and leaves the help
  // showing.
  if (layout_.phoneButton.Contains(p)) {
    panel_ = !panel_;
    return {true, std::nullopt};
  }
  if (panel_ && layout_.panel.Contains(p)) {
    for (const auto& b : layout_.buttons) {
      if (!b.rect.Contains(p)) continue;
      // Close and Help take effect here and are still returned to the caller. The gaps between
      // buttons count as hits without an action.
      if (b.action == DeviceAction::Close) panel_ = false;
      if (b.action == DeviceAction::Help) help_ = !help_;
      return {true, b.action};
    }
    return {true, std::nullopt};
  }
  // The help covers the whole output, so a press anywhere else closes it and goes no further.
  if (help_) {
    help_ = false;
    return {true, std::nullopt};
  }
  return {};
}

void DesktopOverlay::Toast(std::string text, double now, double seconds) {
  toastText_ = std::move(text);
  toastUntil_ = now + seconds;
}

void DesktopOverlay::ClearLabels() {
  for (auto& [k, l] : labels_) SDL_DestroyTexture(l.texture);
  labels_.clear();
}

// The returned reference points into the cache and holds only until the next call, which may empty
// it. When there is no font or text, or rendering fails, the label has no texture, so callers test
// that before drawing.
DesktopOverlay::Label& DesktopOverlay::Text(SDL_Renderer* r, const std::string& text, int wrap,
                                            bool bold, bool cjk) {
  if (r != labelsRenderer_) {
    ClearLabels();
    labelsRenderer_ = r;
  }
  // The letters after the wrap width end the number, so a text that starts with digits cannot run
  // into it: "Level" unwrapped in the regular font is "0rlLevel".
  std::string key = std::to_string(wrap) + (bold ? "b" : "r") + (cjk ? "c" : "l") + text;
  auto it = labels_.find(key);
  if (it != labels_.end()) return it->second;
  // Has to come before the insertion below, or the new label would be destroyed with the rest.
  if (labels_.size() > 256) ClearLabels();  // toasts and compositions come and go
  Label& label = labels_[key];
  // The CJK font wins over bold, so a bold CJK heading is drawn in its regular weight.
  TTF_Font* font = cjk && cjk_ ? cjk_ : bold && bold_ ? bold_ : font_;
  if (!font || text.empty()) return label;
  // Rendered white so that a texture colour mod can tint it later, as DrawComposition does.
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrap)
                            : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!s) return label;
  label.texture = SDL_CreateTextureFromSurface(r, s);
  label.w = s->w;
  label.h = s->h;
  SDL_FreeSurface(s);
  return label;
}

// Returns the height drawn so that callers can stack lines; text that could not be rendered takes
// no room.
int DesktopOverlay::DrawText(SDL_Renderer* r, const std::string& text, int x, int y, int wrap,
                             bool bold, bool cjk) {
  Label& l = Text(r, text, wrap, bold, cjk);
  if (!l.texture) return 0;
  SDL_Rect dst{x, y, l.w, l.h};
  SDL_RenderCopy(r, l.texture, nullptr, &dst);
  return l.h;
}

void DesktopOverlay::Draw(SDL_Renderer* r, const OverlayStatus& status, double now) {
  // Without blending the alpha of the fills and discs below would be ignored.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  for (Vec2 at : status.standingFingers) {
    Disc(r, at, 16 * layout_.scale, {255, 255, 255, 110});
    Disc(r, at, 6 * layout_.scale, {40, 120, 255, 220});
  }
  DrawComposition(r, status);
  DrawToast(r, now);
  // The opaque help hides the fingers, composition and toast drawn before it, while the panel and
  // phone button stay visible and usable on top.
  if (help_) DrawHelp(r);
  if (panel_) DrawPanel(r, status);
  DrawPhoneButton(r);
}

void DesktopOverlay::DrawPhoneButton(SDL_Renderer* r) {
  const PixelRect& b = layout_.phoneButton;
  float s = layout_.scale;
  Fill(r, b, panel_ ? SDL_Color{40, 120, 255, 235} : SDL_Color{30, 30, 36, 210});
  Outline(r, b, {230, 230, 240, 255});
  PixelRect screen{b.x + S(s, 4), b.y + S(s, 6), b.w - S(s, 8), b.h - S(s, 14)};
  Fill(r, screen, {170, 200, 255, 255});
  PixelRect home{b.x + b.w / 2 - S(s, 3), b.y + b.h - S(s, 6), S(s, 6), S(s, 3)};
  Fill(r, home, {230, 230, 240, 255});
}

void DesktopOverlay::DrawPanel(SDL_Renderer* r, const OverlayStatus& status) {
  const PixelRect& p = layout_.panel;
  float s = layout_.scale;
  Fill(r, p, {24, 24, 30, 235});
  Outline(r, p, {120, 120, 140, 255});
  DrawText(r, "Device", p.x + S(s, 8), p.y + S(s, 5), 0, true);
  for (const auto& b : layout_.buttons) {
    bool active = b.action == DeviceAction::SecondFinger && status.placingFinger;
    bool idle = b.action == DeviceAction::LiftFingers && status.standingFingers.empty();
    Fill(r, b.rect,
         active ? SDL_Color{40, 120, 255, 255}
                : (idle ? SDL_Color{44, 44, 52, 255} : SDL_Color{60, 60, 72, 255}));
    std::string label = b.label;
    if (active) label = "Click where it goes...";
    Label& l = Text(r, label, 0, false, false);
    SDL_Rect dst{b.rect.x + (b.rect.w - l.w) / 2, b.rect.y + (b.rect.h - l.h) / 2, l.w, l.h};
    if (l.texture) SDL_RenderCopy(r, l.texture, nullptr, &dst);
  }
  char line[96];
  std::snprintf(line, sizeof line, "Gravity (%.1f, %.1f, %.1f) g", status.acceleration.x,
                status.acceleration.y, status.acceleration.z);
  // Starts inside the 44 units LayoutOverlay reserves under the last row; the second line follows
  // at the height the first one really took.
  int y = p.y + p.h - S(s, 42);
  y += DrawText(r, line, p.x + S(s, 8), y);
  DrawText(r, std::string("Orientation: ") + OrientationLabel(status.orientation), p.x + S(s, 8),
           y);
}

void DesktopOverlay::DrawHelp(SDL_Renderer* r) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  float s = layout_.scale;
  const ControlsHelp& help = helpText_;
  const bool cjk = help.cjk;
  Fill(r, {0, 0, w, h}, {10, 10, 16, 255});  // opaque: the game under it would blur the text
  int x = S(s, 20), y = S(s, 20);
  y += DrawText(r, help.title, x, y, 0, true, cjk) + S(s, 14);
  // At scale 1 and 450 pixels wide the right column starts at 150 and wraps at 280. The left
  // column wraps at 124, which leaves 6 pixels between them, and each row advances by the taller
  // of its two cells.
  int right = x + S(s, 130), wrap = std::max(S(s, 80), w - right - S(s, 20));
  int hl = DrawText(r, help.phoneHeader, x, y, S(s, 124), false, cjk);
  y += std::max(hl, DrawText(r, help.desktopHeader, right, y, wrap, false, cjk)) + S(s, 8);
  for (const auto& [phone, here] : help.rows) {
    int left = DrawText(r, phone, x, y, S(s, 124), true, cjk);
    y += std::max(left, DrawText(r, here, right, y, wrap, false, cjk)) + S(s, 10);
  }
  // This width spans both columns: 280 + 150 - 20 = 410 in the same example.
  DrawText(r, help.footer, x, y + S(s, 10), wrap + right - x, false, cjk);
}

void DesktopOverlay::DrawToast(SDL_Renderer* r, double now) {
  std::string text = toast(now);
  if (text.empty()) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  float s = layout_.scale;
  Label& l = Text(r, text, 0, false, false);
  if (!l.texture) return;
  // The box is centred on the whole output, not on the game view, and is 14 units wider than the
  // text on each side.
  PixelRect box{(w - l.w) / 2 - S(s, 14), h - l.h - S(s, 60), l.w + S(s, 28), l.h + S(s, 14)};
  Fill(r, box, {20, 20, 26, 230});
  SDL_Rect dst{box.x + S(s, 14), box.y + S(s, 7), l.w, l.h};
  SDL_RenderCopy(r, l.texture, nullptr, &dst);
}

void DesktopOverlay::DrawComposition(SDL_Renderer* r, const OverlayStatus& status) {
  if (status.composition.empty()) return;
  float s = layout_.scale;
  Label& l = Text(r, status.composition, 0, false, true);
  if (!l.texture) return;
  const PixelRect& v = status.view;
  PixelRect box{v.x + S(s, 12), v.y + v.h - l.h - S(s, 110), l.w + S(s, 16), l.h + S(s, 8)};
  Fill(r, box, {255, 255, 255, 235});
  SDL_SetTextureColorMod(l.texture, 20, 20, 30);
  SDL_Rect dst{box.x + S(s, 8), box.y + S(s, 4), l.w, l.h};
  SDL_RenderCopy(r, l.texture, nullptr, &dst);
  // The texture is shared through the cache, so the tint is undone or the next user of the same
  // label would draw it dark.
  SDL_SetTextureColorMod(l.texture, 255, 255, 255);
  // Underlines the text within the box's bottom padding, at least one pixel thick at small scales.
  Fill(r, {dst.x, dst.y + l.h, l.w, std::max(1, S(s, 2))}, {20, 20, 30, 255});
}

}  // namespace engine
