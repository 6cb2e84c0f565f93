/*
 * Turns marked-up text into positioned lines and draws them onto a surface. Builder::Read splits
 * the markup into sized spans, joins their text and gives each grapheme cluster a font;
 * Builder::Lines then walks the line break opportunities and emits finished lines, so Read has to
 * succeed first. The TextLayout constructor stacks those lines and aligns them in the box, and
 * Render rasterises each run and composites it at its baseline. Shaped keeps recently used layouts
 * to save repeating that work.
 */
#include "engine/render/text_layout.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/log.hpp"

namespace engine {

void TextSurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

// ---------------------------------------------------------------------------------------------
// Markup

namespace {

constexpr float kMaxMarkupSize = 1000;  // points

// Accepts plain decimals only: "12.5" passes, while "1e3" and "-4" fail on their characters and
// "1.2.3" fails because from_chars stops before the end. Zero and sizes above kMaxMarkupSize fail
// too, and `out` is left untouched on failure.
bool ParseSize(std::string_view v, float& out) {
  if (v.empty() || v.size() > 12) return false;
  for (char c : v)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.')) return false;
  float value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc() || end != v.data() + v.size()) return false;
  if (!(value > 0 && value <= kMaxMarkupSize)) return false;
  out = value;
  return true;
}

}  // namespace

// Keeps a stack of sizes with baseSize at the bottom. With base 36, "a<size=20>b</size>c" gives a
// at 36, b at 20 and c at 36. A size left open holds to the end of the text.
std::vector<StyledSpan> ParseSizeMarkup(std::string_view markup, float baseSize) {
  std::vector<StyledSpan> spans;
  std::vector<float> sizes{baseSize};
  std::string text;
  // Closes the pending text at the size on top of the stack, so it has to run before each push or
  // pop. Neighbours of equal size merge into one span, and empty text adds none.
  auto flush = [&] {
    if (text.empty()) return;
    if (!spans.empty() && spans.back().size == sizes.back())
      spans.back().text += text;
    else
      spans.push_back({text, sizes.back()});
    text.clear();
  };
  constexpr std::string_view kOpen = "<size=", kClose = "</size>";
  for (size_t i = 0; i < markup.size();) {
    std::string_view rest = markup.substr(i);
    if (rest.starts_with(kOpen)) {
      size_t close = rest.find('>');
      float value;
      if (close != std::string_view::npos &&
          ParseSize(rest.substr(kOpen.size(), close - kOpen.size()), value)) {
        flush();
        sizes.push_back(value);
        i += close + 1;
        continue;
      }
    } else if (rest.starts_with(kClose) && sizes.size() > 1) {
      flush();
      sizes.pop_back();
      i += kClose.size();
      continue;
    }
    // A rejected tag gives up just its first character here; the scan goes on right behind it, so
    // a valid tag further along is still found.
    text += markup[i++];
  }
  flush();
  return spans;
}

