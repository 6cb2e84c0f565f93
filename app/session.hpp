#pragma once
// One run of the program: the platform, the world, the stored settings and the game, played by
// a script or by a person until they quit.
#include "app/options.hpp"

namespace app {

// Returns the process exit code.
int RunSession(const Options& options);

}  // namespace app
