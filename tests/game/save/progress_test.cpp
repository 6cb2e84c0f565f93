/*
 * Exercises the calls that change a player's progress and compares the record in memory, the
 * record in the store and the events posted. The fixture loads an English record into an empty
 * store, hooks the hint sound and puts a listening component in the world; each test then passes
 * levels, adds hints or changes the language. The record and the sound hook are static, so the
 * base fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/core/event_bus.hpp"
#include "game/localization/localize.hpp"
#include "game/save/save_codec.hpp"
#include "game/save/save_load_data.hpp"
#include "save_test_support.hpp"

namespace {
using game::EventDispatcher;
using game::EventID;
using game::LanguageType;
using game::SaveLoadData;
using game::StringKey;

// Counts the posts of every event and notes the localized exit title seen at each post.
class Counter : public engine::Component {
 public:
  void OnCreate() override {
    for (EventID id : {EventID::Pass_New_Level, EventID::Hint_Changed, EventID::Language_Changed})
      EventDispatcher::AddListener(
          id, game::ActionCallback::Bind(this, EventName(id), [this, id](const std::any&) {
            ++posts[id];
            Seen(id);
          }));
  }
  void Seen(EventID id) {
    // The text is fetched inside the handler, so a localizer switched only after the post would
    // leave the old language's text here.
    if (id == EventID::Language_Changed)
      titles.push_back(game::Localize::GetString(StringKey::Confirm));
  }
  std::map<EventID, int> posts;
  std::vector<std::string> titles;
};

class Progress : public gametest::SaveTest {
 protected:
  // Members are initialised before this body runs, so the counter is already in the world when the
  // record is loaded.
  Progress() {
    SaveLoadData::LoadData("en");
    SaveLoadData::HintAddSound = [this] { ++sounds; };
  }
  // The record the store holds now.
  SaveLoadData StoredRecord() const {
    // FromJson shows the values as saved, where LoadData would clamp them; a negative hint count
    // stays visible. Something must have been saved first.
    return *SaveLoadData::FromJson(*game::Base64Decode(Stored()));
  }
  Counter& counter = world.Create("counter").Add<Counter>();
  int sounds = 0;
};

TEST_F(Progress, PassLevelRaisesOnlyTheHighestUnlockedLevel) {
  SaveLoadData::Data->CurrentLevelMax = 12;
  SaveLoadData::SaveData();
  // With 12 as the highest level, only passing 12 itself counts: 11 is behind it and 13 is not yet
  // unlocked.
  for (int level : {11, 13, 0, -1}) SaveLoadData::PassLevel(level);  // replays and strays
  EXPECT_EQ(SaveLoadData::Data->CurrentLevelMax, 12);
  EXPECT_EQ(counter.posts[EventID::Pass_New_Level], 0);

  SaveLoadData::PassLevel(12);
  EXPECT_EQ(SaveLoadData::Data->CurrentLevelMax, 13);
  EXPECT_EQ(StoredRecord().CurrentLevelMax, 13);
  EXPECT_EQ(counter.posts[EventID::Pass_New_Level], 1);

  // 141 is the last value a load leaves unclamped.
  SaveLoadData::Data->CurrentLevelMax = 140;
  SaveLoadData::PassLevel(140);
  EXPECT_EQ(StoredRecord().CurrentLevelMax, 141);
}

TEST_F(Progress, AddHintSavesAndPostsAndSoundsOnlyForGains) {
  struct Case {
    int add;
    int expectedCount;
    int expectedSounds;
  };
  constexpr int kCap = SaveLoadData::kHintCap, kMin = std::numeric_limits<int>::min();
  // Each case starts from the count the one before left, so their order matters. Adding 0 also
  // sounds; from kCap - 1, adding 2 stops at kCap.
  const Case cases[] = {{1, 1, 1},       {0, 1, 2},           {3, 4, 3},    {-2, 2, 3},
                        {-3, -1, 3},     {kCap, kCap - 1, 4}, {2, kCap, 5}, {-kCap, 0, 5},
                        {kMin, kMin, 5}, {-1, kMin, 5}};  // the count saturates, it never wraps
  int posts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.add);
    SaveLoadData::AddHint(c.add);
    EXPECT_EQ(SaveLoadData::Data->HintCount, c.expectedCount);
    EXPECT_EQ(StoredRecord().HintCount, c.expectedCount);
    EXPECT_EQ(sounds, c.expectedSounds);
    EXPECT_EQ(counter.posts[EventID::Hint_Changed], ++posts);
  }
}

TEST_F(Progress, ChangeLanguageSwitchesTheLocalizerBeforeListenersHear) {
  EXPECT_EQ(game::Localize::GetFont(), "NotoSans");
  SaveLoadData::ChangeLanguage(static_cast<int>(LanguageType::Korean));
  SaveLoadData::ChangeLanguage(static_cast<int>(LanguageType::Korean));  // same language again
  EXPECT_EQ(StoredRecord().CurrentLanguageType, LanguageType::Korean);
  EXPECT_EQ(game::Localize::GetFont(), "NotoSansKR");
  // Choosing the current language again still posts.
  EXPECT_EQ(counter.posts[EventID::Language_Changed], 2);
  EXPECT_EQ(counter.titles, (std::vector<std::string>{"확인", "확인"}));

  for (int bad : {-1, 4}) SaveLoadData::ChangeLanguage(bad);  // names no language
  EXPECT_EQ(SaveLoadData::Data->CurrentLanguageType, LanguageType::Korean);
  EXPECT_EQ(counter.posts[EventID::Language_Changed], 2);
}

}  // namespace
