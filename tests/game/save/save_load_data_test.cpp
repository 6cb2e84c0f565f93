#include "game/save/save_load_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/save/save_codec.hpp"
#include "save_test_support.hpp"

namespace {
using game::LanguageType;
using game::SaveLoadData;

constexpr const char* kTampered =
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa Phat hien nghi van hack. Tao data moi";
constexpr const char* kUnreadable = "aaaaaaaaaaa tao moi data";

// A record with every field away from its fresh value, its exact stored JSON, base64 and tag
// (the last two computed by an independent tool).
SaveLoadData Sample() {
  SaveLoadData r;
  r.OpenGameCount = 2;
  r.IsRated = true;
  r.CurrentLevelMax = 37;
  r.HintCount = -1;
  r.CurrentLanguageType = LanguageType::Japanese;
  r.IsSoundOn = false;
  r.IsVibrateOn = false;
  r.LastTimeCollectDailyReward = "12/23/2026 00:00:00";
  r.DayReward = 4;
  return r;
}
constexpr const char* kSampleJson =
    R"({"OpenGameCount":2,"IsRated":true,"CurrentLevelMax":37,"HintCount":-1,)"
    R"("CurrentLanguageType":2,"IsSoundOn":false,"IsMusicOn":true,"IsVibrateOn":false,)"
    R"("LastTimeCollectDailyReward":"12/23/2026 00:00:00","DayReward":4})";
constexpr const char* kSampleBase64 =
    "eyJPcGVuR2FtZUNvdW50IjoyLCJJc1JhdGVkIjp0cnVlLCJDdXJyZW50TGV2ZWxNYXgiOjM3LCJIaW50Q291bnQiOi0x"
    "LCJDdXJyZW50TGFuZ3VhZ2VUeXBlIjoyLCJJc1NvdW5kT24iOmZhbHNlLCJJc011c2ljT24iOnRydWUsIklzVmlicmF0"
    "ZU9uIjpmYWxzZSwiTGFzdFRpbWVDb2xsZWN0RGFpbHlSZXdhcmQiOiIxMi8yMy8yMDI2IDAwOjAwOjAwIiwiRGF5UmV3"
    "YXJkIjo0fQ==";
constexpr const char* kSampleTag = "6190a23617e25b6ea168b1f4c32c3710";  // over JSON + "37"
constexpr const char* kSampleTagLevel36 = "ea579495eeff15e21ac303bbdd081920";

void ExpectSample(const SaveLoadData& r) { EXPECT_EQ(r.ToJson(), kSampleJson); }

bool Logged(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line) == 1;
}

class SaveRecord : public gametest::SaveTest {
 protected:
  void Store(const std::string& text, std::optional<std::string> tag) {
    prefs->SetString("arpegcjwfq", text);
    if (tag) prefs->SetString("kanabutamahash", *tag);
  }
  // The store holds the encoded form of Data with a matching tag.
  void ExpectStoredEncoded() {
    std::string json = SaveLoadData::Data->ToJson();
    EXPECT_EQ(Stored(), game::Base64Encode(json));
    EXPECT_EQ(StoredTag(), SaveLoadData::Tag(json, SaveLoadData::Data->CurrentLevelMax));
  }
};

TEST_F(SaveRecord, StoredFormIsCompactJsonInBase64WithTagOverJsonAndLevel) {
  SaveLoadData::Data = std::make_unique<SaveLoadData>(Sample());
  SaveLoadData::SaveData();
  EXPECT_EQ(Stored(), kSampleBase64);
  EXPECT_EQ(StoredTag(), kSampleTag);

  Restart();  // the file on disk was flushed
  SaveLoadData::LoadData("en");
  ExpectSample(*SaveLoadData::Data);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveRecord, PlainRecordWithCorrectTagIsAcceptedAndRewrittenEncoded) {
  Store(kSampleJson, kSampleTag);
  SaveLoadData::LoadData("en");
  ExpectSample(*SaveLoadData::Data);
  EXPECT_EQ(Stored(), kSampleBase64);
  EXPECT_EQ(StoredTag(), kSampleTag);
}

TEST_F(SaveRecord, PlainRecordWithMissingMembersKeepsFreshValues) {
  std::string json = R"({"CurrentLevelMax":5,"HintCount":3})";
  Store(json, SaveLoadData::Tag(json, 5));
  SaveLoadData::LoadData("en");
  EXPECT_EQ(SaveLoadData::Data->CurrentLevelMax, 5);
  EXPECT_EQ(SaveLoadData::Data->HintCount, 3);
  EXPECT_TRUE(SaveLoadData::Data->IsMusicOn);
  ExpectStoredEncoded();
}

struct RejectedCase {
  const char* name;
  std::string text;
  std::optional<std::string> tag;
  const char* log;
};

