// Quest 120: birds fly across the sky, one crossing after another; the player must tap ten
// parrots flying to the left. Other birds, and parrots flying to the right, are wrong. Once nine
// are caught no more left-flying parrots come: the tenth sits at the end of the question.
#include <array>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/visual.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/components/click_component.hpp"
#include "game/core/event_bus.hpp"
#include "game/core/game_controller.hpp"
#include "game/core/game_random.hpp"
#include "game/quests/kit.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/ui/theme.hpp"

namespace game {

class Quest120Controller : public engine::Component {
 public:
  static constexpr int kBirdsToCatch = 10;
  static constexpr double kFlightSeconds = 2.0;     // one crossing of the screen
  static constexpr float kBeyondEdge = 1.505f;      // where flights start and end, past the edge
  static constexpr float kAfterQuestion = 0.5515f;  // gap between the question and its bird

  engine::Ref<engine::Entity> birdInTitle;
  std::vector<engine::Ref<engine::SpriteRenderer>> birds;  // the flying birds, ids 0 to 2
  std::vector<engine::Sprite> birdSprites;                 // element 0 is the right kind
  engine::Ref<engine::TextMesh> countText;
  engine::Ref<engine::Entity> card;  // the question band as the scene draws it
  float cameraWidth = 0;
  int idBirdRandom = -1;
  bool isBirdInTitleClicked = false;
  int birdCorrectCount = 0;

  void OnStart() override {
    auto* camera = engine::Camera::Main(world());
    cameraWidth = (camera ? camera->halfWidth() : 3.6f) + kBeyondEdge;
    spriteOfBird_.assign(birds.size(), -1);
    flipped_.assign(birds.size(), false);
    birdTweener_.resize(birds.size());
    for (int i = 0; i < static_cast<int>(birds.size()); ++i) Fly(i);
    ShowQuestionInScene(card.Get());
    PlaceBirdInTitle();
    EventDispatcher::AddListener(EventID::Language_Changed,
                                 ActionCallback::Bind(this, &Quest120Controller::PlaceBirdInTitle));
  }
  void OnDisable() override {
    EventDispatcher::RemoveListener(
        EventID::Language_Changed,
        ActionCallback::Bind(this, &Quest120Controller::PlaceBirdInTitle));
  }

  // Bound to the taps on the flying birds (0 to 2) and on the bird of the question (-1).
  void Click_Bird(int idBird) {
    if (idBird == -1) {
      ClickBirdInTitle();
      return;
    }
    if (idBird < 0 || idBird >= static_cast<int>(birds.size()) || !birds[idBird]) return;
    engine::Entity& bird = birds[idBird]->entity();
    if (spriteOfBird_[idBird] != 0 || flipped_[idBird]) {
      WrongAt(bird);
      Fly(idBird);
      return;
    }
    Count(bird.transform().position());
    if (birdCorrectCount >= kBirdsToCatch) {
      WinAt(bird);
      return;
    }
    RightAt(bird);
    Fly(idBird);
    if (LastOneWaitsInTitle()) SendRightBirdsAway();
  }

  // Puts the bird of the question just after the question's text.
  void PlaceBirdInTitle() {
    GameController* gc = GameController::Instance();
    engine::Entity* question = gc ? gc->QuestionTextObject() : nullptr;
    if (!question || !birdInTitle) return;
    const float halfWidth =
        engine::DrawnBounds(*question).size.x * question->transform().lossyScale().x / 2;
    birdInTitle->transform().SetPosition(question->transform().position() +
                                         engine::Vec3{halfWidth + kAfterQuestion, 0, 0});
  }

 private:
  bool LastOneWaitsInTitle() const {
    return birdCorrectCount == kBirdsToCatch - 1 && !isBirdInTitleClicked;
  }
  // A right bird already in the air when the ninth is caught would make the tenth without the
  // question's bird; it starts a new flight, drawn without the right kind.
  void SendRightBirdsAway() {
    for (int i = 0; i < static_cast<int>(birds.size()); ++i)
      if (spriteOfBird_[i] == 0 && !flipped_[i]) Fly(i);
  }

  void ClickBirdInTitle() {
    if (isBirdInTitleClicked || !birdInTitle) return;
    isBirdInTitleClicked = true;
    Count(birdInTitle->transform().position());
    if (birdCorrectCount >= kBirdsToCatch)
      WinAt(*birdInTitle);
    else
      RightAt(*birdInTitle);
  }

