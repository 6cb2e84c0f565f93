#include "engine/platform/sdl_platform.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
using namespace engine;

// Either presenter asked for, on SDL's dummy video driver (no GL anywhere): the window opens,
// falls back to the CPU when the GPU cannot serve, and a frame smaller than the view is shown
// scaled up smoothly (a dark left half meeting a light right half blends at the seam).
TEST(SdlPresenter, OpensAndShowsTheFrameScaledSmoothly) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  for (Presenter asked : {Presenter::Cpu, Presenter::Gpu}) {
    std::string error;
    auto platform = SdlPlatform::Open({.vsync = false, .presenter = asked}, error);
    ASSERT_TRUE(platform) << error;
    EXPECT_EQ(platform->presenter(), Presenter::Cpu);  // the dummy driver has no GL

    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 20, 20, 20));
    SDL_Rect right{45, 0, 45, 160};
    SDL_FillRect(frame, &right, SDL_MapRGB(frame->format, 220, 220, 220));
    platform->PollEvents();
    platform->Present(frame);
    SDL_FreeSurface(frame);

    Uint32 row[40] = {};
    SDL_Rect at{205, 600, 40, 1};  // across the seam at x = 225 of the 450 x 800 window
    ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(platform->window()), &at,
                                   SDL_PIXELFORMAT_ARGB8888, row, sizeof row),
              0)
        << SDL_GetError();
    EXPECT_EQ(row[0] & 0xFF, 20u);
    EXPECT_EQ(row[39] & 0xFF, 220u);
    int between = 0;
    for (Uint32 p : row) between += (p & 0xFF) > 40 && (p & 0xFF) < 200;
    EXPECT_GE(between, 2) << "the frame is scaled without smoothing";
  }
}

}  // namespace