std::string StripSizeMarkup(std::string_view markup) {
  std::string out;
  // The base size does not matter here, as only the text of the spans is used.
  for (auto& span : ParseSizeMarkup(markup, 1)) out += span.text;
  return out;
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

// One user-perceived character (grapheme cluster) with the font it is drawn in.
struct Cluster {
  int32_t begin = 0, end = 0;  // UTF-16 units
  float sizePt = 0;
  TTF_Font* font = nullptr;
  FontHandle handle;
  float scale = 1;
  bool space = false, newline = false;
};

struct Metrics {
  float ascent = 0, descent = 0, skip = 0;
};

Metrics FontMetrics(TTF_Font* font, float scale) {
  // SDL_ttf reports the descent as a negative number below the baseline; the sign is turned so
  // that ascent and descent add up to a height.
  return {TTF_FontAscent(font) * scale, -TTF_FontDescent(font) * scale,
          TTF_FontLineSkip(font) * scale};
}

bool IsNewline(UChar32 c) {
  return c == '\n' || c == '\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Closing brackets and marks such as 。、！ never begin a line.
bool MustNotStartLine(UChar32 c) {
  switch (u_getIntPropertyValue(c, UCHAR_LINE_BREAK)) {
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_NONSTARTER: return true;
    default: return false;
  }
}

bool IsHangul(UChar32 c) {
  // Precomposed syllables, then conjoining jamo, then compatibility jamo.
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
         (c >= 0x3130 && c <= 0x318F);
}

// Line breaking follows the script of the font: Japanese breaks between phrases (not inside
// words such as 見つけて); everything else by the default rules (Korean words are then kept
// whole by the layout, see Lines()).
icu::BreakIterator& LineBreaker(const std::string& font) {
  const char* locale = font.rfind("NotoSansJP", 0) == 0 ? "ja@lw=phrase" : "";
  thread_local std::map<std::string, std::unique_ptr<icu::BreakIterator>> breakers;
  // One iterator per locale and thread, made on first use. Callers share it, so each has to set
  // its own text before iterating, and the next setText ends the earlier walk.
  auto& it = breakers[locale];
  if (!it) {
    UErrorCode status = U_ZERO_ERROR;
    it.reset(icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
    if (U_FAILURE(status) || !it) {
      status = U_ZERO_ERROR;
      it.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    }
  }
  return *it;
}

icu::BreakIterator& CharacterBreaker() {
  thread_local std::unique_ptr<icu::BreakIterator> it = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> b(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    return b;
  }();
  return *it;
}

class Builder {
 public:
  explicit Builder(const TextLayoutSettings& s)
      : s_(s), fonts_(s.fonts ? *s.fonts : Fonts::Shared()) {}

  bool Read(std::string_view markup);
  std::vector<TextLine> Lines();

 private:
  // Font sizes are whole pixels: 36 points at 1.26 pixels per point is 45.36, so 45. The clamp
  // keeps tiny sizes at 1 pixel and large ones within the limit of Fonts.
  int PixelSize(float pt) const {
    float px = std::round(pt * s_.pixelsPerPoint);
    return static_cast<int>(std::clamp(px, 1.0f, static_cast<float>(Fonts::kMaxPixelSize)));
  }
  // The switch to the default font lasts: later clusters, the choice of secondary font and the
  // line breaking rules in Lines() all go by the changed font_.
  FontHandle Main(int px) {
    FontHandle f = fonts_.Get(font_, px);
    if (!f && font_ != Fonts::kDefault) {
      font_ = Fonts::kDefault;  // an unknown or broken font: carry on in the default one
      f = fonts_.Get(font_, px);
    }
    return f;
  }
  void ChooseFont(Cluster& c);
  std::string Utf8(int32_t begin, int32_t end) const {
    std::string out;
    text_.tempSubStringBetween(begin, end).toUTF8String(out);
    return out;
  }
  // Gives `a` when the whole range is spaces. Read marks line breaks as spaces too, so they are
  // trimmed as well.
  int TrimEnd(int a, int b) const {
    while (b > a && clusters_[b - 1].space) --b;
    return b;
  }
  template <class F>
  void ForEachRun(int a, int b, F&& f) const;
  float Measure(int a, int b) const;
  void Emit(int a, int b);
  bool Fits(int sa, int sb) const;
  void StartLine(int at);
  void Segment(int sa, int sb, bool hard);

  // Held by reference, so the settings must outlive the builder. It is declared before font_,
  // whose initialiser reads it.
  const TextLayoutSettings& s_;
  Fonts& fonts_;
  std::string font_ = s_.font;
  icu::UnicodeString text_;
  std::vector<Cluster> clusters_;
  std::vector<TextLine> lines_;
  int lineStart_ = 0;
  float lineWidth_ = 0;  // of the current line's segments, trailing spaces included
  int lineSegments_ = 0;
};

// The first code point decides for the whole cluster. The order is main font, emoji font,
// secondary font, and at last the main font again even though it lacks the glyph. Characters shown
// as emoji by default, or followed by the variation selector U+FE0F, try the emoji font first:
// U+2764 alone prefers the main font, but with U+FE0F the emoji font.
void Builder::ChooseFont(Cluster& c) {
  int px = PixelSize(c.sizePt);
  UChar32 cp = text_.char32At(c.begin);
  FontHandle main = Main(px);
  bool emojiFirst = u_hasBinaryProperty(cp, UCHAR_EMOJI_PRESENTATION) ||
                    text_.tempSubStringBetween(c.begin, c.end).indexOf(char16_t(0xFE0F)) >= 0;
  auto pick = [&](const FontHandle& f, float scale) {
    if (!f || !TTF_GlyphIsProvided32(f.get(), cp)) return false;
    c.handle = f, c.font = f.get(), c.scale = scale;
    return true;
  };
  // Spaces and line breaks take the main font without a glyph check. Without a main font, c.font
  // stays null, which makes Read fail.
  if (c.space || c.newline || !main) {
    c.handle = main, c.font = main.get();
    return;
  }
  FontHandle emoji = fonts_.Emoji();
  // The emoji font comes at one fixed size, so its glyphs are scaled to the wanted one: at half of
  // kEmojiPointSize the scale is 0.5.
  float emojiScale = static_cast<float>(px) / Fonts::kEmojiPointSize;
  if (emojiFirst && pick(emoji, emojiScale)) return;
  if (pick(main, 1) || pick(emoji, emojiScale)) return;
  if (pick(fonts_.Get(Fonts::SecondaryFor(font_), px), 1)) return;
  c.handle = main, c.font = main.get();  // drawn as the font's missing-glyph box
}

bool Builder::Read(std::string_view markup) {
  std::vector<std::pair<int32_t, float>> spanStarts;  // UTF-16 start, size
  for (const StyledSpan& span : ParseSizeMarkup(markup, s_.size)) {
    spanStarts.push_back({text_.length(), span.size});
    text_.append(icu::UnicodeString::fromUTF8(span.text));
  }
  // One unit replaces one unit, so the offsets in spanStarts stay right. The text must not change
  // after this point, as the clusters and both break iterators refer to it by offset.
  text_.findAndReplace(u"\t", u" ");
  if (text_.isEmpty()) return false;
  icu::BreakIterator& chars = CharacterBreaker();
  chars.setText(text_);
  size_t span = 0;
  for (int32_t a = chars.first(), b = chars.next(); b != icu::BreakIterator::DONE;
       a = b, b = chars.next()) {
    while (span + 1 < spanStarts.size() && spanStarts[span + 1].first <= a) ++span;
    Cluster c{.begin = a, .end = b, .sizePt = spanStarts[span].second};
    UChar32 cp = text_.char32At(a);
    // Grapheme rules keep a carriage return and its line feed in one cluster, so the pair makes a
    // single line break.
    c.newline = IsNewline(cp);
    c.space = c.newline || u_isUWhiteSpace(cp);
    ChooseFont(c);
    if (!c.font) return false;
    clusters_.push_back(std::move(c));
  }
  return !clusters_.empty();
}

// Calls f(first, last) for each maximal range of clusters in [a, b) drawn with one font at one
// scale; line breaks are skipped.
template <class F>
void Builder::ForEachRun(int a, int b, F&& f) const {
  for (int i = a; i < b;) {
    if (clusters_[i].newline) {
      ++i;
      continue;
    }
    int j = i + 1;
    while (j < b && !clusters_[j].newline && clusters_[j].font == clusters_[i].font &&
           clusters_[j].scale == clusters_[i].scale)
      ++j;
    f(i, j);
    i = j;
  }
}

// Each run is measured as one string, so kerning inside it counts, and then scaled: 100 pixels at
// scale 0.25 add 25. Trailing spaces count unless the caller trims them; line breaks add nothing.
float Builder::Measure(int a, int b) const {
  float width = 0;
  ForEachRun(a, b, [&](int i, int j) {
    int w = 0, h = 0;
    TTF_SizeUTF8(clusters_[i].font, Utf8(clusters_[i].begin, clusters_[j - 1].end).c_str(), &w, &h);
    width += w * clusters_[i].scale;
  });
  return width;
}

void Builder::Emit(int a, int b) {
  TextLine line;
  int end = TrimEnd(a, b);
  Metrics m{};
  ForEachRun(a, end, [&](int i, int j) {
    const Cluster& c = clusters_[i];
    TextRun run{.font = c.handle, .utf8 = Utf8(c.begin, clusters_[j - 1].end), .scale = c.scale};
    int w = 0, h = 0;
    TTF_SizeUTF8(c.font, run.utf8.c_str(), &w, &h);
    run.x = line.width;
    run.width = w * c.scale;
    run.ascent = TTF_FontAscent(c.font) * c.scale;
    // A blank run arises when leading spaces stand before a character of another font: the spaces
    // form a run in the main font that takes up width but needs no drawing.
    run.blank = std::all_of(clusters_.begin() + i, clusters_.begin() + j,
                            [](const Cluster& k) { return k.space; });
    line.width += run.width;
    Metrics rm = FontMetrics(c.font, c.scale);
    m = {std::max(m.ascent, rm.ascent), std::max(m.descent, rm.descent), std::max(m.skip, rm.skip)};
    line.runs.push_back(std::move(run));
  });
  if (line.runs.empty()) {  // an empty line keeps the height of the text around it
    // After a final line break `a` equals the number of clusters, so the index is held to the last
    // one.
    const Cluster& c = clusters_[std::min<size_t>(a, clusters_.size() - 1)];
    m = FontMetrics(c.newline || c.space ? c.font : Main(PixelSize(c.sizePt)).get(), 1);
  }
  // Trailing spaces are not drawn and do not count towards alignment.
  line.width = end > a ? Measure(a, end) : 0;
  line.height = std::max(m.skip, m.ascent + m.descent);
  // Spare height is split evenly above and below the text: with ascent 30, descent 10 and skip 46,
  // the height is 46 and the baseline lies at 33.
  line.baseline = m.ascent + (line.height - m.ascent - m.descent) / 2;
  lines_.push_back(std::move(line));
}

// Whether the line so far and segment [sa, sb) fit the wrap width. Summing the widths of the
// segments is cheap but ignores kerning and rounding at their joins, so the line is measured
// whole when the sum comes near the limit.
bool Builder::Fits(int sa, int sb) const {
  const float wrap = s_.wrapWidth;
  if (lineStart_ < sa) {
    float estimate = lineWidth_ + Measure(sa, TrimEnd(sa, sb));
    // One pixel for each segment so far plus 0.15 of the font size: with 3 segments at 40 pixels
    // the slack is 9, so at a wrap width of 300 estimates below 291 pass without the full
    // measurement.
    float slack = lineSegments_ + 0.15f * PixelSize(clusters_[sa].sizePt);
    if (estimate < wrap - slack) return true;
  }
  return Measure(lineStart_, TrimEnd(lineStart_, sb)) <= wrap;
}

void Builder::StartLine(int at) {
  lineStart_ = at;
  lineWidth_ = 0;
  lineSegments_ = 0;
}

// Adds clusters [sa, sb), which hold no break opportunity inside, to the current line. If they
// don't fit, the line is emitted up to sa and they start the next one. Without a wrap width
// nothing is measured, and lines end only at hard breaks.
void Builder::Segment(int sa, int sb, bool hard) {
  const float wrap = s_.wrapWidth;
  if (wrap > 0 && !Fits(sa, sb)) {
    if (lineStart_ < sa) {
      Emit(lineStart_, sa);
      StartLine(sa);
    }
    // A word wider than the line breaks between characters; each piece takes what fits.
    for (;;) {
      int end = TrimEnd(lineStart_, sb), c = lineStart_ + 1;
      while (c < end && Measure(lineStart_, c + 1) <= wrap) ++c;
      if (c >= end) break;
      while (c > lineStart_ + 1 && MustNotStartLine(text_.char32At(clusters_[c].begin))) --c;
      Emit(lineStart_, c);
      StartLine(c);
    }
    // What is left of the segment opens the current line, so its width is taken afresh rather than
    // added.
    lineWidth_ = Measure(lineStart_, sb);
    lineSegments_ = 1;
  } else if (wrap > 0) {
    lineWidth_ += Measure(sa, sb);
    ++lineSegments_;
  }
  if (hard) {
    Emit(lineStart_, sb);
    StartLine(sb);
  }
}

std::vector<TextLine> Builder::Lines() {
  // Maps UTF-16 offsets to cluster indices, with -1 for offsets inside a cluster. The extra last
  // slot maps the end of the text to the number of clusters, so the final break closes the last
  // segment.
  std::vector<int> clusterAt(text_.length() + 1, -1);
  for (size_t i = 0; i < clusters_.size(); ++i) clusterAt[clusters_[i].begin] = int(i);
  clusterAt[text_.length()] = int(clusters_.size());
  icu::BreakIterator& breaks = LineBreaker(font_);
  const bool keepHangulWords = font_.rfind("NotoSansKR", 0) == 0;
  breaks.setText(text_);
  int segStart = 0;
  for (int32_t b = breaks.next(); b != icu::BreakIterator::DONE; b = breaks.next()) {
    int end = clusterAt[b];
    if (end < 0) continue;  // inside a character: not a place to break
    if (keepHangulWords && b > 0 && b < text_.length() &&
        IsHangul(text_.char32At(text_.moveIndex32(b, -1))) && IsHangul(text_.char32At(b)))
      continue;  // Korean is set with breaks between words only
    // Only a line break character forces a new line: the phrase rules report a hard status at
    // every phrase of a text that holds one.
    Segment(segStart, end, clusters_[end - 1].newline);
    segStart = end;
  }
  int n = int(clusters_.size());
  // Emits the line still open at the end. A text ending in a line break also gets an empty last
  // line, so "a" followed by a line break gives two lines.
  if (lineStart_ < n || clusters_.back().newline) Emit(lineStart_, n);
  return std::move(lines_);
}

// The share of the free space that goes before the content.
float AlignFactor(HAlign a) { return a == HAlign::Left ? 0 : a == HAlign::Center ? 0.5f : 1; }
float AlignFactor(VAlign a) { return a == VAlign::Top ? 0 : a == VAlign::Middle ? 0.5f : 1; }

}  // namespace

// If Read fails, there are no lines and the content size stays zero; the box may still have a size
// from the settings.
TextLayout::TextLayout(std::string_view markup, TextLayoutSettings s) {
  Builder builder(s);
  if (builder.Read(markup)) lines_ = builder.Lines();
  float top = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    TextLine& line = lines_[i];
    line.top = top;
    size_.x = std::max(size_.x, line.width);
    // Spacing applies between lines but not after the last: two lines of height 40 at spacing 1.5
    // have tops 0 and 60 and a total height of 100.
    size_.y = top + line.height;
    top += line.height * s.lineSpacing;
  }
  // Needs the widest line, so it waits until all lines have been seen.
  for (TextLine& line : lines_) line.x = (size_.x - line.width) * AlignFactor(s.hAlign);
  box_ = {s.box.x > 0       ? s.box.x
          : s.wrapWidth > 0 ? s.wrapWidth
                            : size_.x,
          s.box.y > 0 ? s.box.y : size_.y};
  // Content larger than the box gives a negative origin: 240 pixels centred in 200 start at -20.
  origin_ = {(box_.x - size_.x) * AlignFactor(s.hAlign),
             (box_.y - size_.y) * AlignFactor(s.vAlign)};
}

namespace {

// Holds each setting that shapes a layout except the font registry, as Shaped doesn't store
// layouts made with one of their own. A new setting that affects layout has to be added here, or
// texts differing only in it would share a result.
struct ShapedKey {
  std::string markup, font;
  float size, pixelsPerPoint, lineSpacing, wrapWidth;
  Vec2 box;
  HAlign h;
  VAlign v;
  bool operator==(const ShapedKey& o) const {
    return markup == o.markup && font == o.font && size == o.size &&
           pixelsPerPoint == o.pixelsPerPoint && lineSpacing == o.lineSpacing &&
           wrapWidth == o.wrapWidth && box.x == o.box.x && box.y == o.box.y && h == o.h && v == o.v;
  }
};

struct ShapedHash {
  size_t operator()(const ShapedKey& k) const {
    size_t h = std::hash<std::string>()(k.markup) ^ std::hash<std::string>()(k.font) << 1;
    for (float f : {k.size, k.pixelsPerPoint, k.lineSpacing, k.wrapWidth, k.box.x, k.box.y})
      h = h * 0x9E3779B97F4A7C15ull + std::hash<float>()(f);
    return h * 31 + static_cast<size_t>(k.h) * 3 + static_cast<size_t>(k.v);
  }
};

}  // namespace

// Keeps the most recently used layouts. `order` lists the keys by use, and each entry of `kept`
// holds its place in that list, so a hit moves to the front without a search. Both must change
// together.
TextLayout TextLayout::Shaped(std::string_view markup, const TextLayoutSettings& s) {
  if (s.fonts) return TextLayout(markup, s);  // a registry of its own: not shared
  constexpr size_t kKept = 1024;
  using Order = std::list<ShapedKey>;
  static Order order;  // most recent first
  static std::unordered_map<ShapedKey, std::pair<TextLayout, Order::iterator>, ShapedHash> kept;
  ShapedKey key{std::string(markup), s.font, s.size,   s.pixelsPerPoint, s.lineSpacing,
                s.wrapWidth,         s.box,  s.hAlign, s.vAlign};
  if (auto it = kept.find(key); it != kept.end()) {
    // Splicing moves the node without copying it, so the stored iterator stays valid.
    order.splice(order.begin(), order, it->second.second);
    return it->second.first;
  }
  TextLayout made(markup, s);
  order.push_front(key);
  kept.emplace(std::move(key), std::pair{made, order.begin()});
  if (kept.size() > kKept) {
    // The map entry goes first, because its key is read from the list node that pop_back destroys.
    kept.erase(order.back());
    order.pop_back();
  }
  return made;
}

// ---------------------------------------------------------------------------------------------
// Rasterising

namespace {

// Straight-alpha "over" of src onto dst at (x, y), clipped to dst.
Uint32 OverText(Uint32 sp, Uint32 dp) {
  Uint32 sa = sp >> 24, da = dp >> 24;
  if (sa == 0) return dp;
  if (sa == 255 || da == 0) return sp;
  // The destination shows only through what the source leaves open. Alpha 128 over alpha 128 gives
  // fo of about 0.752, an alpha of 192. Dividing by fo keeps the colours straight rather than
  // premultiplied; it can't be zero, as sa is above zero here.
  float fs = sa / 255.0f, fd = da / 255.0f * (1 - fs), fo = fs + fd;
  auto channel = [&](int shift) {
    float v = (((sp >> shift) & 255) * fs + ((dp >> shift) & 255) * fd) / fo;
    return static_cast<Uint32>(std::lround(v)) << shift;
  };
  return (static_cast<Uint32>(std::lround(fo * 255)) << 24) | channel(16) | channel(8) | channel(0);
}

// `n` pixels of `s` over `d`: where `d` is still empty (the most of a text), four at a time.
void OverTextRow(const Uint32* s, Uint32* d, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(0xFF000000));
  for (; i + 4 <= n; i += 4) {
    __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    // The mask is 0xFFFF only if all four destination alphas are zero; one drawn pixel sends the
    // whole group through OverText.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dp, alpha), zero)) != 0xFFFF) {
      for (int k = i; k < i + 4; ++k) d[k] = OverText(s[k], d[k]);
      continue;
    }
    // On an empty pixel a source pixel is taken unless it is empty too.
    __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i keep = _mm_cmpeq_epi32(_mm_and_si128(sp, alpha), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     _mm_or_si128(_mm_and_si128(keep, dp), _mm_andnot_si128(keep, sp)));
  }
#endif
  // Takes the remaining pixels: of 10, the last 2 after two groups of four, or all of them without
  // SSE2.
  for (; i < n; ++i) d[i] = OverText(s[i], d[i]);
}