  // One crossing of bird i in a random direction with a random picture; the right kind flies
  // to the left only while a right bird is still to be found among the flying ones.
  void Fly(int i) {
    if (!QuestOpen() || !birds[i]) return;
    birdTweener_[i].Kill();
    auto& random = GameRandom::Engine();
    const bool toRight = std::uniform_int_distribution<int>(0, 1)(random) == 1;
    const int lowest = !toRight && LastOneWaitsInTitle();
    idBirdRandom = std::uniform_int_distribution<int>(
        lowest, static_cast<int>(birdSprites.size()) - 1)(random);
    engine::SpriteRenderer& sprite = *birds[i];
    engine::Transform& t = sprite.transform();
    t.SetPosition({toRight ? -cameraWidth : cameraWidth, t.position().y, 0});
    sprite.sprite = birdSprites[idBirdRandom];
    sprite.flipX = toRight;  // the pictures face left
    spriteOfBird_[i] = idBirdRandom;
    flipped_[i] = toRight;
    birdTweener_[i] =
        engine::Tween::MoveX(sprite.entity(), toRight ? cameraWidth : -cameraWidth, kFlightSeconds)
            .Ease(engine::Ease::Linear)
            .OnComplete([this, i] { Fly(i); });
  }

  // One more right bird: the count rises from `at` and fades.
  void Count(engine::Vec3 at) {
    ++birdCorrectCount;
    engine::TextMesh* text = countText.Get();
    if (!text) return;
    text->SetText(std::to_string(birdCorrectCount));
    const engine::Vec3 from = at + engine::Vec3{0, 0.5f, 0};
    text->transform().SetPosition(from);
    countTextTweener_.Kill();
    countTextTweener_ = engine::Tween::MoveY(text->entity(), from.y + 0.5f, 1.0).OnComplete([this] {
      if (engine::TextMesh* t = countText.Get()) t->SetText("");
    });
  }

  std::vector<int> spriteOfBird_;  // index into birdSprites of each flying bird
  std::vector<bool> flipped_;      // flying to the right
  std::vector<engine::TweenHandle> birdTweener_;
  engine::TweenHandle countTextTweener_;
};

namespace {

constexpr std::array<const char*, 4> kBirdEmoji{"🦜", "🐦", "🕊️", "🦆"};
constexpr std::array<float, 3> kFlightRows{1.7f, -0.3f, -2.3f};  // world y of each bird
constexpr float kBirdHeight = 1.1f;
constexpr engine::Vec2 kBirdTap{1.4f, 1.2f};  // a little larger than the bird: it moves

void AddClouds(engine::World& world) {
  for (auto [x, y, w] : {std::tuple{-2.2f, 2.5f, 1.8f},
                         {1.9f, 0.8f, 2.2f},
                         {-1.4f, -1.3f, 1.6f},
                         {2.3f, -3.4f, 1.9f}})
    world.Create({.name = "Cloud", .position = {x, y, 0}})
        .Add<engine::SpriteRenderer>(engine::SpriteRendererSettings{
            .sprite = engine::Sprite::Ellipse({w, w * 0.42f},
                                              {.fill = engine::Color::Hex(0xFFFFFF, 0.8f)}),
            .sortingOrder = 0});
}

engine::Entity& AddBird(engine::World& world, const std::string& name, engine::Vec2 at,
                        const engine::Sprite& sprite, int order) {
  auto& bird = world.Create({.name = name, .position = engine::Vec3(at)});
  bird.Add<engine::SpriteRenderer>(
      engine::SpriteRendererSettings{.sprite = sprite, .sortingOrder = order});
  bird.Add<engine::BoxCollider>(engine::BoxColliderSettings{.size = kBirdTap});
  return bird;
}

void Build(engine::World& world) {
  AddSceneCamera(world,
                 {.top = engine::Color::Hex(0xE6F4FF), .bottom = engine::Color::Hex(0xC9E7C2)});
  AddClouds(world);
  auto& quest = world.Create("Quest120Controller").Add<Quest120Controller>();
  for (const char* emoji : kBirdEmoji)
    quest.birdSprites.push_back(engine::Sprite::Emoji(emoji, kBirdHeight));
  quest.card = &AddQuestionCard(world);
  for (int i = 0; i < static_cast<int>(kFlightRows.size()); ++i) {
    auto& bird = AddBird(world, "birds[" + std::to_string(i) + "]", {0, kFlightRows[i]},
                         quest.birdSprites[1], 5);
    quest.birds.push_back(bird.Get<engine::SpriteRenderer>());
    bird.Add<ClickComponent>().ClickEvent().AddListener(quest,
                                                        [&quest, i] { quest.Click_Bird(i); });
  }
  // Over the question's card, where it sits at the end of the sentence.
  auto& title = AddBird(world, "birdInTitle", {0, 4.2f}, quest.birdSprites[0], 410);
  title.transform().localScale = {0.8f, 0.8f, 1};
  quest.birdInTitle = &title;
  title.Add<ClickComponent>().ClickEvent().AddListener(quest, [&quest] { quest.Click_Bird(-1); });
  auto& count = world.Create("countText");
  quest.countText = &count.Add<engine::TextMesh>(
      engine::TextMeshSettings{.size = 56, .color = theme::kAccentEdge, .sortingOrder = 40});
}

const engine::RegisterScene kScene("scenes/Quest 120", Build);

}  // namespace
}  // namespace game