TEST_F(SaveRecord, RejectedRecordsAreReplacedByAFreshOneAndRewritten) {
  const RejectedCase cases[] = {
      {"tag over another level, encoded", kSampleBase64, kSampleTagLevel36, kTampered},
      {"tag over another level, plain", kSampleJson, kSampleTagLevel36, kTampered},
      {"missing tag", kSampleBase64, std::nullopt, kTampered},
      {"empty tag", kSampleBase64, std::string(), kTampered},
      {"field changed after tagging",
       game::Base64Encode(
           std::string(kSampleJson).replace(std::string(kSampleJson).find("-1"), 2, "99")),
       kSampleTag, kTampered},
      {"neither JSON nor base64", "not a save record!", kSampleTag, kUnreadable},
      {"base64 of something else", game::Base64Encode("hello"), kSampleTag, kUnreadable},
      {"base64 cut short", std::string(kSampleBase64).substr(0, 40), kSampleTag, kUnreadable},
      {"member of the wrong type", R"({"CurrentLevelMax":"140"})", kSampleTag, kUnreadable},
      {"level beyond int", R"({"CurrentLevelMax":99999999999})", kSampleTag, kUnreadable},
      {"JSON that is not an object", "[1,2,3]", kSampleTag, kUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs->DeleteAll();
    log.lines.clear();
    SaveLoadData::Data.reset();
    Store(c.text, c.tag);
    SaveLoadData::LoadData("vi");
    EXPECT_EQ(SaveLoadData::Data->ToJson(), SaveLoadData::Fresh("vi").ToJson());
    EXPECT_TRUE(Logged(log.lines, c.log));
    ExpectStoredEncoded();
  }
}

TEST_F(SaveRecord, TextThatIsNotUtf8IsStillSaved) {
  SaveLoadData::Data = std::make_unique<SaveLoadData>();
  SaveLoadData::Data->LastTimeCollectDailyReward = "1/2/2026\xff";
  SaveLoadData::SaveData();
  Restart();
  SaveLoadData::LoadData("en");
  EXPECT_EQ(SaveLoadData::Data->LastTimeCollectDailyReward, "1/2/2026\xEF\xBF\xBD");  // U+FFFD
}

TEST_F(SaveRecord, DeletingOnlyTheTagReplacesTheRecordOnTheNextStart) {
  SaveLoadData::Data = std::make_unique<SaveLoadData>(Sample());
  SaveLoadData::SaveData();
  prefs->DeleteKey("kanabutamahash");
  prefs->Save();
  Restart();
  SaveLoadData::LoadData("en");
  EXPECT_EQ(SaveLoadData::Data->CurrentLevelMax, 1);
  EXPECT_TRUE(Logged(log.lines, kTampered));
}

TEST_F(SaveRecord, FreshRecordFollowsTheSystemLanguageAndIsSavedAtOnce) {
  const std::pair<const char*, LanguageType> cases[] = {
      {"ko", LanguageType::Korean},     {"ja", LanguageType::Japanese},
      {"vi", LanguageType::Vietnamese}, {"en", LanguageType::English},
      {"fr", LanguageType::English},    {"ja-JP", LanguageType::Japanese},
      {"KO_kr", LanguageType::Korean},  {"", LanguageType::English},
  };
  for (auto [code, language] : cases) {
    SCOPED_TRACE(code);
    prefs->DeleteAll();
    SaveLoadData::Data.reset();
    SaveLoadData::LoadData(code);
    SaveLoadData expected;
    expected.CurrentLanguageType = language;
    EXPECT_EQ(SaveLoadData::Data->ToJson(), expected.ToJson());
    ExpectStoredEncoded();
  }
  // Without an argument the platform's system language decides ("ko" here).
  prefs->DeleteAll();
  SaveLoadData::Data.reset();
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data->CurrentLanguageType, LanguageType::Korean);
  EXPECT_TRUE(log.lines.empty());
}

TEST(SaveCodec, Base64IsStrictAndMd5IsLowercaseHex) {
  EXPECT_EQ(game::Base64Encode(""), "");
  EXPECT_EQ(game::Base64Encode("ab"), "YWI=");
  EXPECT_EQ(game::Base64Decode("YWI="), "ab");
  EXPECT_EQ(game::Base64Decode("YWJj"), "abc");
  EXPECT_EQ(game::Base64Decode(""), "");
  for (const char* bad : {"YWI", "YW=I", "YWI=\n", " YWJj", "Y===", "YW*j"})
    EXPECT_EQ(game::Base64Decode(bad), std::nullopt) << bad;
  EXPECT_EQ(game::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(game::Md5Hex("a"), "0cc175b9c0f1b6a831c399e269772661");
}

}  // namespace
