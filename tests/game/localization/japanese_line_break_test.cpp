#include "game/localization/japanese_line_break.hpp"

#include <gtest/gtest.h>

namespace {
using game::JapaneseLineBreak;
using Units = std::vector<std::string>;

struct Case {
  const char* text;
  Units units;
};

void ExpectSplits(const std::vector<Case>& cases) {
  for (const auto& c : cases) EXPECT_EQ(JapaneseLineBreak::Split(c.text), c.units) << c.text;
}

TEST(JapaneseLineBreak, ParticlesOkuriganaAndBracketsStayWithTheirWord) {
  ExpectSplits({
      {"りんごを食べてください。", {"りんごを", "食べてください。"}},
      {"「赤いボタン」を押す", {"「赤い", "ボタン」を", "押す"}},
      {"ABCの文字", {"ABCの", "文字"}},
      // Precomposed が is not a particle of the table; it joins as hiragana after a new unit.
      {"猫が好き", {"猫が", "好き"}},
      {"", {}},
  });
}

TEST(JapaneseLineBreak, MoreTextsOfTheGame) {
  ExpectSplits({
      // Punctuation and particles join the first unit too.
      {"ネコと犬", {"ネコと", "犬"}},
      {"本当？", {"本当？"}},
      {"右、左。", {"右、", "左。"}},
      {"（ヒント）下を見て！", {"（ヒント）", "下を", "見て！"}},
      {"『星』と【月】", {"『星』と", "【月】"}},
      {"example.comを見る", {"example.comを", "見る"}},
      {"ＡＢＣと１２３", {"ＡＢＣと", "１２３"}},
      {"３つ選べ", {"３つ", "選べ"}},
      {"Level 5をクリア", {"Level", " ", "5を", "クリア"}},  // the space stays a unit
      {"  ", {"  "}},
  });
}

TEST(JapaneseLineBreak, StrayBracketsAreNeverLost) {
  ExpectSplits({
      {"」から", {"」から"}},              // a closing bracket with no unit before it
      {"答え「", {"答え", "「"}},          // an opening bracket with no word after it
      {"「『二重』」", {"「『二重』」"}},  // two opening brackets in a row
      {"空「」と", {"空「」と"}},          // an empty pair
  });
}

// The units are shown as they stand: the renderer breaks Japanese between phrases, and a space
// between units would show inside words that the particle rules cut ("なか ま", "お 母さ ん").
TEST(JapaneseLineBreak, JoinedUnitsAreTheTextWithNothingAdded) {
  for (const char* tip :
       {"ヒョウ、トラ、ライオンはネコの仲間。オオカミは犬の仲間だよ。",
        "ネコのなかまではない動物はどれ？", "お母さんカンガルーを逆さまに回して。",
        "「赤いボタン」を押す", "1 + 2 + 3 + 4 + 5 + 6 = 21だよ。", "（"})
    EXPECT_EQ(JapaneseLineBreak::Join(JapaneseLineBreak::Split(tip)), tip);
  EXPECT_EQ(JapaneseLineBreak::Join({}), "");
}

}  // namespace
