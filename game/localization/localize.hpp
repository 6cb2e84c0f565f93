#pragma once
// The localizer: the current language and the lookup of texts and fonts in it. It lives on the
// kept-alive entity "Singleton - Localize", created on the first request, and builds its lookup
// maps from GameDatas once, at creation. It follows the save record's language when told to
// (SaveLoadData::ChangeLanguage); it never announces the change itself.
#include <map>
#include <string>

#include "engine/core/component.hpp"
#include "game/localization/game_datas.hpp"
#include "game/localization/language_type.hpp"
#include "game/localization/string_key.hpp"

namespace game {

class Localize : public engine::Component {
 public:
  static constexpr const char* kMissingText = "Text localize not available";

  // The localizer, created on demand; null only when there is no world to create it in.
  static Localize* Instance();
  // The current language's text for `key`, or kMissingText when its table lacks the key.
  static std::string GetString(StringKey key);
  // The font family name of the current language.
  static std::string GetFont();
  // The current language's data; null before the first localizer. Does not create one.
  static const LanguageData* CurrentLanguageData();

  // Makes the save record's CurrentLanguageType the current language.
  void ChangeLanguage();

  void OnCreate() override;

 private:
  static Localize* Create();
  void Become();
  bool ready_ = false;
};

}  // namespace game