// `n` pixels of `s` onto pixels that are all still empty: what OverTextRow gives there, without
// reading them.
void FirstTextRow(const Uint32* s, Uint32* d, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(0xFF000000));
  for (; i + 4 <= n; i += 4) {
    __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i empty = _mm_cmpeq_epi32(_mm_and_si128(sp, alpha), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_andnot_si128(empty, sp));
  }
#endif
  for (; i < n; ++i) d[i] = (s[i] >> 24) ? s[i] : 0;
}

// `src` over `dst` with its top-left at (x, y); `fresh` when nothing has been drawn there yet.
void Composite(const SDL_Surface& src, SDL_Surface& dst, int x, int y, bool fresh) {
  // Columns of src that land inside dst: with x -3, a source 10 wide and a destination 5 wide,
  // columns 3 to 7 go to 0 to 4.
  int x0 = std::max(0, -x), x1 = std::min(src.w, dst.w - x);
  if (x1 <= x0) return;
  for (int sy = std::max(0, -y); sy < src.h && y + sy < dst.h; ++sy) {
    auto* s =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) + sy * src.pitch);
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + (y + sy) * dst.pitch);
    (fresh ? FirstTextRow : OverTextRow)(s + x0, d + x + x0, x1 - x0);
  }
}

// Scales by halves first so that strong reductions average every source pixel.
TextSurface Stretch(TextSurface image, int w, int h) {
  // Halving stops before either side would fall below its target: 136 x 128 to 30 x 28 goes
  // through 68 x 64 and 34 x 32, and the last step is a mild stretch. A null image or a failed
  // step gives null.
  while (image && image->w >= 2 * w && image->h >= 2 * h) {
    TextSurface half(SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, image->w / 2), std::max(1, image->h / 2), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!half || SDL_SoftStretchLinear(image.get(), nullptr, half.get(), nullptr) != 0)
      return nullptr;
    image = std::move(half);
  }
  if (!image || (image->w == w && image->h == h)) return image;
  TextSurface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out || SDL_SoftStretchLinear(image.get(), nullptr, out.get(), nullptr) != 0) return nullptr;
  return out;
}

