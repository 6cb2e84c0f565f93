#pragma once
// Where the game's assets are found.
#include <filesystem>

namespace engine {

// The assets folder: $QQ_ASSETS when set, else <executable folder>/../../assets when it exists,
// else the source tree's assets folder.
std::filesystem::path AssetsFolder();

}  // namespace engine
