#pragma once
// Lays out UTF-8 text with <size=N> markup into lines and rasterises it. Everything here is in
// pixels with y down; a text size of N points is N * pixelsPerPoint pixels per em. Knows nothing
// of entities, so world-space texts and UI texts share it.
//
// Markup: <size=N> ... </size> sets the size of the enclosed text to N points (runs nest; a
// closing tag returns to the enclosing size). Any other tag, a malformed size or a stray
// closing tag is kept as text. Lines break at explicit line breaks and, with a wrap width, at
// the usual break opportunities (after spaces; between CJK characters, with no line starting
// on closing punctuation); a word wider than the wrap width breaks between characters.
// Characters the chosen font lacks fall back glyph by glyph to the emoji font, then to the
// font of the other scripts (CJK for Latin fonts, Latin for CJK fonts).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/fonts.hpp"

struct SDL_Surface;

namespace engine {

struct TextSurfaceDeleter {
  void operator()(SDL_Surface* s) const;
};
// An owned ARGB8888 surface with straight (not premultiplied) alpha.
using TextSurface = std::unique_ptr<SDL_Surface, TextSurfaceDeleter>;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextLayoutSettings {
  std::string font = Fonts::kDefault;
  float size = 36;           // points
  float pixelsPerPoint = 1;  // 1 at the design resolution
  float lineSpacing = 1;     // line advance as a multiple of each line's height
  float wrapWidth = 0;       // pixels; 0: lines break only at line breaks
  Vec2 box{};                // pixels; a side of 0 takes the wrap width, else the content's
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  Fonts* fonts = nullptr;  // null: Fonts::Shared()
};

// A piece of one line drawn with one font at one size.
struct TextRun {
  FontHandle font;
  std::string utf8;
  float x = 0;  // from the line's left edge
  float width = 0;
  float ascent = 0;    // pixels above the baseline
  float scale = 1;     // glyph scale (the emoji font is drawn scaled)
  bool blank = false;  // only spaces: nothing to draw
};

struct TextLine {
  float x = 0;      // left edge within the content block (alignment applied)
  float top = 0;    // within the content block
  float width = 0;  // without trailing spaces
  float height = 0;
  float baseline = 0;  // from the line's top
  std::vector<TextRun> runs;
};

// A run of text at one size, as read from markup.
struct StyledSpan {
  std::string text;
  float size = 0;  // points
  bool operator==(const StyledSpan&) const = default;
};
std::vector<StyledSpan> ParseSizeMarkup(std::string_view markup, float baseSize);
// The text with markup tags removed.
std::string StripSizeMarkup(std::string_view markup);

class TextLayout {
 public:
  TextLayout() = default;
  explicit TextLayout(std::string_view markup, TextLayoutSettings settings = {});
  // The same as TextLayout(markup, settings), from a store of the last thousand layouts made
  // with the shared font registry, so that a text shown again (a level replayed or visited
  // again) is not shaped again.
  static TextLayout Shaped(std::string_view markup, const TextLayoutSettings& settings);

  bool empty() const { return lines_.empty(); }
  // The block of lines: widest line by the total height (0 x 0 for an empty text).
  Vec2 size() const { return size_; }
  // The alignment box and where the content block sits in it (top-left, pixels).
  Vec2 boxSize() const { return box_; }
  Vec2 contentOrigin() const { return origin_; }
  const std::vector<TextLine>& lines() const { return lines_; }

  // The content block drawn in `color` (emoji keep their own colours), ceil(size()) pixels;
  // null for an empty text or one too large to rasterise (logged).
  TextSurface Render(Color color) const;

  static constexpr int kMaxSurfaceSide = 16384;
  static constexpr long kMaxSurfacePixels = 1L << 24;

 private:
  std::vector<TextLine> lines_;
  Vec2 size_{}, box_{}, origin_{};
};

}  // namespace engine
