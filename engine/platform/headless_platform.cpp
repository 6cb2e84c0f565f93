#include "engine/platform/headless_platform.hpp"

namespace engine {

HeadlessPlatform::HeadlessPlatform(HeadlessSettings s)
    : language_(std::move(s.language)),
      wallClock_(s.wallClock.value_or(std::chrono::system_clock::now())) {
  raw_.screenWidth = s.width;
  raw_.screenHeight = s.height;
}

// Each frame starts with its events: the wall clock moves on by the frame it begins.
void HeadlessPlatform::PollEvents() {
  wallClock_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(kFrameSeconds));
}

}  // namespace engine
