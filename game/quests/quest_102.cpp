// Quest 102: a hungry kitten sits by its food and its milk. Each dish dragged to the kitten is
// set down in front of it and emptied; once it has had both, the kitten itself can be picked
// up, and letting go of it, in its basket or anywhere, puts it to sleep, which wins. Before both
// meals the kitten cannot be moved.
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the kitten, beside its sprite renderer, a trigger collider and a drag component that stays
// disabled until both dishes are eaten.
class Quest102Cat : public engine::Component {
 public:
  // Also the length of the slide back, which EatDone starts.
  static constexpr double kDishSeconds = 0.3;  // a dish sliding to the kitten or back
  // Counted from the moment the dish touches the trigger, not from the end of its slide: 1.0 s
  // less the 0.3 s slide leaves the eating face on show for about 0.7 s.
  static constexpr double kEatSeconds = 1.0;   // from the dish's arrival to an empty dish

  engine::Sprite catStandSprite, catEatSprite, catSleepSprite;
  engine::Ref<engine::Entity> food, milk;  // named "Food" and "Milk"
  engine::Sprite foodEmpty, milkEmpty;
  // OnStart records these before a dish has been moved, and EatDone slides the emptied dish back
  // to them.
  engine::Vec3 foodPosition, milkPosition;  // world, at the start
  bool isEatFoodDone = false, isEatMilkDone = false;

  void OnCreate() override {
    // The lambdas capture only this and read the fields when they run, so they see the sprites and
    // dishes that Build assigns after adding the component. The names must match the strings
    // passed to CallAfter in OnTriggerEnter.
    Callable("EatFoodDone", [this] { EatDone(food, foodEmpty, foodPosition, isEatFoodDone); });
    Callable("EatMilkDone", [this] { EatDone(milk, milkEmpty, milkPosition, isEatMilkDone); });
  }

  void OnStart() override {
    // Build adds the drag component after this one, so it is looked up here rather than at
    // creation. EatDone enables it again.
    if (auto* drag = entity().Get<DragDropComponent>()) drag->SetEnabled(false);
    spriteRenderer_ = entity().Get<engine::SpriteRenderer>();
    if (food) foodPosition = food->transform().position();
    if (milk) milkPosition = milk->transform().position();
  }

  void OnTriggerEnter(engine::Collider& other) override {
    engine::Entity& dish = other.entity();
    // The dishes are told apart by entity name alone, so the names given in Build must stay
    // exactly "Food" and "Milk".
    if (dish.name != "Food" && dish.name != "Milk") return;
    // Taken out of the player's hands so that dragging does not compete with the slide. Nothing
    // enables it again, so an eaten dish stays put once it is back.
    if (auto* drag = dish.Get<DragDropComponent>()) drag->SetEnabled(false);
    // The target is the origin, 0.75 below the kitten's centre; there the dish (order 6) is drawn
    // over the kitten's lower half (order 4).
    engine::Tween::Move(dish, {0, 0, 0}, kDishSeconds)
        .OnComplete([this] { Show(catEatSprite); })
        .Owner(*this);
    // This timer starts together with the slide, so it must stay longer than kDishSeconds;
    // otherwise the eating face would appear after the standing one and remain.
    CallAfter(dish.name == "Food" ? "EatFoodDone" : "EatMilkDone", kEatSeconds);
  }

  // Bound to the EndDragEvent of the kitten: every release once it can be picked up.
  void EndDrag() {
    // Once the quest is closed, a further release neither changes the sprite nor reports a second
    // win.
    if (!QuestOpen()) return;
    // The release position is not tested, so the basket is only a hint to the player.
    Show(catSleepSprite);
    WinAt({0, 0, 0});
  }

 private:
  // Shared ending for both meals: done refers to the flag of the dish in question, and empty is
  // the drawing that replaces the full one.
  void EatDone(engine::Ref<engine::Entity>& dish, const engine::Sprite& empty,
               engine::Vec3 startPosition, bool& done) {
    // Set before the check at the end, so that the second meal sees both flags. With food first,
    // the check reads true and false; after the milk it reads true and true, in either order of
    // eating.
    done = true;
    Show(catStandSprite);
    // The meal counts even if the dish no longer exists; only the new sprite and the slide back
    // are skipped.
    if (engine::Entity* d = dish.Get()) {
      if (auto* r = d->Get<engine::SpriteRenderer>()) r->sprite = empty;
      engine::Tween::Move(*d, startPosition, kDishSeconds).Owner(*this);
    }
    if (isEatFoodDone && isEatMilkDone)
      if (auto* drag = entity().Get<DragDropComponent>()) drag->SetEnabled(true);
  }
  void Show(const engine::Sprite& sprite) {
    if (spriteRenderer_) spriteRenderer_->sprite = sprite;
  }

