#pragma once
// DrawnPose layers: components that each add one drawn-only motion to their entity's DrawnPose (see
// engine/core/transform.hpp). Every frame, in the Animate phase after tweens and animators, the
// Poses module resets the pose of every entity it touched and lets each live layer add its step,
// in the order the layers were added. A layer is a pure function of the game clock, so motion is
// repeatable, stops while the clock is paused and never moves logic positions.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/module.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/visual.hpp"

namespace engine {

class PoseLayer : public Component {
 public:
  // Adds this layer's part to `pose` at game time `now` (seconds).
  virtual void Apply(DrawnPose& pose, double now) = 0;
  void OnEnable() override;
};

class Poses : public Module {
 public:
  explicit Poses(World& world) : world_(world) {}
  int Order() const override { return 20; }  // after tweens (0) and animators (10)
  void Animate(World&) override;
  // Applies the layer at once too, so the first frame drawn already shows it.
  void Add(PoseLayer& layer);
  size_t layerCount() const { return layers_.size(); }

 private:
  World& world_;
  std::vector<Ref<PoseLayer>> layers_;
  std::vector<Ref<Entity>> touched_;
};

}  // namespace engine
