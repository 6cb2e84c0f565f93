/*
 * Tests the path from marked-up text to pixels: size tags are parsed into spans, the layout breaks
 * them into lines of runs with one font each, and Render turns the lines into a surface. Most
 * layout tests measure a sample with Width first and derive the wrap width from it, so they do not
 * depend on exact font metrics. LineTexts gives the broken lines as plain strings, while InkBox
 * and Pixel look at the drawn result. The fonts come from a shared store, and characters a font
 * lacks are taken from another one.
 */
#include "engine/render/text_layout.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <string>

#include "../core/test_support.hpp"

namespace {
using engine::HAlign;
using engine::StyledSpan;
using engine::TextLayout;
using engine::TextLayoutSettings;
using engine::VAlign;

// With the default settings nothing wraps, so this is the length of the text on one line.
float Width(const std::string& text, TextLayoutSettings s = {}) {
  return TextLayout(text, s).size().x;
}

// The drawn text of each line, runs joined.
std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (auto& line : layout.lines()) {
    std::string text;
    for (auto& run : line.runs) text += run.utf8;
    out.push_back(text);
  }
  return out;
}

// Every character is drawn by a font that has it (no missing-glyph boxes).
void ExpectNoMissingGlyphs(const TextLayout& layout) {
  for (auto& line : layout.lines())
    for (auto& run : line.runs) {
      icu::UnicodeString u = icu::UnicodeString::fromUTF8(run.utf8);
      // moveIndex32 steps by whole code points, so an emoji stored as two UTF-16 units is looked
      // up once and not as two halves.
      for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        UChar32 c = u.char32At(i);
        // The variation selector U+FE0F and the joiner U+200D only steer how their neighbours are
        // shown, so a font need not have a glyph for them.
        if (c == 0xFE0F || c == 0x200D || c == ' ') continue;
        EXPECT_TRUE(TTF_GlyphIsProvided32(run.font.get(), c))
            << "U+" << std::hex << c << " in \"" << run.utf8 << "\"";
      }
    }
}

struct Ink {
  // Starts inside out, so the first inked pixel replaces all four values; right stays at -1 when
  // there is none, which any() tests.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool any() const { return right >= 0; }
  // right is inclusive, hence the + 1: columns 2 to 5 cover 2 up to 6, with their centre at 4.
  float centerX() const { return (left + right + 1) / 2.0f; }
};

// Needs a 32-bit surface and a point inside it. The pitch is in bytes and may include padding, so
// rows are stepped by pitch / 4 rather than by width.
Uint32 Pixel(const SDL_Surface& s, int x, int y) {
  return static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x];
}

