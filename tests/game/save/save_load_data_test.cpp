/*
 * Checks how a save record travels between memory and the store. Saving writes the record as JSON
 * in base64, beside a tag computed over that JSON and the level; loading keeps the record, brings
 * stray values into range, or puts a fresh record in its place. The tests plant text and tag
 * directly in the store, load, and then compare the record, the log lines and the stored form. The
 * loaded record is static, so a test that loads again resets it first, itself or through a
 * restart.
 */
#include "game/save/save_load_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/save/save_codec.hpp"
#include "save_test_support.hpp"

namespace {
using game::LanguageType;
using game::SaveLoadData;

// Expected when the text can be read as a record but its tag is missing or does not match. The
// whole line is compared, so it must stay identical to what the game logs.
constexpr const char* kTampered =
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa Phat hien nghi van hack. Tao data moi";
// Expected when no record can be read from the text at all, whatever its tag.
constexpr const char* kUnreadable = "aaaaaaaaaaa tao moi data";

// A record with every field away from its fresh value, its exact stored JSON, base64 and tag
// (the last two computed by an independent tool).
SaveLoadData Sample() {
  SaveLoadData r;
  r.OpenGameCount = 2;
  r.IsRated = true;
  r.CurrentLevelMax = 37;
  r.HintCount = 7;
  r.CurrentLanguageType = LanguageType::Japanese;
  r.IsSoundOn = false;
  r.IsVibrateOn = false;
  r.LastTimeCollectDailyReward = "12/23/2026 00:00:00";
  r.DayReward = 4;
  return r;
}
// Compared as text, so the order of the members and the absence of spaces matter too.
constexpr const char* kSampleJson =
    R"({"OpenGameCount":2,"IsRated":true,"CurrentLevelMax":37,"HintCount":7,)"
    R"("CurrentLanguageType":2,"IsSoundOn":false,"IsMusicOn":true,"IsVibrateOn":false,)"
    R"("LastTimeCollectDailyReward":"12/23/2026 00:00:00","DayReward":4})";
constexpr const char* kSampleBase64 =
    "eyJPcGVuR2FtZUNvdW50IjoyLCJJc1JhdGVkIjp0cnVlLCJDdXJyZW50TGV2ZWxNYXgiOjM3LCJIaW50Q291bnQiOjcs"
    "IkN1cnJlbnRMYW5ndWFnZVR5cGUiOjIsIklzU291bmRPbiI6ZmFsc2UsIklzTXVzaWNPbiI6dHJ1ZSwiSXNWaWJyYXRl"
    "T24iOmZhbHNlLCJMYXN0VGltZUNvbGxlY3REYWlseVJld2FyZCI6IjEyLzIzLzIwMjYgMDA6MDA6MDAiLCJEYXlSZXdh"
    "cmQiOjR9";
constexpr const char* kSampleTag = "1f312a0315652c22fe0fb1420505baa3";  // over JSON + "37"
// A tag of the right form that does not belong to the sample, whose level is 37.
constexpr const char* kSampleTagLevel36 = "cd4e500e0b29aa5962c90c4043d59ede";

void ExpectSample(const SaveLoadData& r) { EXPECT_EQ(r.ToJson(), kSampleJson); }

bool Logged(const std::vector<std::string>& lines, const std::string& line) {
  // Exactly one such line: a message logged twice fails as well.
  return std::count(lines.begin(), lines.end(), line) == 1;
}

class SaveRecord : public gametest::SaveTest {
 protected:
  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::filesystem::path> KeptAside(const std::string& prefix) const {
    std::vector<std::filesystem::path> out;
    for (auto& f : std::filesystem::directory_iterator(dir))
      if (f.path().filename().string().rfind(prefix, 0) == 0) out.push_back(f.path());
    return out;
  }
  // Without a tag the tag key is not touched, so an older tag would remain; an empty string is
  // written as an empty tag.
  void Store(const std::string& text, std::optional<std::string> tag) {
    prefs->SetString("arpegcjwfq", text);
    if (tag) prefs->SetString("kanabutamahash", *tag);
  }
  // The store holds the encoded form of Data with a matching tag.
  void ExpectStoredEncoded() {
    // Expects the store to match Data as it is now, so after a load it shows that the accepted,
    // clamped or fresh record was written back.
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
  // The same tag serves the plain and the encoded form, because it is computed over the JSON and
  // not over its base64.
  Store(kSampleJson, kSampleTag);
  SaveLoadData::LoadData("en");
  ExpectSample(*SaveLoadData::Data);
  EXPECT_EQ(Stored(), kSampleBase64);
  EXPECT_EQ(StoredTag(), kSampleTag);
}

TEST_F(SaveRecord, PlainRecordWithMissingMembersKeepsFreshValues) {
  std::string json = R"({"CurrentLevelMax":5,"HintCount":3})";
  // The tag covers the short text exactly as stored. After the load the store holds the full
  // record, with a new tag over the longer JSON.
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
  // In the changed field case ":7," first matches the hint count, since the level reads ":37,"; 7
  // becomes 99 while the tag still covers 7. The cut text keeps 40 characters, which is valid
  // base64 for 30 bytes, but the JSON in them is unfinished.
  const RejectedCase cases[] = {
      {"tag over another level, encoded", kSampleBase64, kSampleTagLevel36, kTampered},
      {"tag over another level, plain", kSampleJson, kSampleTagLevel36, kTampered},
      {"missing tag", kSampleBase64, std::nullopt, kTampered},
      {"empty tag", kSampleBase64, std::string(), kTampered},
      {"field changed after tagging",
       game::Base64Encode(
           std::string(kSampleJson).replace(std::string(kSampleJson).find(":7,"), 3, ":99,")),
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
    // Clears the previous case's tag too, which the missing tag case would otherwise inherit.
    prefs->DeleteAll();
    log.lines.clear();
    SaveLoadData::Data.reset();
    Store(c.text, c.tag);
    prefs->Save();
    Restart();  // the rejected text is now what the file held at start
    // Read before LoadData, which rewrites the store; afterwards these bytes exist only in the
    // copy kept aside.
    std::string before = ReadFile(dir / "prefs.json");
    SaveLoadData::LoadData("vi");
    EXPECT_EQ(SaveLoadData::Data->ToJson(), SaveLoadData::Fresh("vi").ToJson());
    EXPECT_TRUE(Logged(log.lines, c.log));
    ExpectStoredEncoded();
    // One damaged byte no longer loses the only copy: the file as it was is kept beside.
    auto kept = KeptAside("prefs.json.rejected-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), before);
    // Removed so that the next case again finds exactly one copy.
    std::filesystem::remove(kept[0]);
  }
}

// A record with a good tag and values no game could have written: each is brought into range
// with a log line, the rest of the record is kept.
TEST_F(SaveRecord, OutOfRangeValuesOfAGoodRecordAreClampedAndLogged) {
  struct Case {
    const char* member;
    const char* stored;
    std::string expected;  // the member in the record as loaded
    bool logged;
  };
  const Case cases[] = {
      {"CurrentLevelMax", "-5", "1", true},
      {"CurrentLevelMax", "0", "1", true},
      {"CurrentLevelMax", "141", "141", false},
      {"CurrentLevelMax", "142", "141", true},
      {"HintCount", "-3", "0", true},
      {"HintCount", "2147483647", std::to_string(SaveLoadData::kHintCap), true},
      {"DayReward", "7", "4", true},
      {"DayReward", "-1", "0", true},
      {"CurrentLanguageType", "9", "0", true},  // the system language ("vi")
      {"CurrentLanguageType", "3", "3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.stored);
    SaveLoadData::Data.reset();
    log.lines.clear();
    // Gives, for example, {"IsRated":true,"HintCount":-3}. IsRated is false in a fresh record, so
    // finding it true below proves that the record was corrected and not replaced.
    std::string json = std::string(R"({"IsRated":true,")") + c.member + "\":" + c.stored + "}";
    auto raw = SaveLoadData::FromJson(json);
    ASSERT_TRUE(raw);
    // The tag is made with the level as stored, before any clamping: for -5 it covers the JSON and
    // -5. With the clamped level 1 it would not match, and the record would be rejected. The
    // rewritten record is then tagged with level 1.
    Store(json, SaveLoadData::Tag(json, raw->CurrentLevelMax));
    SaveLoadData::LoadData("vi");
    auto loaded = nlohmann::json::parse(SaveLoadData::Data->ToJson());
    EXPECT_EQ(loaded[c.member].dump(), c.expected);
    EXPECT_TRUE(SaveLoadData::Data->IsRated);
    EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u);
    ExpectStoredEncoded();
  }
  // A record without a language takes the system's, silently.
  SaveLoadData::Data.reset();
  log.lines.clear();
  // An absent language is not an error, unlike the 9 above, which gets the system language too but
  // with a log line.
  Store(R"({"CurrentLevelMax":3})", SaveLoadData::Tag(R"({"CurrentLevelMax":3})", 3));
  SaveLoadData::LoadData("ja");
  EXPECT_EQ(SaveLoadData::Data->CurrentLanguageType, LanguageType::Japanese);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveRecord, TextThatIsNotUtf8IsStillSaved) {
  SaveLoadData::Data = std::make_unique<SaveLoadData>();
  SaveLoadData::Data->LastTimeCollectDailyReward = "1/2/2026\xff";
  // The byte ff occurs nowhere in valid UTF-8. Saving puts the replacement character in its place,
  // and the tag has to cover the replaced text, or the load below would bring a fresh record.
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
  // The sample's level 37 is gone: a record that was once valid does not outlive its tag.
  EXPECT_EQ(SaveLoadData::Data->CurrentLevelMax, 1);
  EXPECT_TRUE(Logged(log.lines, kTampered));
}

TEST_F(SaveRecord, FreshRecordFollowsTheSystemLanguageAndIsSavedAtOnce) {
  // Case and a region after "-" or "_" do not matter, so "KO_kr" is Korean; an unknown or empty
  // code gives English.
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
  // The log is not cleared in this test, so this covers every load above: an empty store is a
  // first start, not a rejected record.
  EXPECT_TRUE(log.lines.empty());
}

TEST(SaveCodec, Base64IsStrictAndMd5IsLowercaseHex) {
  EXPECT_EQ(game::Base64Encode(""), "");
  EXPECT_EQ(game::Base64Encode("ab"), "YWI=");
  EXPECT_EQ(game::Base64Decode("YWI="), "ab");
  EXPECT_EQ(game::Base64Decode("YWJj"), "abc");
  EXPECT_EQ(game::Base64Decode(""), "");
  // In turn: missing padding, padding before the end, a trailing newline, a leading space, too
  // much padding, and a character outside the alphabet. Each gives nullopt, while empty text above
  // decodes to an empty string.
  for (const char* bad : {"YWI", "YW=I", "YWI=\n", " YWJj", "Y===", "YW*j"})
    EXPECT_EQ(game::Base64Decode(bad), std::nullopt) << bad;
  EXPECT_EQ(game::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(game::Md5Hex("a"), "0cc175b9c0f1b6a831c399e269772661");
}

}  // namespace
