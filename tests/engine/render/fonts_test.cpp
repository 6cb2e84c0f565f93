/*
 * Checks that font lookup by language, by name and by pixel size gives real faces, against the
 * fonts installed on the machine, so it fails where a package is absent. Lookups of real faces go
 * through the shared cache. The tests that depend on evictions or on a first log line build their
 * own Fonts, so that lookups made by other tests cannot change the outcome.
 */
#include "engine/render/fonts.hpp"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "../core/test_support.hpp"

namespace {
using engine::Fonts;

struct LanguageSample {
  const char* language;
  const char* font;
  std::u32string characters;
};

TEST(Fonts, LanguageFontsHaveTheirCharacters) {
  const LanguageSample samples[] = {
      {"vi", "NotoSans", U"ệưđẫỡ"},
      {"en", "NotoSans", U"Qqé"},
      {"ja", "NotoSansJP", U"あア漢ー。"},
      {"ko", "NotoSansKR", U"한글입니다"},
  };
  for (const auto& s : samples)
    for (bool bold : {false, true}) {
      std::string name = Fonts::ForLanguage(s.language, bold);
      EXPECT_EQ(name, bold ? std::string(s.font) + "-Bold" : s.font);
      engine::FontHandle font = Fonts::Shared().Get(name, 32);
      ASSERT_TRUE(font) << name;
      // A font opens well enough without a given glyph, so each character is looked up by its code
      // point.
      for (char32_t c : s.characters)
        EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), c))
            << name << " U+" << std::hex << static_cast<uint32_t>(c);
    }
}

TEST(Fonts, CollectionFacesAreChosenByFamily) {
  const std::pair<const char*, const char*> faces[] = {
      {"NotoSansJP", "Noto Sans CJK JP"},
      {"NotoSansKR", "Noto Sans CJK KR"},
      {"NotoSansJP-Bold", "Noto Sans CJK JP"},
      {"NotoSansKR-Bold", "Noto Sans CJK KR"},
  };
  for (auto [name, family] : faces) {
    auto font = Fonts::Shared().Get(name, 20);
    ASSERT_TRUE(font) << name;
    EXPECT_STREQ(TTF_FontFaceFamilyName(font.get()), family);
  }
  // The family name alone may not tell bold from regular, so the style name is checked too.
  EXPECT_STREQ(TTF_FontFaceStyleName(Fonts::Shared().Get("NotoSans-Bold", 20).get()), "Bold");
}

TEST(Fonts, EmojiFontOpensOnlyAtItsBitmapSize) {
  auto emoji = Fonts::Shared().Get(Fonts::kEmoji, 30);
  ASSERT_TRUE(emoji);
  EXPECT_EQ(emoji, Fonts::Shared().Emoji());
  EXPECT_TRUE(TTF_GlyphIsProvided32(emoji.get(), U'🐱'));
  EXPECT_GT(TTF_FontHeight(emoji.get()), 100);  // the 109-point strike, not 30
}

// With room for two, sizes 10 and 11 fill the cache, 12 pushes out 10, and 13 pushes out 11. The
// handle in a keeps its font open all the while, so the later lookup of size 10 has to open a
// second font, which cannot share the first one's address.
TEST(Fonts, CacheReusesSizesAndHandlesOutliveEviction) {
  Fonts fonts({.cacheCapacity = 2});
  auto a = fonts.Get("NotoSans", 10);
  EXPECT_EQ(a, fonts.Get("NotoSans", 10));
  EXPECT_NE(a, fonts.Get("NotoSans", 11));
  fonts.Get("NotoSans", 12);  // evicts the least recently used
  fonts.Get("NotoSans", 13);
  EXPECT_GT(TTF_FontHeight(a.get()), 0);  // still open while held
  EXPECT_NE(a, fonts.Get("NotoSans", 10));
  // A size over the limit gives a font as high as the limit does, not null.
  EXPECT_EQ(TTF_FontHeight(fonts.Get("NotoSans", 5000).get()),
            TTF_FontHeight(fonts.Get("NotoSans", Fonts::kMaxPixelSize).get()));
}

TEST(Fonts, UnknownNameIsNullAndLoggedOnce) {
  enginetest::LogCatcher log;
  Fonts fonts;
  EXPECT_FALSE(fonts.Get("Comic", 12));
  // Another size of the same unknown name adds no second line: the log is kept quiet by name, not
  // by name and size.
  EXPECT_FALSE(fonts.Get("Comic", 14));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Comic"), std::string::npos);
}

TEST(Fonts, CheckInstalledNamesEachMissingFileAndItsPackage) {
  EXPECT_EQ(Fonts::CheckInstalled(), "");
  std::vector<engine::FontFile> files = Fonts::Files();
  files.push_back({"Gone", "/nonexistent/NotoSansCJK-Regular.ttc", "", "fonts-noto-cjk"});
  // Shares its path with the entry before, so three bad entries give two lines of message.
  files.push_back({"GoneBold", "/nonexistent/NotoSansCJK-Regular.ttc", "", "fonts-noto-cjk"});
  files.push_back({"Dir", "/tmp", "", "fonts-noto-core"});  // not a file
  std::string message = Fonts::CheckInstalled(files);
  EXPECT_EQ(message,
            "missing font file /nonexistent/NotoSansCJK-Regular.ttc: install the Debian package "
            "fonts-noto-cjk (apt-get install fonts-noto-cjk)\n"
            "missing font file /tmp: install the Debian package fonts-noto-core (apt-get install "
            "fonts-noto-core)");
}

}  // namespace