// Box of the pixels with alpha at least half, in [y0, y1).
Ink InkBox(const SDL_Surface& s, int y0 = 0, int y1 = -1) {
  Ink ink;
  // A negative y1 stands for the bottom of the surface.
  for (int y = y0; y < (y1 < 0 ? s.h : y1); ++y)
    for (int x = 0; x < s.w; ++x)
      if ((Pixel(s, x, y) >> 24) >= 128) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

TEST(TextMarkup, SizeRunsAndTextKeptAsIs) {
  struct Case {
    const char* markup;
    std::vector<StyledSpan> spans;
  };
  // A closing tag returns to the size around it, so c in the third case is 50 again and d is back
  // at 30. Text of equal size joins into one span. A tag that is cut short, has no number or a
  // size out of range (0, -4, 5000), or closes nothing stays in the text as typed.
  const Case cases[] = {
      {"plain", {{"plain", 30}}},
      {"a<size=50>b</size>c", {{"a", 30}, {"b", 50}, {"c", 30}}},
      {"<size=50>a<size=12.5>b</size>c</size>d", {{"a", 50}, {"b", 12.5f}, {"c", 50}, {"d", 30}}},
      {"<size=50>open to the end", {{"open to the end", 50}}},
      {"<size=30>same</size> size", {{"same size", 30}}},
      {"<b>bold</b> <color=red>", {{"<b>bold</b> <color=red>", 30}}},
      {"x</size>y", {{"x</size>y", 30}}},
      {"<size=abc>x", {{"<size=abc>x", 30}}},
      {"<size=0>x<size=-4>y<size=5000>z<size=>", {{"<size=0>x<size=-4>y<size=5000>z<size=>", 30}}},
      {"<size=40", {{"<size=40", 30}}},
      {"<size=40></size>", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ParseSizeMarkup(c.markup, 30), c.spans) << c.markup;
  EXPECT_EQ(engine::StripSizeMarkup("a<size=50>b</size><i>c"), "ab<i>c");
}

// A kept layout is the one a fresh layout gives, for every setting it was made with: a text met
// again with another width, size, font or alignment is laid out anew.
TEST(TextLayout, AKeptLayoutFollowsEverySetting) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  const TextLayoutSettings base{.size = 30, .wrapWidth = 300};
  TextLayoutSettings narrower = base, larger = base, bold = base, centred = base;
  narrower.wrapWidth = 200;
  larger.size = 40;
  bold.font = "NotoSans-Bold";
  centred.hAlign = HAlign::Center;
  centred.box = {400, 200};
  // base comes first and last: the second time, its layout has been met before, with four others
  // in between.
  for (const TextLayoutSettings& s : {base, narrower, larger, bold, centred, base}) {
    TextLayout kept = TextLayout::Shaped(text, s), fresh(text, s);
    EXPECT_EQ(LineTexts(kept), LineTexts(fresh));
    EXPECT_EQ(kept.size().x, fresh.size().x);
    EXPECT_EQ(kept.size().y, fresh.size().y);
    EXPECT_EQ(kept.contentOrigin().x, fresh.contentOrigin().x);
  }
}

TEST(TextLayout, EmptyTextMeasuresZero) {
  // The second text holds tags but no characters, and must count as empty too, even with a box and
  // centring set.
  for (const char* text : {"", "<size=80></size>"}) {
    TextLayout layout(text, {.box = {200, 100}, .hAlign = HAlign::Center});
    EXPECT_TRUE(layout.empty()) << text;
    EXPECT_EQ(layout.size(), (engine::Vec2{0, 0}));
    EXPECT_EQ(layout.Render({}), nullptr);
  }
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
  float twoWords = Width("aaa bbb");
  // One pixel of slack keeps rounding from pushing the second word down.
  TextLayout layout("aaa bbb ccc ddd", {.wrapWidth = twoWords + 1});
  EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"aaa bbb", "ccc ddd"}));
  EXPECT_FLOAT_EQ(layout.lines()[0].width, twoWords);  // the trailing space does not count
  EXPECT_FLOAT_EQ(layout.size().x, twoWords);
  EXPECT_EQ(LineTexts(TextLayout("aaa bbb ccc ddd")).size(), 1u);  // no wrap width, one line
}

TEST(TextLayout, ExplicitLineBreaksAndEmptyLines) {
  // \r\n counts as one break, two breaks in a row leave an empty line, and the break at the end
  // opens one more, which makes five lines.
  TextLayout layout("one\ntwo\r\n\nthree\n");
  EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"one", "two", "", "three", ""}));
  float h = layout.lines()[0].height;
  for (auto& line : layout.lines()) EXPECT_FLOAT_EQ(line.height, h);
  EXPECT_FLOAT_EQ(layout.size().y, 5 * h);
  // A break that comes right where the wrap would fall does not add an empty line.
  TextLayout wrapped("aaa\naaa", {.wrapWidth = Width("aaa")});
  EXPECT_EQ(LineTexts(wrapped), (std::vector<std::string>{"aaa", "aaa"}));
}

