#include "engine/anim/pose_layer.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"

namespace engine {

void PoseLayer::OnEnable() { world().Get<Poses>().Add(*this); }

void Poses::Add(PoseLayer& layer) {
  Ref<PoseLayer> ref(&layer);
  if (std::find(layers_.begin(), layers_.end(), ref) == layers_.end()) layers_.push_back(ref);
  Entity& e = layer.entity();
  if (std::find(touched_.begin(), touched_.end(), Ref<Entity>(&e)) == touched_.end()) {
    e.transform().pose = {};
    touched_.push_back(&e);
    for (auto& l : layers_)
      if (PoseLayer* live = l.Get(); live && &live->entity() == &e && live != &layer)
        live->Apply(e.transform().pose, world_.clock.time);
  }
  layer.Apply(e.transform().pose, world_.clock.time);
}

void Poses::Animate(World&) {
  for (auto& e : touched_)
    if (Entity* live = e.Get()) live->transform().pose = {};
  touched_.clear();
  std::erase_if(layers_, [](const Ref<PoseLayer>& l) { return !l; });
  double now = world_.clock.time;
  for (size_t i = 0; i < layers_.size(); ++i) {  // a layer may add another as it applies
    PoseLayer* layer = layers_[i].Get();
    if (!layer || !layer->IsActiveAndEnabled()) continue;
    Entity& e = layer->entity();
    DrawnPose& pose = e.transform().pose;
    // Every pose touched before is still now, so a moved one is listed already (an entity listed
    // twice is only reset twice).
    if (pose.still) touched_.push_back(&e);
    layer->Apply(pose, now);
  }
}

}  // namespace engine
