/*
 * Queues scene loads and runs them at the end of a frame, with builders kept in one process-wide
 * map by path. Load and LoadAsync only record an index and a countdown; EndFrame counts down, then
 * hands the index to LoadNow, which clears the world, runs the builder and calls the listeners. A
 * later valid request overwrites a queued one, so at most one load is pending.
 */
#include "engine/core/scenes.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {
std::map<std::string, SceneBuilder>& Registry() {
  // Built on first use, so namespace-scope objects in other source files can register in whatever
  // order they are initialised.
  static std::map<std::string, SceneBuilder> r;
  return r;
}
}  // namespace

void SceneRegistry::Register(const std::string& path, SceneBuilder builder) {
  Registry()[path] = std::move(builder);
}

const SceneBuilder* SceneRegistry::Find(const std::string& path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : &it->second;
}

std::string SceneRegistry::NameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

Scene Scenes::At(int index) const {
  if (index < 0 || index >= count()) return {};
  const std::string& path = buildList_[static_cast<size_t>(index)];
  return {index, path, SceneRegistry::NameOf(path)};
}

void Scenes::Load(int index) {
  if (index < 0 || index >= count()) {
    Log::Error("Scenes::Load: no scene at build index " + std::to_string(index) +
               " (build list has " + std::to_string(count()) + ")");
    return;
  }
  pending_ = index;
  framesLeft_ = 0;
  framesTotal_ = 0;
  progress_ = 0;
}

void Scenes::LoadAsync(int index, int frames) {
  Load(index);
  if (pending_ == index) framesLeft_ = framesTotal_ = std::max(frames, 0);
}

int Scenes::OnLoaded(std::function<void(const Scene&)> fn) {
  onLoaded_[nextId_] = std::move(fn);
  return nextId_++;
}
void Scenes::RemoveOnLoaded(int id) { onLoaded_.erase(id); }

void Scenes::EndFrame() {
  if (pending_ < 0) return;
  if (framesLeft_ > 0) {
    --framesLeft_;
    // With 10 frames, the first call gives 1 - 10/11 = 0.09 and the tenth 1 - 1/11 = 0.91; the
    // eleventh builds the scene and sets 1.
    progress_ = 1.0f - static_cast<float>(framesLeft_ + 1) / static_cast<float>(framesTotal_ + 1);
    return;
  }
  // A load asked for while a scene is being built runs at once after it, so that no frame of
  // the scene in between is drawn (the begin scene hands over to the first level this way).
  for (int loads = 0; pending_ >= 0 && framesLeft_ == 0 && loads < kMaxLoadsPerFrame; ++loads) {
    int index = pending_;
    // Cleared before the load, since the builder or a listener may queue another; clearing it
    // afterwards would lose that request.
    pending_ = -1;
    LoadNow(index);
  }
}

void Scenes::LoadNow(int index) {
  Scene scene = At(index);
  world_.NotifySceneUnloading();
  world_.ClearScene();
  current_ = scene;
  progress_ = 1;
  if (const SceneBuilder* build = SceneRegistry::Find(scene.path)) {
    world_.BeginBuild();
    (*build)(world_);
    world_.EndBuild();
  } else {
    Log::Error("Scenes: no builder registered for '" + scene.path + "'");
  }
  world_.NotifySceneLoaded();
  // Iterating a copy lets a listener add or remove listeners without invalidating the loop.
  auto listeners = onLoaded_;
  for (auto& [id, fn] : listeners) fn(current_);
}

}  // namespace engine
