#pragma once
// The seed of every random draw of the game: set once at start (--seed), so a run can be
// repeated; from the system's entropy otherwise.
#include <cstdint>
#include <random>

namespace game {

class GameRandom {
 public:
  static void Seed(uint64_t seed) { Engine().seed(seed); }
  // The shared generator. Draw from it on the main thread only.
  static std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
  }
};

}  // namespace game