TEST(TextLayout, LongWordBreaksBetweenCharacters) {
  // Five letters fit a line, with half a pixel to spare. The 17 letters need at least three lines,
  // and with "go" and "end" that makes the five asked for below.
  const float wrap = Width("abcde") + 0.5f;
  TextLayout layout("go abcdefghijklmnopq end", {.wrapWidth = wrap});
  auto lines = LineTexts(layout);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines.front(), "go");
  EXPECT_EQ(lines.back(), "end");
  std::string word;
  // Skips "go" and "end" and puts the pieces of the long word back together to show that no letter
  // is lost.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    word += lines[i];
    // The last piece is left out, as it holds whatever remains and may be short. Taking the first
    // byte of the next line as a character works because the word is ASCII.
    if (i + 2 < lines.size()) {  // each piece is as long as fits
      EXPECT_GT(Width(lines[i] + lines[i + 1][0]), wrap) << lines[i];
    }
  }
  EXPECT_EQ(word, "abcdefghijklmnopq");
  for (auto& line : layout.lines()) EXPECT_LE(line.width, wrap);
  // Even a width below one character keeps one character a line.
  EXPECT_EQ(LineTexts(TextLayout("abc", {.wrapWidth = 1})),
            (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextLayout, CjkBreaksBetweenCharactersButNotBeforeClosingMarks) {
  struct Case {
    const char* font;
    const char* text;
    int chars;  // characters that fit a line
  };
  const Case cases[] = {
      {"NotoSansJP", "これは日本語の文章です。とても長いですね。", 5},
      {"NotoSansJP", "あいうえお。かきくけこ", 5},  // 。 would start line two
      {"NotoSansKR", "한국어문장을줄바꿈합니다", 4},
  };
  for (const Case& c : cases) {
    TextLayoutSettings s{.font = c.font};
    // The width of one full-width character in the case's own font serves as the unit for its line
    // length.
    float em = Width("あ", s);
    s.wrapWidth = em * c.chars + 0.5f;
    TextLayout layout(c.text, s);
    auto lines = LineTexts(layout);
    ASSERT_GE(lines.size(), 2u) << c.text;
    std::string joined;
    for (auto& l : lines) {
      joined += l;
      EXPECT_FALSE(l.starts_with("。")) << c.text;
    }
    // These texts have no spaces, so the lines put end to end must give back the text exactly.
    EXPECT_EQ(joined, c.text);
    for (auto& line : layout.lines()) EXPECT_LE(line.width, s.wrapWidth) << c.text;
    ExpectNoMissingGlyphs(layout);
  }
}

TEST(TextLayout, KoreanBreaksBetweenWordsAndJapaneseBetweenPhrases) {
  struct Case {
    const char* font;
    const char* text;
    std::vector<std::string> words;  // none of these may be cut by a line end
  };
  const Case cases[] = {
      {"NotoSansKR",
       "나무에서 열리지 않는 과일은 무엇일까요?",
       {"무엇일까요?", "과일은", "열리지"}},
      {"NotoSansJP", "サイコロの6つの面の目を全部たすと、いくつになる？", {"全部", "たすと"}},
  };
  for (const Case& c : cases) {
    TextLayoutSettings s{.font = c.font};
    s.wrapWidth = Width("あ", s) * 9 + 0.5f;
    auto lines = LineTexts(TextLayout(c.text, s));
    ASSERT_GE(lines.size(), 2u) << c.text;
    // Tries each way of splitting a listed word over two neighbouring lines: its head at the end
    // of one and its tail at the start of the next. Cuts inside a UTF-8 sequence are skipped, so
    // the six bytes of 全部 give a single cut, after byte 3.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      for (const std::string& w : c.words)
        for (size_t cut = 1; cut < w.size(); ++cut)
          if ((w[cut] & 0xC0) != 0x80) {  // a cut between two characters of the word
            EXPECT_FALSE(lines[i].ends_with(w.substr(0, cut)) &&
                         lines[i + 1].starts_with(w.substr(cut)))
                << c.text << ": '" << w << "' cut after line " << i;
          }
  }
}

// A line break in a phrase-broken text makes one new line, not one per phrase.
TEST(TextLayout, LineBreakInJapaneseSplitsOnlyThere) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"ネコがどこかに隠れているよ。\n見つけてタップしよう！",
       {"ネコがどこかに隠れているよ。", "見つけてタップしよう！"}},
      {"おなかをすかせた犬に、\nごはんをあげて！", {"おなかをすかせた犬に、", "ごはんをあげて！"}},
      {"一行目\r\n二行目\n\n四行目", {"一行目", "二行目", "", "四行目"}},
  };
  for (auto& [text, lines] : cases) {
    TextLayoutSettings s{.font = "NotoSansJP"};
    // Wide enough that only the written breaks can end a line.
    s.wrapWidth = 2000;
    EXPECT_EQ(LineTexts(TextLayout(text, s)), lines) << text;
  }
}

