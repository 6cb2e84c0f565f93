#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton.hpp"
#include "engine/ui/text.hpp"
#include "game/core/play_order.hpp"
#include "game/localization/game_datas.hpp"
#include "game/localization/localize.hpp"
#include "tests/game/ui/shell_fixture.hpp"

namespace {

using game::HintPopup;

class HintDemosTest : public gametest::ShellFixture {
 protected:
  ~HintDemosTest() override { HintPopup::dataAssets = {}; }
  HintPopup* OpenHint(int quest) {
    gc().PlayLevel(game::LevelOfQuest(quest));
    ui().HideAllPopup();
    driver_.Frames(1);
    gc().ShowHint();
    return static_cast<HintPopup*>(game::GamePopup::CurrentPopup());
  }
};

// The shipped demonstrations of the octopus's face, the flower's petals, the letter i, the ice
// blocks, the finish line brought to the snail, the car park, the skullcap, the upturned hat and
// the feathers weighed against iron play in place of the tip and loop; the quests beside them
// keep their written tips.
TEST_F(HintDemosTest, ShippedDemonstrationsLoopInPlaceOfTheTip) {
  Start();
  const struct {
    int quest;
    int neighbour;
  } cases[] = {{46, 45},   {48, 49},   {64, 65},   {79, 80},  {95, 93},
               {104, 105}, {110, 109}, {115, 114}, {130, 131}};
  for (const auto& c : cases) {
    record().HintCount = 2;  // one for the demonstration, one for the neighbour's tip
    std::string error;
    auto data = engine::SkeletonData::Load(
        (game::AssetsDirectory() / "demos" / ("quest_" + std::to_string(c.quest) + ".json"))
            .string(),
        &error);
    ASSERT_TRUE(data) << c.quest << ": " << error;
    EXPECT_GE(data->FindBone("hand"), 0) << c.quest;
    ASSERT_TRUE(HintPopup::SetDemonstration(c.quest, std::move(data)));

    HintPopup* hint = OpenHint(c.quest);
    EXPECT_TRUE(hint->showsDemonstration()) << c.quest;
    EXPECT_FALSE(hint->descriptionText->entity().activeSelf()) << c.quest;
    EXPECT_EQ(hint->descriptionSkeleton->animation(0), HintPopup::descriptionAnimation);
    driver_.Wait(7.0);
    EXPECT_FALSE(hint->descriptionSkeleton->complete(0)) << c.quest;  // it loops
    hint->DefaultClosePopup();

    hint = OpenHint(c.neighbour);
    EXPECT_FALSE(hint->showsDemonstration()) << c.neighbour;
    EXPECT_TRUE(hint->descriptionText->entity().activeSelf()) << c.neighbour;
    EXPECT_EQ(hint->descriptionText->text,
              game::Localize::GetString(game::QuestTipKey(c.neighbour)));
    hint->DefaultClosePopup();
  }
}

}  // namespace
