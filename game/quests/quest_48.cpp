// Quest 48: the wind has blown the four petals off a flower. Each petal dragged onto the flower's
// heart snaps into its own place there; the last one makes the flower whole and wins. A petal
// dropped anywhere else stays where it fell and can be picked up again.
#include <array>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"

namespace game {

// On the flower's heart, the fixed piece, whose trigger collider takes the loose pieces.
class Quest48Controller : public engine::Component {
 public:
  static constexpr std::array<const char*, 4> kPieceNames{"8_2", "8_3", "8_4", "8_5"};

  std::vector<engine::Ref<engine::Entity>> otherPieces;  // in the order of kPieceNames
  std::vector<engine::Vec3> otherPiecesLocalPosition;    // each piece's place, local to the heart
  int idPieceTrigger = -1;                               // index of the piece inside the trigger
  int numberPieceCollected = 0;

  void OnTriggerEnter(engine::Collider& other) override {
    idPieceTrigger = IndexOf(other.entity().name);
  }
  void OnTriggerExit(engine::Collider& other) override {
    if (IndexOf(other.entity().name) != -1) idPieceTrigger = -1;
  }

  // Bound to the end of a drag of any loose piece.
  void EndDrag() {
    if (idPieceTrigger != -1) Snap(idPieceTrigger);
    if (numberPieceCollected >= static_cast<int>(otherPieces.size())) WinAt(Centre());
  }

 private:
  static int IndexOf(const std::string& name) {
    for (int i = 0; i < static_cast<int>(kPieceNames.size()); ++i)
      if (name == kPieceNames[i]) return i;
    return -1;
  }
  void Snap(int id) {
    idPieceTrigger = -1;
    engine::Entity* piece =
        id < static_cast<int>(otherPieces.size()) ? otherPieces[id].Get() : nullptr;
    if (!piece || id >= static_cast<int>(otherPiecesLocalPosition.size())) return;
    piece->transform().SetParent(&transform(), true);
    piece->transform().localPosition = otherPiecesLocalPosition[id];
    if (auto* drag = piece->Get<DragDropComponent>()) drag->SetEnabled(false);
    ++numberPieceCollected;
  }
  // The mean of the heart's position and every loose piece's.
  engine::Vec3 Centre() const {
    engine::Vec3 sum = transform().position();
    for (const auto& piece : otherPieces)
      if (piece) sum = sum + piece->transform().position();
    return sum * (1.0f / static_cast<float>(otherPieces.size() + 1));
  }
};

namespace {

constexpr engine::Vec2 kHeartAt{0.0f, -0.8f};
constexpr float kPetalReach = 1.05f;  // heart centre to petal centre, world units

struct Petal {
  engine::Vec2 startAt;  // where the wind left it
  engine::Vec3 place;    // local to the heart
};
constexpr std::array<Petal, 4> kPetals{{
    {{-2.2f, 1.7f}, {0, kPetalReach, 0}},
    {{2.3f, 1.5f}, {kPetalReach, 0, 0}},
    {{2.2f, -3.8f}, {0, -kPetalReach, 0}},
    {{-2.3f, -3.3f}, {-kPetalReach, 0, 0}},
}};

engine::Entity& AddHeart(engine::World& world) {
  auto& stem = world.Create({.name = "Stem", .position = {0, -3.2f, 0}});
  stem.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite =
          engine::Sprite::RoundedRect({0.25f, 3.6f}, 0.1f, {.fill = engine::Color::Hex(0x5FA84A)}),
      .sortingOrder = 1});
  AddEmoji(world, "Leaf", "🍃", {0.6f, -3.6f}, 0.9f, 2);
  auto& heart = world.Create({.name = "Quest48Controller", .position = engine::Vec3(kHeartAt)});
  heart.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(0.55f, {.fill = engine::Color::Hex(0xFFC93C),
                                               .outline = engine::Color::Hex(0xD99A14),
                                               .outlineWidth = 0.06f}),
      .sortingOrder = 6});
  heart.Add<engine::BoxCollider>(
      engine::BoxColliderSettings{.size = {2.8f, 2.8f}, .isTrigger = true});
  return heart;
}

engine::Entity& AddPetal(engine::World& world, int index) {
  auto& petal = world.Create({.name = Quest48Controller::kPieceNames[index],
                              .position = engine::Vec3(kPetals[index].startAt)});
  petal.Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
      .sprite = engine::Sprite::Circle(0.62f, {.fill = engine::Color::Hex(0xF48FB1),
                                               .outline = engine::Color::Hex(0xD8608A),
                                               .outlineWidth = 0.06f}),
      .sortingOrder = 5});
  petal.Add<engine::BoxCollider>();
  petal.Add<DragDropComponent>();
  return petal;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xDFF3FF), .bottom = engine::Color::Hex(0xBFE6B0)});
  AddIdleMotion(AddEmoji(world, "Wind", "🌬️", {-2.4f, -1.5f}, 1.0f, 0),
                {.kind = engine::IdleKind::Sway});
  auto& heart = AddHeart(world);
  auto& quest = heart.Add<Quest48Controller>();
  for (int i = 0; i < static_cast<int>(kPetals.size()); ++i) {
    auto& petal = AddPetal(world, i);
    quest.otherPieces.push_back(&petal);
    quest.otherPiecesLocalPosition.push_back(kPetals[i].place);
    petal.Get<DragDropComponent>()->EndDragEvent().AddListener(quest,
                                                               [&quest] { quest.EndDrag(); });
  }
}

const engine::RegisterScene kScene("scenes/Quest 48", Build);

}  // namespace
}  // namespace game
