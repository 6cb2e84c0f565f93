// Quest 51: a tiger, a buffalo and a bundle of grass wait on the left bank beside a boat with two
// seats that rows itself across, loaded or empty. Tapping one puts it in the boat or takes it
// out; tapping the boat crosses. In mid-river the banks are checked: the buffalo eats grass left
// with it without the tiger, the tiger eats a buffalo left with it without the grass, and two
// enemies in the boat together fight at once. A loss shows the meal and starts over 3 s later;
// all three set down on the right bank win.
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "game/components/click_component.hpp"
#include "game/components/river_crossing.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Q51Controller : public RiverCrossing {
 public:
  static constexpr double kRestartSeconds = 3;  // from the loss to the fresh start

  engine::Ref<engine::Entity> Tiger, Grass, Buffalo;
  engine::Ref<engine::Entity> TransTigerLeft, TransBuffaloLeft, TransGrassLeft;
  engine::Ref<engine::Entity> TransTigerRight, TransBuffaloRight, TransGrassRight;
  engine::Ref<engine::Entity> SpriteTigerEatBuffalo, SpriteBuffaloEatGrass;  // hidden at first

  void OnCreate() override {
    RiverCrossing::OnCreate();
    Callable("StartGame", [this] { StartGame(); });
  }
  void OnStart() override { StartGame(); }

  // Bound to taps on the three animals.
  void ClickTiger() { Click(Tiger, tigerAtLeft_, tigerAtBoat_, TransTigerLeft, TransTigerRight); }
  void ClickBuffalo() {
    Click(Buffalo, buffaloAtLeft_, buffaloAtBoat_, TransBuffaloLeft, TransBuffaloRight);
  }
  void ClickGrass() { Click(Grass, grassAtLeft_, grassAtBoat_, TransGrassLeft, TransGrassRight); }

  // Bound to a tap on the boat: it crosses, loaded or empty.
  void ClickBoat() {
    boatAtLeft_ = !boatAtLeft_;
    Row(boatAtLeft_);
  }

  // Mid-river: true when the crossing is lost, after showing the meal.
  bool CheckLose() {
    const Place tiger = PlaceOf(tigerAtLeft_, tigerAtBoat_);
    const Place grass = PlaceOf(grassAtLeft_, grassAtBoat_);
    const Place buffalo = PlaceOf(buffaloAtLeft_, buffaloAtBoat_);
    if (grass == Place::Boat && buffalo == Place::Boat) return Eat(SpriteBuffaloEatGrass, Grass);
    if (buffalo == Place::Boat && tiger == Place::Boat) return Eat(SpriteTigerEatBuffalo, Buffalo);
    if (grass != Place::Boat && grass == buffalo && tiger != grass)
      return Eat(SpriteBuffaloEatGrass, Grass);
    if (tiger != Place::Boat && tiger == buffalo && grass != tiger)
      return Eat(SpriteTigerEatBuffalo, Buffalo);
    return false;
  }

  // After every unloading; an animal still in the boat counts with the bank it boarded from.
  void CheckWin() {
    if (!tigerAtLeft_ && !grassAtLeft_ && !buffaloAtLeft_) WinAt(transform().position());
  }

 protected:
  std::vector<engine::Entity*> Passengers() const override {
    return {Tiger.Get(), Grass.Get(), Buffalo.Get()};
  }
  bool ReachedMidRiver() override {
    if (!CheckLose()) return false;
    CallAfter("StartGame", kRestartSeconds);
    return true;
  }

 private:
  enum class Place { Left, Right, Boat };
  static Place PlaceOf(bool atLeft, bool atBoat) {
    return atBoat ? Place::Boat : atLeft ? Place::Left : Place::Right;
  }

  // Everything back to the first state; nothing of a lost attempt survives.
  void StartGame() {
    StopMoves();
    Cancel("StartGame");
    if (engine::Entity* boat = Boat.Get())
      boat->transform().SetPosition(BoatLeft ? BoatLeft->transform().position()
                                             : boat->transform().position());
    for (auto [animal, spot] :
         {std::pair{Tiger, TransTigerLeft}, std::pair{Buffalo, TransBuffaloLeft},
          std::pair{Grass, TransGrassLeft}}) {
      engine::Entity* a = animal.Get();
      if (!a) continue;
      a->SetActive(true);
      a->transform().SetParent(nullptr, true);
      Face(*a, true);
      if (spot) a->transform().SetPosition(spot->transform().position());
    }
    SetAllTappable(true);
    tigerAtBoat_ = grassAtBoat_ = buffaloAtBoat_ = false;
    countBoat_ = 0;
    boatAtLeft_ = tigerAtLeft_ = grassAtLeft_ = buffaloAtLeft_ = true;
    for (engine::Entity* picture : {SpriteTigerEatBuffalo.Get(), SpriteBuffaloEatGrass.Get()})
      if (picture) picture->SetActive(false);
  }

  void Click(const engine::Ref<engine::Entity>& who, bool& atLeft, bool& atBoat,
             const engine::Ref<engine::Entity>& left, const engine::Ref<engine::Entity>& right) {
    engine::Entity* animal = who.Get();
    if (!animal) return;
    if (atBoat) {
      const engine::Ref<engine::Entity>& spot = boatAtLeft_ ? left : right;
      atBoat = false;
      GetOff(*animal, spot ? spot->transform().position() : animal->transform().position(),
             !boatAtLeft_);
      atLeft = boatAtLeft_;
      --countBoat_;
      CheckWin();
      return;
    }
    if (countBoat_ >= 2 || atLeft != boatAtLeft_) return;
    Board(*animal, atLeft);
    atBoat = true;
    ++countBoat_;
  }

  // The eater's picture where the eaten one was; both animals leave the scene.
  bool Eat(const engine::Ref<engine::Entity>& picture, const engine::Ref<engine::Entity>& eaten) {
    WrongAt(transform().position());
    engine::Entity* shown = picture.Get();
    if (shown && eaten) shown->transform().SetPosition(eaten->transform().position());
    if (shown) shown->SetActive(true);
    const bool grassEaten = eaten.Get() == Grass.Get();
    for (engine::Entity* gone : {grassEaten ? Grass.Get() : Tiger.Get(), Buffalo.Get()})
      if (gone) gone->SetActive(false);
    return true;
  }

  int countBoat_ = 0;
  bool boatAtLeft_ = true;
  bool tigerAtLeft_ = true, grassAtLeft_ = true, buffaloAtLeft_ = true;
  bool tigerAtBoat_ = false, grassAtBoat_ = false, buffaloAtBoat_ = false;
};

