/*
 * Tries the candidate folders in order and returns the first that exists; the last one is returned
 * unchecked.
 */
#include "engine/audio/asset_folder.hpp"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/log.hpp"

namespace engine {

std::filesystem::path AssetsFolder() {
  namespace fs = std::filesystem;
  // Passing an error code keeps is_directory from throwing.
  std::error_code ec;
  if (const char* env = std::getenv("QQ_ASSETS"); env && *env) {
    if (fs::is_directory(env, ec)) return env;
    Log::Warning(std::string("QQ_ASSETS=") + env + " is not a folder; looking elsewhere");
  }
  if (char* base = SDL_GetBasePath()) {
    fs::path candidate = fs::path(base) / ".." / ".." / "assets";
    // SDL hands over ownership of the string, so it is freed once copied.
    SDL_free(base);
    if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
  }
  return fs::path(QQ_SOURCE_DIR) / "assets";
}

}  // namespace engine