TextSurface RenderRun(const TextRun& run, SDL_Color color) {
  TextSurface glyphs(TTF_RenderUTF8_Blended(run.font.get(), run.utf8.c_str(), color));
  if (glyphs && glyphs->format->format != SDL_PIXELFORMAT_ARGB8888)
    glyphs.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!glyphs || run.scale == 1) return glyphs;
  // At least one pixel a side, so that a very small scale still gives a valid surface.
  int w = std::max(1, static_cast<int>(std::lround(glyphs->w * run.scale)));
  int h = std::max(1, static_cast<int>(std::lround(glyphs->h * run.scale)));
  return Stretch(std::move(glyphs), w, h);
}

// Values outside 0 to 1 are clamped before rounding: 0.5 becomes 128 and 1.5 becomes 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp(v, 0, 1) * 255)); }

}  // namespace

TextSurface TextLayout::Render(Color color) const {
  if (lines_.empty()) return nullptr;
  // Rounded up so that a fractional last column or row still has room: 100.2 becomes 101.
  int w = std::max(1, static_cast<int>(std::ceil(size_.x)));
  int h = std::max(1, static_cast<int>(std::ceil(size_.y)));
  // Both limits count: 16384 x 1024 is just allowed, while 16384 x 1025 has sides within range but
  // too many pixels.
  if (w > kMaxSurfaceSide || h > kMaxSurfaceSide || long(w) * h > kMaxSurfacePixels) {
    Log::Error("text: " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels is too large to rasterise");
    return nullptr;
  }
  // A new surface starts transparent: SDL clears the pixels it allocates.
  TextSurface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) {
    Log::Error(std::string("text: cannot create a surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  std::vector<SDL_Rect> drawn;  // where runs have been drawn (most lines are one run each)
  for (const TextLine& line : lines_)
    for (const TextRun& run : line.runs) {
      if (run.blank) continue;
      TextSurface glyphs = RenderRun(run, c);
      if (!glyphs) {
        Log::Warning(std::string("text: cannot draw \"") + run.utf8 + "\": " + TTF_GetError());
        // A run that fails is left out and the rest of the text is still drawn.
        continue;
      }
      // Subtracting the run's own ascent puts fonts of different heights on one baseline: with top
      // 40, baseline 33 and ascent 30 the run starts at row 43.
      SDL_Rect at{static_cast<int>(std::lround(line.x + run.x)),
                  static_cast<int>(std::lround(line.top + line.baseline - run.ascent)), glyphs->w,
                  glyphs->h};
      // Runs can overlap through rounding or tight line spacing. Only a run whose rectangle meets
      // no earlier one may use the faster copy, which overwrites; the others are blended.
      bool fresh = std::none_of(drawn.begin(), drawn.end(),
                                [&](const SDL_Rect& r) { return SDL_HasIntersection(&r, &at); });
      Composite(*glyphs, *out, at.x, at.y, fresh);
      drawn.push_back(at);
    }
  return out;
}

}  // namespace engine