  // Null until OnStart finds the renderer on the same entity; Show does nothing while it is null.
  engine::SpriteRenderer* spriteRenderer_ = nullptr;
};

namespace {

constexpr engine::Vec2 kCatAt{0, 0.75f};
constexpr engine::Vec2 kCatSize{2.2f, 2.2f};
// Both dishes start well below the kitten: the food's box reaches up to y = -2.7, while the
// kitten's trigger ends at y = -0.25, so neither meal begins without a drag.
constexpr engine::Vec2 kFoodAt{-2.2f, -3.2f};
constexpr engine::Vec2 kMilkAt{-0.5f, -3.4f};
constexpr engine::Vec2 kBasketAt{2.0f, -2.7f};

// Ears come first so that the head circle covers their bases. The eyes and mouth are left to the
// face passed to CatSitting.
constexpr const char* kCatHead =
    "<path d='M58 58 L66 14 L94 42 Z M142 58 L134 14 L106 42 Z' fill='#F4A259' "
    "stroke='#C97A35' stroke-width='5' stroke-linejoin='round'/>"
    "<path d='M68 46 L70 28 L84 42 Z M132 46 L130 28 L116 42 Z' fill='#F7C6C7'/>"
    "<circle cx='100' cy='80' r='44' fill='#F4A259' stroke='#C97A35' stroke-width='5'/>"
    "<path d='M96 92 H104 L100 98 Z' fill='#E5989B'/>"
    "<path d='M54 90 H76 M54 100 H76 M124 90 H146 M124 100 H146' stroke='#8A5A33' "
    "stroke-width='3'/>";
constexpr const char* kCatBody =
    "<path d='M150 170 Q196 160 180 110' stroke='#F4A259' stroke-width='14' fill='none' "
    "stroke-linecap='round'/>"
    "<ellipse cx='100' cy='150' rx='56' ry='44' fill='#F4A259' stroke='#C97A35' "
    "stroke-width='5'/><ellipse cx='100' cy='158' rx='30' ry='28' fill='#FFE3C2'/>";

// The body is painted before the head, which overlaps it by 18 units (head down to y = 124, body
// up from y = 106). The face goes last, on top of both.
engine::Sprite CatSitting(const std::string& face) {
  return engine::Sprite::Svg(
      std::string("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200' "
                  "viewBox='0 0 200 200'>") +
          kCatBody + kCatHead + face + "</svg>",
      kCatSize);
}

// Curled up asleep, with a few z's rising.
engine::Sprite CatSleeping() {
  // Same view box and size as the sitting kitten, and the body ends at y = 194 in both (150 + 44
  // and 156 + 38), so the swap does not make it jump.
  return engine::Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200' viewBox='0 0 200 200'>"
      "<ellipse cx='108' cy='156' rx='76' ry='38' fill='#F4A259' stroke='#C97A35' "
      "stroke-width='5'/><path d='M178 160 Q170 196 110 192' stroke='#F4A259' "
      "stroke-width='14' fill='none' stroke-linecap='round'/>"
      "<path d='M34 132 L40 100 L60 120 Z M86 128 L86 96 L66 116 Z' fill='#F4A259' "
      "stroke='#C97A35' stroke-width='5' stroke-linejoin='round'/>"
      "<circle cx='60' cy='148' r='32' fill='#F4A259' stroke='#C97A35' stroke-width='5'/>"
      "<path d='M44 148 q6 5 12 0 M66 148 q6 5 12 0' stroke='#5A3E2B' stroke-width='4' "
      "fill='none' stroke-linecap='round'/>"
      "<path d='M120 70 H142 L120 94 H142 M150 34 H166 L150 52 H166' stroke='#6C7A9C' "
      "stroke-width='6' fill='none' stroke-linejoin='round' stroke-linecap='round'/></svg>",
      kCatSize);
}

// A bowl, with `filling` drawn in it (empty when there is none).
engine::Sprite Bowl(const char* filling) {
  // The filling is painted between the dark opening and the front of the bowl, so the front hides
  // its lower edge.
  return engine::Sprite::Svg(
      std::string("<svg xmlns='http://www.w3.org/2000/svg' width='160' height='100' "
                  "viewBox='0 0 160 100'>") +
          "<ellipse cx='80' cy='34' rx='70' ry='16' fill='#2E6F9E'/>" + filling +
          "<path d='M10 34 Q16 92 80 92 Q144 92 150 34 Q80 58 10 34 Z' fill='#4A90B8' "
          "stroke='#2E6F9E' stroke-width='5' stroke-linejoin='round'/></svg>",
      {1.5f, 0.94f});
}
constexpr const char* kKibble =
    "<path d='M22 36 Q40 4 80 8 Q120 4 138 36 Z' fill='#B5651D'/>"
    "<circle cx='56' cy='22' r='7' fill='#8A4B14'/><circle cx='84' cy='16' r='7' "
    "fill='#8A4B14'/><circle cx='108' cy='24' r='7' fill='#8A4B14'/>";