namespace {

constexpr float kBankX = 2.45f;                    // |x| of the animals' spots
constexpr float kRowY[] = {1.5f, -0.6f, -2.7f};    // tiger, buffalo, grass
constexpr float kAnimalHeight = 1.3f;              // world units
constexpr engine::Vec3 kControllerAt{0, 2.1f, 0};  // the markers, upstream of the boat

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  auto& quest =
      world.Create({.name = "Q51Controller", .position = kControllerAt}).Add<Q51Controller>();
  auto& boat = AddRiverScene(world, quest);

  quest.TransTigerLeft = &AddSpot(world, "TransTigerLeft", {-kBankX, kRowY[0]});
  quest.TransBuffaloLeft = &AddSpot(world, "TransBuffaloLeft", {-kBankX, kRowY[1]});
  quest.TransGrassLeft = &AddSpot(world, "TransGrassLeft", {-kBankX, kRowY[2]});
  quest.TransTigerRight = &AddSpot(world, "TransTigerRight", {kBankX, kRowY[0]});
  quest.TransBuffaloRight = &AddSpot(world, "TransBuffaloRight", {kBankX, kRowY[1]});
  quest.TransGrassRight = &AddSpot(world, "TransGrassRight", {kBankX, kRowY[2]});

  auto& tiger = AddPassenger(world, "Tiger", "🐅", {-kBankX, kRowY[0]}, kAnimalHeight);
  auto& buffalo = AddPassenger(world, "Buffalo", "🐃", {-kBankX, kRowY[1]}, kAnimalHeight);
  auto& grass = AddPassenger(world, "Grass", "🌾", {-kBankX, kRowY[2]}, kAnimalHeight);
  quest.Tiger = &tiger;
  quest.Buffalo = &buffalo;
  quest.Grass = &grass;
  quest.SpriteTigerEatBuffalo =
      &AddMeal(world, "SpriteTigerEatBuffalo", "🐅", "🦴", kAnimalHeight);
  quest.SpriteBuffaloEatGrass = &AddMeal(world, "SpriteBuffaloEatGrass", "🐃", "🌾", kAnimalHeight);

  tiger.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickTiger(); });
  buffalo.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickBuffalo(); });
  grass.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickGrass(); });
  boat.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.ClickBoat(); });
}

const engine::RegisterScene kScene("scenes/Quest 51", Build);

}  // namespace
}  // namespace game
