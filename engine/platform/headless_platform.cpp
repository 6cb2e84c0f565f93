#include "engine/platform/headless_platform.hpp"

namespace engine {

HeadlessPlatform::HeadlessPlatform(HeadlessSettings s) : language_(std::move(s.language)) {
  raw_.screenWidth = s.width;
  raw_.screenHeight = s.height;
}

}  // namespace engine
