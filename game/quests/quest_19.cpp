// Quest 19: a crowd of puppies sits packed together, and a fox has slipped in among them. The
// player taps the fox to win; a tap on any puppy shows the wrong marker just left of it.
#include <array>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/click_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

class Q19Controller : public engine::Component {
 public:
  // Added to the position of the object under the finger to place the marker, world units.
  engine::Vec3 dogOffset{-0.2f, 0, 0};
  engine::Vec3 foxOffset{0, 0, 0};
  // Drawn nearer the lower they stand, so the front row covers the one behind it.
  std::vector<engine::Ref<engine::Entity>> LstObj;

  void OnStart() override {
    for (auto& ref : LstObj)
      if (engine::Entity* e = ref.Get()) {
        engine::Vec3 p = e->transform().localPosition;
        e->transform().localPosition = {p.x, p.y, p.y * 0.001f};
      }
  }

  void ClickDog() {
    engine::Entity* hit = UnderFinger();
    if (!hit || !QuestOpen()) return;
    WrongAt(hit->transform().position() + dogOffset);
    ShakeWrong(*hit);
  }

  void ClickFox() {
    engine::Entity* hit = UnderFinger();
    if (!hit || !QuestOpen()) return;
    WinAt(hit->transform().position() + foxOffset);
    BounceRight(*hit);
  }

 private:
  // The top-most collider's object at the primary pointer, or null when there is none.
  engine::Entity* UnderFinger() const {
    const engine::Vec2 at = world().Get<engine::Input>().PointerWorldPosition();
    engine::Collider* c = engine::Physics::OverlapPoint(world(), at);
    return c ? &c->entity() : nullptr;
  }
};

namespace {

constexpr float kFaceHeight = 1.5f;
constexpr float kColumnStep = 1.45f;
constexpr float kRowStep = 0.84f;
constexpr int kRows = 7;
constexpr float kTopRowY = 2.0f;
// The fox sits in the fourth row, half behind the row in front of it.
constexpr int kFoxRow = 3;
constexpr int kFoxColumn = 2;

// Even rows hold four faces, odd rows three in the gaps between them, so they pack like a crowd.
int FacesInRow(int row) { return row % 2 == 0 ? 4 : 3; }

engine::Vec2 FaceAt(int row, int column) {
  const float left = -0.5f * kColumnStep * static_cast<float>(FacesInRow(row) - 1);
  return {left + column * kColumnStep, kTopRowY - row * kRowStep};
}

// A small lean per face, degrees, so the crowd does not look like a grid.
float TiltOf(int row, int column) { return static_cast<float>((row * 3 + column * 2) % 5 - 2) * 6; }

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  auto& quest = world.Create("Q19Controller").Add<Q19Controller>();
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < FacesInRow(row); ++column) {
      const bool fox = row == kFoxRow && column == kFoxColumn;
      auto& face = AddEmoji(world, fox ? "Fox" : "Dog", fox ? "🦊" : "🐶", FaceAt(row, column),
                            kFaceHeight, 3);
      face.transform().localEuler = {0, 0, TiltOf(row, column)};
      face.Add<engine::CircleCollider>(engine::CircleColliderSettings{.radius = 0.55f});
      quest.LstObj.push_back(&face);
      if (!fox && (row * 4 + column) % 9 == 1)
        AddIdleMotion(face, {.kind = engine::IdleKind::Blink});
      face.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest, fox] {
        if (fox)
          quest.ClickFox();
        else
          quest.ClickDog();
      });
    }
}

const engine::RegisterScene kScene("scenes/Quest 19", Build);

}  // namespace
}  // namespace game
