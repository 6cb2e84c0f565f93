// Quest 137: three wolves and three buffalo wait on the left bank beside a boat with two seats.
// Tapping an animal puts it in the boat or takes it out; tapping a loaded boat rows it across.
// In mid-river each bank is counted without the boat's passengers: where wolves outnumber the
// buffalo there, they eat them and the scene starts over 3 s later. All six on the right bank win.
#include <array>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "game/components/click_component.hpp"
#include "game/components/river_crossing.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Q137Controller : public RiverCrossing {
 public:
  static constexpr double kResetSeconds = 3;    // from the loss to the reloaded scene
  static constexpr float kVictoryDelay = 2.0f;  // seconds from the right marker

  engine::Ref<engine::Entity> Wolf1, Wolf2, Wolf3, Buffalo1, Buffalo2, Buffalo3;
  engine::Ref<engine::Entity> TransWolfLeft1, TransWolfLeft2, TransWolfLeft3;
  engine::Ref<engine::Entity> TransBuffaloLeft1, TransBuffaloLeft2, TransBuffaloLeft3;
  engine::Ref<engine::Entity> TransWolfRight1, TransWolfRight2, TransWolfRight3;
  engine::Ref<engine::Entity> TransBuffaloRight1, TransBuffaloRight2, TransBuffaloRight3;
  // Hidden pictures of a wolf eating a buffalo, used up from the front, one per buffalo eaten.
  std::vector<engine::Ref<engine::Entity>> SpriteWolfEatBuffalo;

  void OnCreate() override {
    RiverCrossing::OnCreate();
    Callable("ResetGame", [this] { ResetGame(); });
  }

  // Bound to taps on the six animals.
  void ClickWolf1() { Click(0); }
  void ClickWolf2() { Click(1); }
  void ClickWolf3() { Click(2); }
  void ClickBuffalo1() { Click(3); }
  void ClickBuffalo2() { Click(4); }
  void ClickBuffalo3() { Click(5); }

  // Bound to a tap on the boat; an empty boat stays where it is.
  void ClickBoat() {
    if (countBoat_ == 0) return;
    boatAtLeft_ = !boatAtLeft_;
    Row(boatAtLeft_);
  }

  // Mid-river, the left bank first: true when the crossing is lost, after the meal is shown.
  bool CheckLose() {
    bool side = true;
    if (!Outnumbered(countWolfLeft_, countBuffaloLeft_)) {
      if (!Outnumbered(countWolfRight_, countBuffaloRight_)) return false;
      side = false;
    }
    for (int i = kWolves; i < kAnimals; ++i)
      if (atLeft_[i] == side) EatBuffalo(i, side);
    WrongAt({0, 0, 0});
    return true;
  }

  // After every landing.
  void CheckWin() {
    if (countWolfRight_ == kWolves && countBuffaloRight_ == kAnimals - kWolves)
      WinAt({0, 0, 0}, kVictoryDelay);
  }

  // The scene again from its start.
  void ResetGame() { world().scenes().Load(world().scenes().current().index); }

 protected:
  std::vector<engine::Entity*> Passengers() const override {
    std::vector<engine::Entity*> all;
    for (int i = 0; i < kAnimals; ++i) all.push_back(AnimalAt(i).Get());
    return all;
  }
  bool ReachedMidRiver() override {
    if (!CheckLose()) return false;
    CallAfter("ResetGame", kResetSeconds);
    return true;
  }

 private:
  static constexpr int kWolves = 3, kAnimals = 6;  // wolves 0..2, then buffalo 3..5
  static bool Outnumbered(int wolves, int buffalo) { return wolves > buffalo && buffalo > 0; }

  const engine::Ref<engine::Entity>& AnimalAt(int i) const {
    const std::array<const engine::Ref<engine::Entity>*, kAnimals> all{
        &Wolf1, &Wolf2, &Wolf3, &Buffalo1, &Buffalo2, &Buffalo3};
    return *all[i];
  }
  engine::Vec3 SpotOf(int i, bool left) const {
    const std::array<const engine::Ref<engine::Entity>*, kAnimals> lefts{
        &TransWolfLeft1,    &TransWolfLeft2,    &TransWolfLeft3,
        &TransBuffaloLeft1, &TransBuffaloLeft2, &TransBuffaloLeft3};
    const std::array<const engine::Ref<engine::Entity>*, kAnimals> rights{
        &TransWolfRight1,    &TransWolfRight2,    &TransWolfRight3,
        &TransBuffaloRight1, &TransBuffaloRight2, &TransBuffaloRight3};
    const engine::Entity* spot = (left ? lefts : rights)[i]->Get();
    const engine::Entity* animal = AnimalAt(i).Get();
    return spot ? spot->transform().position() : animal->transform().position();
  }
  int& CountOn(int i, bool left) {
    if (i < kWolves) return left ? countWolfLeft_ : countWolfRight_;
    return left ? countBuffaloLeft_ : countBuffaloRight_;
  }

  void Click(int i) {
    engine::Entity* animal = AnimalAt(i).Get();
    if (!animal) return;
    if (animal->transform().parent()) {
      GetOff(*animal, SpotOf(i, boatAtLeft_), !boatAtLeft_);
      atLeft_[i] = boatAtLeft_;
      ++CountOn(i, boatAtLeft_);
      --countBoat_;
      CheckWin();
      return;
    }
    if (countBoat_ > 1 || atLeft_[i] != boatAtLeft_) return;
    Board(*animal, atLeft_[i]);
    --CountOn(i, atLeft_[i]);
    atLeft_[i] = !atLeft_[i];
    ++countBoat_;
  }

  // Buffalo `i` on bank `left` is eaten: a picture takes its place, and one wolf of that bank,
  // not in the boat, becomes part of it.
  void EatBuffalo(int i, bool left) {
    engine::Entity* buffalo = AnimalAt(i).Get();
    if (!buffalo || !buffalo->activeSelf()) return;
    buffalo->SetActive(false);
    while (!SpriteWolfEatBuffalo.empty() && !SpriteWolfEatBuffalo.front())
      SpriteWolfEatBuffalo.erase(SpriteWolfEatBuffalo.begin());
    if (!SpriteWolfEatBuffalo.empty()) {
      engine::Entity* picture = SpriteWolfEatBuffalo.front().Get();
      picture->transform().SetPosition(buffalo->transform().position());
      picture->SetActive(true);
      SpriteWolfEatBuffalo.erase(SpriteWolfEatBuffalo.begin());
    }
    for (int w = 0; w < kWolves; ++w) {
      engine::Entity* wolf = AnimalAt(w).Get();
      if (wolf && atLeft_[w] == left && wolf->activeSelf() && !wolf->transform().parent()) {
        wolf->SetActive(false);
        return;
      }
    }
  }

  int countBoat_ = 0;
  bool boatAtLeft_ = true;
  std::array<bool, kAnimals> atLeft_{true, true, true, true, true, true};
  int countWolfLeft_ = kWolves, countBuffaloLeft_ = kAnimals - kWolves;
  int countWolfRight_ = 0, countBuffaloRight_ = 0;
};

