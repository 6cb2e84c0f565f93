#include "engine/platform/driver.hpp"

#include <cmath>

#include "engine/platform/runner.hpp"

namespace engine {

void Driver::Frames(int n) {
  for (int i = 0; i < n; ++i) RunFrame(world_, platform_);
}

void Driver::Wait(double seconds) {
  double step = platform_.FrameDelta();
  int frames = std::max(1, static_cast<int>(std::ceil(seconds / step - 1e-6)));
  Frames(frames);
}

}  // namespace engine