TEST(TextLayout, OddInputIsLaidOutAndDrawn) {
  const std::string cases[] = {
      "\xff\xfe broken \xc3",  // malformed UTF-8 shows replacement characters
      "<",
      "<<size=20>>",
      "a\tb",
      "\n\n",
      " ",
      "<size=1000>WW",
  };
  for (const std::string& text : cases) {
    TextLayout layout(text, {.wrapWidth = 300});
    // Even a lone space or bare line breaks count as content, unlike the empty string.
    ASSERT_FALSE(layout.empty()) << text;
    EXPECT_TRUE(layout.Render({})) << text;
  }
  // A huge glyph is wider than the line: one a line, never dropped.
  EXPECT_EQ(LineTexts(TextLayout("<size=1000>WW", {.wrapWidth = 300})).size(), 2u);
  // With no space to break at, the 2000 letters must be split between characters; the count below
  // shows that none is dropped.
  TextLayout longWord(std::string(2000, 'w'), {.wrapWidth = 300});
  size_t kept = 0;
  for (auto& line : LineTexts(longWord)) kept += line.size();
  EXPECT_EQ(kept, 2000u);
  for (auto& line : longWord.lines()) ASSERT_LE(line.width, 300);
  EXPECT_TRUE(longWord.Render({}));
}

TEST(TextLayout, SizeRunsSetTheirLineHeight) {
  TextLayout plain("ab\ncd", {.size = 30});
  TextLayout mixed("ab\nc<size=90>d</size>", {.size = 30});
  // The large size on its own serves as the reference for height and baseline of the mixed line.
  TextLayout big("ab", {.size = 90});
  const float small = plain.lines()[0].height;
  EXPECT_FLOAT_EQ(mixed.lines()[0].height, small);
  EXPECT_FLOAT_EQ(mixed.lines()[1].height, big.lines()[0].height);
  EXPECT_NEAR(big.lines()[0].height / small, 3, 0.1);
  // The small and the big run share a baseline.
  EXPECT_FLOAT_EQ(mixed.lines()[1].baseline, big.lines()[0].baseline);
  // runs[1] is the large d, which has to start to the right of the c.
  EXPECT_GT(mixed.lines()[1].runs[1].x, 0);
  // Sizes follow the pixels per point.
  EXPECT_NEAR(TextLayout("ab", {.size = 30, .pixelsPerPoint = 3}).size().y, big.size().y, 1);
}

TEST(TextLayout, LineSpacingMovesLaterLines) {
  // Spacing scales the step from one line's top to the next, not the lines themselves: at 1.25 the
  // tops lie at 0, 1.25h and 2.5h, and the last line adds a plain h, 3.5h in all.
  TextLayout single("one\ntwo\nthree", {.lineSpacing = 1});
  TextLayout wide("one\ntwo\nthree", {.lineSpacing = 1.25f});
  const float h = single.lines()[0].height;
  EXPECT_FLOAT_EQ(single.lines()[1].top, h);
  EXPECT_FLOAT_EQ(wide.lines()[1].top, 1.25f * h);
  EXPECT_FLOAT_EQ(wide.lines()[2].top, 2.5f * h);
  EXPECT_FLOAT_EQ(single.size().y, 3 * h);
  EXPECT_FLOAT_EQ(wide.size().y, 3.5f * h);  // the last line is not padded
  EXPECT_FLOAT_EQ(TextLayout("one", {.lineSpacing = 2}).size().y, h);
}

