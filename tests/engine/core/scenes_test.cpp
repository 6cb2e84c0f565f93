/*
 * Checks how scenes are swapped in a World: when a requested load takes effect, what it removes,
 * and how a load behaves when asked for during a build or spread over frames. Small scenes
 * registered at start-up add Recorder components that write to a journal, and the tests compare
 * that journal and the announced names with the expected order.
 */
#include "engine/core/scenes.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.hpp"
#include "test_support.hpp"

namespace {
using enginetest::Recorder;
using Journal = std::vector<std::string>;

// The scene builders are registered before any test runs, so they reach the journal through this
// pointer. It must be set to the test's own journal before a frame builds a scene.
Journal* gJournal = nullptr;
engine::RegisterScene kA("scenes/A",
                         [](engine::World& w) { w.Create("a").Add<Recorder>(*gJournal, "a"); });
engine::RegisterScene kB("scenes/B",
                         [](engine::World& w) { w.Create("b").Add<Recorder>(*gJournal, "b"); });

TEST(Scenes, LoadReplacesAllButKeptAliveAndAnnounces) {
  Journal j;
  gJournal = &j;
  engine::World world;
  world.scenes().SetBuildList({"scenes/A", "scenes/B"});
  auto& keeper = world.Create("keeper");
  keeper.Add<Recorder>(j, "keeper");
  keeper.KeepAlive();
  std::vector<std::string> loaded;
  world.scenes().OnLoaded([&](const engine::Scene& s) { loaded.push_back(s.name); });
  world.scenes().Load(0);
  // These frames bring scene A in and running; the journal is then cleared so that it holds only
  // the swap.
  world.Frame(1.0 / 60);
  world.Frame(1.0 / 60);
  j.clear();
  world.scenes().Load(1);
  world.Frame(0.001);
  // The old scene goes at the end of the frame, the new one is built, then announced.
  EXPECT_EQ(j, (Journal{"keeper.update", "a.update", "keeper.late", "a.late", "a.disable",
                        "a.destroy", "b.create", "b.enable"}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(world.scenes().current().name, "B");
  EXPECT_NE(world.Find("keeper"), nullptr);
  EXPECT_EQ(world.Find("a"), nullptr);
}

// A scene that hands over to the next one while it is being built, as the begin scene does.
engine::RegisterScene kHandOver("scenes/HandOver", [](engine::World& w) {
  w.Create("handover").Add<Recorder>(*gJournal, "handover");
  w.scenes().Load(1);
});
// 2 is this scene's own place in the build list of the next test.
engine::RegisterScene kSelf("scenes/Self", [](engine::World& w) { w.scenes().Load(2); });

TEST(Scenes, ALoadAskedForDuringABuildFollowsInTheSameFrameSoTheFirstIsNeverDrawn) {
  Journal j;
  gJournal = &j;
  engine::World world;
  // Load takes positions in this list, so HandOver's Load(1) means B here.
  world.scenes().SetBuildList({"scenes/HandOver", "scenes/B", "scenes/Self"});
  std::vector<std::string> loaded;
  world.scenes().OnLoaded([&](const engine::Scene& s) { loaded.push_back(s.name); });
  world.scenes().Load(0);
  world.Frame(1.0 / 60);
  EXPECT_EQ(loaded, (std::vector<std::string>{"HandOver", "B"}));
  EXPECT_EQ(world.scenes().current().name, "B");
  world.Frame(1.0 / 60);
  // HandOver was built but replaced before any update could reach it.
  EXPECT_EQ(std::count(j.begin(), j.end(), "handover.update"), 0);

  world.scenes().Load(2);  // loads itself on every build: a few times a frame, never for ever
  world.Frame(1.0 / 60);
  EXPECT_EQ(world.scenes().current().name, "Self");
  // The frame ended with one more request still waiting, which is what stops the endless chain
  // from hanging it.
  EXPECT_TRUE(world.scenes().loading());
}

TEST(Scenes, AsyncLoadReportsProgressThenBuilds) {
  Journal j;
  gJournal = &j;
  engine::World world;
  world.scenes().SetBuildList({"scenes/A", "scenes/B"});
  world.scenes().LoadAsync(1, 3);
  // Starts below any progress value so that the first reading passes; after that progress may
  // stand still but not go back.
  float last = -1;
  int frames = 0;
  while (world.scenes().loading()) {
    world.Frame(1.0 / 60);
    EXPECT_GE(world.scenes().progress(), last);
    last = world.scenes().progress();
    ++frames;
  }
  // Three frames as asked for in LoadAsync, and one more before loading ends.
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(world.scenes().progress(), 1.0f);
  EXPECT_NE(world.Find("b"), nullptr);
}

TEST(Scenes, NameIsFileNameWithoutFoldersOrExtension) {
  // Everything up to the last slash goes, and so does the extension; the space in the name stays.
  EXPECT_EQ(engine::SceneRegistry::NameOf("scenes/levels/Quest 12.scene"), "Quest 12");
  EXPECT_EQ(engine::SceneRegistry::NameOf("Quest 3"), "Quest 3");
}

}  // namespace
