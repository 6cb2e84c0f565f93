// The floor of the window start-up: a program that only opens SDL, the fonts of the first level
// (text and emoji) and the window, and shows one blank frame. Prints the wall-clock moment of
// that frame as scripts/measure-start.sh reads it.
#include <chrono>
#include <iostream>

#include "engine/platform/sdl_platform.hpp"
#include "engine/render/fonts.hpp"

int main() {
  std::string error;
  auto platform = engine::SdlPlatform::Open({}, error);
  if (!platform) {
    std::cerr << "quirkquest_window_floor: " << error << '\n';
    return 1;
  }
  engine::Fonts::Shared().Get(engine::Fonts::kDefault, 40);
  engine::Fonts::Shared().Emoji();
  platform->PollEvents();
  platform->Present(nullptr);  // the window's blank view
  auto now = std::chrono::system_clock::now().time_since_epoch();
  std::cout << "{\"measure\": \"start\", \"presented_ns\": "
            << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() << "}"
            << std::endl;
  return 0;
}