TEST(TextLayout, AlignmentOffsetsLinesAndBlock) {
  struct Case {
    HAlign h;
    VAlign v;
    float lineFactor, boxX, boxY;  // expected offsets as fractions of the free space
  };
  const Case cases[] = {
      {HAlign::Left, VAlign::Top, 0, 0, 0},
      {HAlign::Center, VAlign::Middle, 0.5f, 0.5f, 0.5f},
      {HAlign::Right, VAlign::Bottom, 1, 1, 1},
  };
  for (const Case& c : cases) {
    // Alignment acts at two levels: a line's x is its offset within the widest line, and
    // contentOrigin places the whole block in the box. With Right, the short line moves by the
    // full difference in width and the block by all the free space.
    TextLayout layout("a wide line\nx", {.box = {600, 400}, .hAlign = c.h, .vAlign = c.v});
    const auto& lines = layout.lines();
    EXPECT_FLOAT_EQ(lines[0].x, 0);
    EXPECT_FLOAT_EQ(lines[1].x, (lines[0].width - lines[1].width) * c.lineFactor);
    EXPECT_EQ(layout.boxSize(), (engine::Vec2{600, 400}));
    EXPECT_FLOAT_EQ(layout.contentOrigin().x, (600 - layout.size().x) * c.boxX);
    EXPECT_FLOAT_EQ(layout.contentOrigin().y, (400 - layout.size().y) * c.boxY);
  }
  // Without a box, a wrapped text aligns within its wrap width.
  TextLayout wrapped("x", {.wrapWidth = 500, .hAlign = HAlign::Right});
  EXPECT_FLOAT_EQ(wrapped.boxSize().x, 500);
  EXPECT_FLOAT_EQ(wrapped.contentOrigin().x, 500 - wrapped.size().x);
}

TEST(TextLayout, MissingGlyphsFallBackToEmojiAndOtherScripts) {
  TextLayout layout("I ❤️ 🐱 and ねこ", {.font = "NotoSans", .size = 40});
  ExpectNoMissingGlyphs(layout);
  auto emoji = engine::Fonts::Shared().Emoji();
  int emojiRuns = 0;
  for (auto& run : layout.lines()[0].runs)
    if (run.font == emoji) {
      ++emojiRuns;
      // Emoji runs come from a font at one fixed size, and the scale brings them to the size asked
      // for.
      EXPECT_FLOAT_EQ(run.scale, 40.0f / engine::Fonts::kEmojiPointSize);
    }
  // The heart and the cat are separated by a space in the text font, so they form two runs.
  EXPECT_EQ(emojiRuns, 2);
  // An unknown font name is logged and the default font used rather than showing nothing.
  enginetest::LogCatcher log;
  EXPECT_FLOAT_EQ(Width("abc", {.font = "NoSuchFont"}), Width("abc"));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"fonts: unknown font \"NoSuchFont\""}));
}

TEST(TextRender, InkWhereTheLinesAre) {
  TextLayout layout("I\nIIIIIII", {.size = 60, .hAlign = HAlign::Center});
  auto surface = layout.Render(engine::Color::Hex(0xff0000));
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_EQ(surface->w, static_cast<int>(std::ceil(layout.size().x)));
  // The top of the second line splits the surface into two bands, so the ink of each line can be
  // measured by itself.
  const int mid = static_cast<int>(layout.lines()[1].top);
  Ink first = InkBox(*surface, 0, mid), second = InkBox(*surface, mid);
  // Without ink the box keeps its starting values, and the centres compared below would mean
  // nothing.
  ASSERT_TRUE(first.any() && second.any());
  EXPECT_NEAR(first.centerX(), surface->w / 2.0f, 3);  // the short line is centred
  EXPECT_LT(second.left, surface->w / 8);
  // Glyph ink of a capital sits between the line's top and its baseline.
  EXPECT_GT(first.top, 0);
  EXPECT_LE(first.bottom, layout.lines()[0].baseline + 1);
  // The middle of the capital's stem is fully covered, so it shows the text colour unblended.
  Uint32 p = Pixel(*surface, static_cast<int>(first.centerX()), (first.top + first.bottom) / 2);
  EXPECT_EQ(p, 0xffff0000u);  // opaque text colour
}

