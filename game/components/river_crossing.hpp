#pragma once
// What the river crossings are made of: a boat with two seats that rows between a left and a
// right bank with a stop in mid-river, and passengers that hop between their spots on the banks
// and the seats. Taps are locked by switching box colliders off: a hop locks its passenger and
// the boat until it lands (the boat until every hop in flight has landed); a crossing locks the
// boat and every passenger for kLockSeconds from its start, whatever happens in mid-river.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Entity;
class World;
}  // namespace engine

namespace game {

// The base of a crossing's controller; the quest says who travels and what mid-river decides.
class RiverCrossing : public engine::Component {
 public:
  static constexpr double kJumpSeconds = 0.6;   // a hop between a bank spot and a seat
  static constexpr double kLegSeconds = 0.68;   // the boat from a bank to mid-river, or on
  static constexpr double kLockSeconds = 1.37;  // taps locked from the start of a crossing

  // The boat; its first two children are its seats 0 and 1.
  engine::Ref<engine::Entity> Boat;
  // Their x is the boat's x at the left bank, in mid-river and at the right bank.
  engine::Ref<engine::Entity> BoatLeft, BoatMid, BoatRight;

  void OnCreate() override;

  // Turns the drawing of `animal` to look right (toward the right bank) or left.
  static void Face(engine::Entity& animal, bool right);

 protected:
  // Every passenger, tappable or not (the boat not included).
  virtual std::vector<engine::Entity*> Passengers() const = 0;
  // Called when the boat reaches mid-river; true keeps it there (the crossing is lost).
  virtual bool ReachedMidRiver() = 0;

  // Hops `animal` into a seat (seat 1 when seat 0 holds someone, else seat 0), where it rides
  // along as the seat's child. `towardRight` plays its animator's "Jump", else "JumpOut".
  void Board(engine::Entity& animal, bool towardRight);
  // Hops `animal` out of its seat onto `spot` (world units), back at the scene's root, where it
  // turns to look at the river.
  void GetOff(engine::Entity& animal, engine::Vec3 spot, bool towardRight);
  // Rows the boat to mid-river and, unless ReachedMidRiver says the crossing is lost, on to the
  // left bank (headingLeft) or the right one.
  void Row(bool headingLeft);
  // The tap targets of the boat and of every passenger.
  void SetAllTappable(bool on);
  // Forgets every move in flight (hops, the boat's legs, the pending unlock), for a fresh start.
  void StopMoves();
  // The world x of a stop (0 when it is missing).
  static float StopX(const engine::Ref<engine::Entity>& stop);

 private:
  void Hop(engine::Entity& animal, engine::Vec3 to, bool towardRight, bool ashore);
  int hopsInFlight_ = 0;
};

// --- The scene. A river runs down the middle of the play area between two grassy banks.

struct RiverLayout {
  float bankEdge = 1.55f;  // |x| where the water meets a bank
  float boatY = -0.6f;     // the boat's y at every stop
  float boatStop = 0.85f;  // |x| of the boat at a bank
  float seatGap = 1.36f;   // between the two seats, along the boat
};

// The banks and the water, far behind the puzzle.
void AddRiver(engine::World& world, const RiverLayout& layout = {});
// "Boat" at the left stop, with its seats "Seat0" (the front, upper one) and "Seat1".
engine::Entity& AddBoat(engine::World& world, const RiverLayout& layout = {});
// The river, the boat and its stops "BoatLeft", "BoatMid" and "BoatRight", given to `quest`;
// returns the boat.
engine::Entity& AddRiverScene(engine::World& world, RiverCrossing& quest,
                              const RiverLayout& layout = {});
// A passenger named `name` at `at`: its root holds the tap target and the ground shadow, its
// first child "Body" the drawing and the animator with the states "Jump" and "JumpOut".
engine::Entity& AddPassenger(engine::World& world, const std::string& name,
                             const std::string& emoji, engine::Vec2 at, float height);
// A hidden picture of `eater` at its meal, with what is left of `leftover`.
engine::Entity& AddMeal(engine::World& world, const std::string& name, const std::string& eater,
                        const std::string& leftover, float height);
// An empty object that marks a place (a spot on a bank, a stop of the boat).
engine::Entity& AddSpot(engine::World& world, const std::string& name, engine::Vec2 at);

}  // namespace game
