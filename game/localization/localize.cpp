/*
 * Answers text lookups from one table per language, built from the cached game tables when the
 * localizer comes to life. gCurrent points at the active table; GetString and GetFont create the
 * localizer if needed and read through it. To switch language, update the save record first, then
 * call ChangeLanguage, which only picks the table again.
 */
#include "game/localization/localize.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/save/save_load_data.hpp"

namespace game {
namespace {
constexpr const char* kObjectName = "Singleton - Localize";

engine::Ref<Localize> gInstance;
std::map<LanguageType, LanguageData> gAllLanguageData;
// Points into gAllLanguageData, so clearing that map leaves it dangling until Become sets it
// again.
const LanguageData* gCurrent = nullptr;

// The entry of the save record's language; English when the record is not loaded yet or holds
// a language without a table.
const LanguageData* SavedLanguageData() {
  LanguageType wanted = LanguageType::English;
  if (SaveLoadData::Data)
    wanted = SaveLoadData::Data->CurrentLanguageType;
  else
    engine::Log::Warning("Localize: the save record is not loaded; using English");
  auto it = gAllLanguageData.find(wanted);
  if (it != gAllLanguageData.end()) return &it->second;
  engine::Log::Warning("Localize: no table for language " +
                       std::to_string(static_cast<int>(wanted)) + "; using English");
  it = gAllLanguageData.find(LanguageType::English);
  return it != gAllLanguageData.end() ? &it->second : nullptr;
}

}  // namespace

Localize* Localize::Instance() {
  if (Localize* live = gInstance.Get()) return live;
  return Create();
}

Localize* Localize::Create() {
  engine::World* world = engine::World::Current();
  if (!world) {
    engine::Log::Error("Localize: no world to create the localizer in");
    return nullptr;
  }
  auto& localize = world->Create(kObjectName).Add<Localize>();
  // Inside a scene build OnCreate comes later; the localizer must answer at once all the same.
  if (!gInstance) localize.Become();
  engine::Log::Info(std::string("Create singleton : ") + kObjectName);
  return gInstance.Get();
}

void Localize::OnCreate() {
  // A second localizer removes its own entity, leaving the first in charge.
  if (gInstance && gInstance.Get() != this) {
    world().Destroy(entity());
    return;
  }
  // Create may already have run Become; repeating it would rebuild the map under pointers handed
  // out by CurrentLanguageData.
  if (!ready_) Become();
}

void Localize::Become() {
  ready_ = true;
  gInstance = this;
  entity().KeepAlive();
  gAllLanguageData.clear();
  for (const LanguageData& source : GameDatas::Instance().LanguageData) {
    LanguageData language = source;
    language.dictionaryStringLocal.clear();
    // insert_or_assign reports false when the key was already there, as for a key in both
    // sections, since ParseTable yields a row for each.
    for (const StringLocal& row : language.stringLocals)
      if (!language.dictionaryStringLocal.insert_or_assign(row.key, row.content).second)
        engine::Log::Error("Localize: " + row.name + " appears twice in the " +
                           language.languageName + " table; the later text is used");
    gAllLanguageData.insert_or_assign(language.languageType, std::move(language));
  }
  gCurrent = SavedLanguageData();
}

std::string Localize::GetString(StringKey key) {
  // Called for its effect: the first lookup creates the localizer and sets gCurrent.
  Instance();
  if (!gCurrent) return kMissingText;
  auto it = gCurrent->dictionaryStringLocal.find(key);
  return it != gCurrent->dictionaryStringLocal.end() ? it->second : kMissingText;
}

std::string Localize::GetFont() {
  Instance();
  return gCurrent ? gCurrent->languageFont : LanguageData(LanguageType::English).languageFont;
}

// Does not create the localizer, so the result is null before the first one exists.
const LanguageData* Localize::CurrentLanguageData() { return gCurrent; }

void Localize::ChangeLanguage() { gCurrent = SavedLanguageData(); }

}  // namespace game
