#pragma once
// A world on the headless platform with an empty store in a temporary folder, a log catcher and
// no save record loaded; everything is put back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/prefs.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/headless_platform.hpp"
#include "game/localization/game_datas.hpp"
#include "game/save/save_load_data.hpp"
#include "tests/engine/core/test_support.hpp"

namespace gametest {

class SaveTest : public ::testing::Test {
 protected:
  SaveTest() {
    static int counter = 0;
    dir = std::filesystem::temp_directory_path() /
          ("qq-save-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    prefs = std::make_unique<engine::Prefs>(engine::PrefsSettings{.dir = dir});
    engine::Prefs::SetCurrent(prefs.get());
    game::SaveLoadData::Data.reset();
    game::SaveLoadData::HintAddSound = nullptr;
  }
  ~SaveTest() override {
    game::SaveLoadData::Data.reset();
    game::SaveLoadData::HintAddSound = nullptr;
    game::GameDatas::Reset();
    engine::Prefs::SetCurrent(nullptr);
    prefs.reset();
    std::filesystem::remove_all(dir);
  }
  // Reopens the store from its file, as a new start of the game would.
  void Restart() {
    engine::Prefs::SetCurrent(nullptr);
    prefs.reset();  // the folder is locked by its store until it closes
    prefs = std::make_unique<engine::Prefs>(engine::PrefsSettings{.dir = dir});
    engine::Prefs::SetCurrent(prefs.get());
    game::SaveLoadData::Data.reset();
  }
  std::string Stored() const { return prefs->GetString("arpegcjwfq"); }
  std::string StoredTag() const { return prefs->GetString("kanabutamahash"); }

  std::filesystem::path dir;
  std::unique_ptr<engine::Prefs> prefs;
  engine::HeadlessPlatform platform{{.language = "ko"}};
  engine::World world{{.platform = &platform}};
  enginetest::LogCatcher log;
};

}  // namespace gametest