// Shares the centre of the bowl's opening but is smaller, 62 by 12 against 70 by 16, which leaves
// a dark rim around the milk.
constexpr const char* kMilk = "<ellipse cx='80' cy='34' rx='62' ry='12' fill='#FFFFFF'/>";

engine::Entity& AddDish(engine::World& world, const char* name, engine::Sprite full,
                        engine::Vec2 at) {
  auto& dish = world.Create({.name = name, .position = engine::Vec3(at)});
  dish.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = std::move(full), .sortingOrder = 6});
  dish.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = {1.5f, 1.0f}});
  dish.Add<DragDropComponent>();
  AddGroundShadow(dish, {.width = 1.4f});
  return dish;
}

engine::Entity& AddCat(engine::World& world) {
  auto& cat = world.Create({.name = "Quest102Cat", .position = engine::Vec3(kCatAt)});
  // Created without a sprite; Build sets the standing one once the drawings exist.
  cat.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{.sortingOrder = 4});
  cat.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {1.8f, 2.0f}, .isTrigger = true});
  AddGroundShadow(cat, {.width = 1.8f});
  AddIdleMotion(cat, {.kind = engine::IdleKind::Breathe});
  return cat;
}

void AddRoom(engine::World& world) {
  auto& rug = world.Create({.name = "Rug", .position = {0, -1.6f, 5}});
  rug.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Ellipse({6.6f, 3.2f}, {.fill = engine::Color::Hex(0xF2C6A0)}),
      .sortingOrder = 0});
  // Has no collider, so it never reaches the kitten's trigger. Its order, 1, keeps it behind a
  // kitten let go over it.
  auto& basket = world.Create({.name = "Basket", .position = engine::Vec3(kBasketAt)});
  basket.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Svg(
          "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='110' "
          "viewBox='0 0 200 110'><ellipse cx='100' cy='36' rx='92' ry='26' fill='#8FB8DE'/>"
          "<path d='M8 36 Q12 104 100 104 Q188 104 192 36 Q100 70 8 36 Z' fill='#C98B55' "
          "stroke='#8A5A33' stroke-width='6' stroke-linejoin='round'/>"
          "<path d='M40 62 L52 92 M80 70 L86 100 M120 70 L114 100 M160 62 L148 92' "
          "stroke='#8A5A33' stroke-width='5'/></svg>",
          {2.2f, 1.2f}),
      .sortingOrder = 1});
  AddEmoji(world, "Yarn", "🧶", {2.5f, 0.9f}, 0.8f, 1);
  AddIdleMotion(AddEmoji(world, "Plant", "🪴", {-2.6f, 1.2f}, 1.3f, 1),
                {.kind = engine::IdleKind::Sway});
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xFFF3DD), .bottom = engine::Color::Hex(0xF6D7B0)});
  AddRoom(world);
  auto& cat = AddCat(world);
  auto& quest = cat.Add<Quest102Cat>();
  quest.catStandSprite = CatSitting(
      "<circle cx='84' cy='76' r='7' fill='#2B2D42'/><circle cx='116' cy='76' r='7' "
      "fill='#2B2D42'/><path d='M92 104 q8 6 16 0' stroke='#5A3E2B' stroke-width='4' "
      "fill='none'/>");
  quest.catEatSprite = CatSitting(
      "<path d='M76 78 q8 -10 16 0 M108 78 q8 -10 16 0' stroke='#2B2D42' stroke-width='5' "
      "fill='none' stroke-linecap='round'/><ellipse cx='100' cy='108' rx='10' ry='8' "
      "fill='#C0392B'/>");
  quest.catSleepSprite = CatSleeping();
  // AddCat has just added the renderer, so the pointer is used without a test.
  cat.Get<engine::SpriteRenderer>()->sprite = quest.catStandSprite;
  quest.food = &AddDish(world, "Food", Bowl(kKibble), kFoodAt);
  quest.milk = &AddDish(world, "Milk", Bowl(kMilk), kMilkAt);
  quest.foodEmpty = quest.milkEmpty = Bowl("");
  // The lambda keeps a reference to the component, not to a local object, so it stays usable after
  // Build returns.
  cat.Add<DragDropComponent>().EndDragEvent().AddListener(quest, [&quest] { quest.EndDrag(); });
}

const engine::RegisterScene kScene("scenes/Quest 102", Build);

}  // namespace
}  // namespace game