namespace {

constexpr float kBankX = 2.45f;  // |x| of the animals' spots
constexpr float kSpotY[] = {2.15f, 0.95f, -0.25f, -1.45f, -2.65f, -3.85f};  // wolves, then buffalo
constexpr float kAnimalHeight = 1.05f;                                      // world units

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  auto& quest = world.Create("Q137Controller").Add<Q137Controller>();
  auto& boat = AddRiverScene(world, quest);
  boat.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickBoat(); });

  struct Kind {
    const char* name;
    const char* emoji;
    std::array<engine::Ref<engine::Entity>*, 3> animals, lefts, rights;
    std::array<void (Q137Controller::*)(), 3> clicks;
  };
  const Kind kinds[] = {
      {"Wolf",
       "🐺",
       {&quest.Wolf1, &quest.Wolf2, &quest.Wolf3},
       {&quest.TransWolfLeft1, &quest.TransWolfLeft2, &quest.TransWolfLeft3},
       {&quest.TransWolfRight1, &quest.TransWolfRight2, &quest.TransWolfRight3},
       {&Q137Controller::ClickWolf1, &Q137Controller::ClickWolf2, &Q137Controller::ClickWolf3}},
      {"Buffalo",
       "🐃",
       {&quest.Buffalo1, &quest.Buffalo2, &quest.Buffalo3},
       {&quest.TransBuffaloLeft1, &quest.TransBuffaloLeft2, &quest.TransBuffaloLeft3},
       {&quest.TransBuffaloRight1, &quest.TransBuffaloRight2, &quest.TransBuffaloRight3},
       {&Q137Controller::ClickBuffalo1, &Q137Controller::ClickBuffalo2,
        &Q137Controller::ClickBuffalo3}},
  };
  int row = 0;
  for (const Kind& kind : kinds)
    for (int k = 0; k < 3; ++k, ++row) {
      const std::string n = std::to_string(k + 1);
      const std::string name = kind.name;
      *kind.lefts[k] = &AddSpot(world, "Trans" + name + "Left" + n, {-kBankX, kSpotY[row]});
      *kind.rights[k] = &AddSpot(world, "Trans" + name + "Right" + n, {kBankX, kSpotY[row]});
      auto& animal =
          AddPassenger(world, name + n, kind.emoji, {-kBankX, kSpotY[row]}, kAnimalHeight);
      *kind.animals[k] = &animal;
      animal.Add<ClickComponent>().ClickEvent().AddListener(
          quest, [&quest, click = kind.clicks[k]] { (quest.*click)(); });
    }
  for (int i = 0; i < 3; ++i)
    quest.SpriteWolfEatBuffalo.push_back(&AddMeal(
        world, "SpriteWolfEatBuffalo[" + std::to_string(i) + "]", "🐺", "🦴", kAnimalHeight));
}

const engine::RegisterScene kScene("scenes/Quest 137", Build);

}  // namespace
}  // namespace game