// Lines set closer than their height overlap: a later line's empty pixels leave the ink of the
// line above it as it was.
TEST(TextRender, OverlappingLinesKeepEachOthersInk) {
  const engine::Color red = engine::Color::Hex(0xff0000);
  auto alone = TextLayout("Hg", {.size = 60}).Render(red);
  TextLayout close("Hg\nHg", {.size = 60, .lineSpacing = 0.3f});
  // Makes sure the lines do overlap, or the rest would prove nothing.
  ASSERT_LT(close.lines()[1].top, close.lines()[0].height);
  auto both = close.Render(red);
  ASSERT_TRUE(alone && both);
  int inked = 0, kept = 0;
  // The first line starts at the top left in both surfaces, so the same coordinates can be
  // compared as far as both reach.
  for (int y = 0; y < std::min(alone->h, both->h); ++y)
    for (int x = 0; x < std::min(alone->w, both->w); ++x)
      if ((Pixel(*alone, x, y) >> 24) == 255) {
        ++inked;
        kept += (Pixel(*both, x, y) >> 24) == 255;
      }
  // Guards against passing because hardly any pixel was counted.
  EXPECT_GT(inked, 100);
  EXPECT_EQ(kept, inked);
}

TEST(TextRender, EmojiKeepTheirColours) {
  // The text is pure blue with no red in it, so strongly red opaque pixels can only come from the
  // emoji.
  auto surface = TextLayout("x🐱", {.size = 80}).Render(engine::Color::Hex(0x0000ff));
  ASSERT_TRUE(surface);
  int coloured = 0;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) {
      Uint32 p = Pixel(*surface, x, y);
      if ((p >> 24) == 255 && ((p >> 16) & 255) > 150) ++coloured;  // red: not the blue text
    }
  EXPECT_GT(coloured, 200);
}

TEST(TextRender, FourLanguagesAndAnEmojiToPng) {
  const char* lines[] = {"Tiếng Việt: Con mèo ở đâu?", "English: Where is the cat? 🐱",
                         "日本語：ねこはどこ？", "한국어: 고양이는 어디에?"};
  const char* fonts[] = {"NotoSans", "NotoSans", "NotoSansJP", "NotoSansKR"};
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 1500, 400, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(page, nullptr, 0xfffdf6e3);
  int y = 10;
  for (int i = 0; i < 4; ++i) {
    TextLayout layout(lines[i], {.font = fonts[i], .size = 48});
    ExpectNoMissingGlyphs(layout);
    auto text = layout.Render(engine::Color::Hex(0x202040));
    ASSERT_TRUE(text) << lines[i];
    EXPECT_TRUE(InkBox(*text).any());
    // Blending lets the page show through around the glyphs; a plain copy would paste the
    // transparent background over it.
    SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
    // A blit takes only the position from this rectangle and the size from the source, so width
    // and height can stay 0.
    SDL_Rect at{10, y, 0, 0};
    SDL_BlitSurface(text.get(), nullptr, page, &at);
    // The next line starts 12 pixels below this one's surface, however high its font made it.
    y += text->h + 12;
  }
  // A wrapped, centred paragraph with a size run, emoji sequences and a line break.
  TextLayout paragraph(
      "<size=64>大きい</size>文字と😀絵文字、👨‍👩‍👧 と 🇻🇳 "
      "も。\nCentred, "
      "wrapped "
      "and "
      "<size=24>small</size> too.",
      {.font = "NotoSansJP", .size = 36, .wrapWidth = 560, .hAlign = HAlign::Center});
  ExpectNoMissingGlyphs(paragraph);
  auto text = paragraph.Render(engine::Color::Hex(0x802020));
  ASSERT_TRUE(text);
  SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
  // Set against the right side with a margin of 10 on the 1500 pixel page, which leaves the left
  // for the four lines.
  SDL_Rect at{1490 - text->w, 10, 0, 0};
  SDL_BlitSurface(text.get(), nullptr, page, &at);
  // IMG_SavePNG returns 0 on success. The page stays in /tmp after the test, to be looked at by
  // eye.
  EXPECT_EQ(IMG_SavePNG(page, "/tmp/quirkquest_text_sample.png"), 0) << IMG_GetError();
  SDL_FreeSurface(page);
}

}  // namespace
