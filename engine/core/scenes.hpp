#pragma once
// Scenes are built by code: a builder registered under the scene's path. The build list maps an
// index to a path; loading replaces every entity not kept alive and then announces the load.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class World;

struct Scene {
  int index = -1;
  std::string path;  // "scenes/Quest 10"
  std::string name;  // the file name: "Quest 10"
};

using SceneBuilder = std::function<void(World&)>;

class SceneRegistry {
 public:
  // Registers a builder for a path (a later registration replaces an earlier one).
  static void Register(const std::string& path, SceneBuilder builder);
  static const SceneBuilder* Find(const std::string& path);
  static std::string NameOf(const std::string& path);
};

// Registers a scene builder from a namespace-scope object.
struct RegisterScene {
  RegisterScene(const std::string& path, SceneBuilder builder) {
    SceneRegistry::Register(path, std::move(builder));
  }
};

class Scenes {
 public:
  explicit Scenes(World& world) : world_(world) {}

  void SetBuildList(std::vector<std::string> paths) { buildList_ = std::move(paths); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  int count() const { return static_cast<int>(buildList_.size()); }
  // The scene at a build index, or an empty Scene (index -1) when out of range.
  Scene At(int index) const;
  const Scene& current() const { return current_; }

  // Queues a load at the end of this frame; an index out of range logs and does nothing. A load
  // queued while a scene is being built follows it at once, in the same frame.
  void Load(int index);
  // Like Load, but the build happens a few frames later; progress() rises from 0 to 1.
  void LoadAsync(int index, int frames = 10);
  float progress() const { return progress_; }
  bool loading() const { return pending_ >= 0; }
  // A load runs at the end of this frame (what this frame would draw is about to be replaced).
  bool loadDue() const { return pending_ >= 0 && framesLeft_ == 0; }

  // Called with every scene that finished loading.
  int OnLoaded(std::function<void(const Scene&)> fn);
  void RemoveOnLoaded(int id);

  // Runs a queued load if it is due; called by the World at the end of a frame.
  void EndFrame();

 private:
  void LoadNow(int index);
  static constexpr int kMaxLoadsPerFrame = 4;  // a scene that loads itself cannot loop
  World& world_;
  std::vector<std::string> buildList_;
  Scene current_;
  int pending_ = -1;
  int framesLeft_ = 0;
  int framesTotal_ = 0;
  float progress_ = 1;
  int nextId_ = 1;
  std::map<int, std::function<void(const Scene&)>> onLoaded_;
};

}  // namespace engine
