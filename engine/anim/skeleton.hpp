#pragma once
// A small skeletal player for demonstration animations (a hand that shows a gesture, a character
// that waves). A skeleton is a list of bones, each a sprite part with a parent, a rest position,
// rotation and scale; named animations key each bone's rotation, translation, scale and
// visibility over time. The Skeleton component builds one child entity per bone (named after
// the bone, nested as the bones are, with a SpriteRenderer when the bone has a sprite) and poses
// those entities every frame.
//
// Pose rules. Each frame a bone starts from its rest pose; every track, in ascending track
// order, then writes the properties its animation keys for that bone, so a higher track wins
// where both key the same property. Keyed values are relative to the rest pose: rotation is
// added to the rest angle (degrees, counter-clockwise), translation to the rest position
// (units, in the parent bone's space), scale multiplies the rest scale; visibility is absolute.
// Rotation, translation and scale interpolate linearly between keys; visibility holds until the
// next key. Before the first key a property holds the first key's value, after the last key the
// last one. A looping animation wraps at its duration; one that does not loop stops on its last
// pose, is then complete, and keeps that pose until the track is changed or cleared.
//
// JSON form (SkeletonData::FromJson); every field but "name" has a default:
//
//   {
//     "bones": [
//       {"name": "body", "sprite": {"emoji": "🐻", "height": 1.2}},
//       {"name": "arm", "parent": "body", "x": 0.5, "y": 0.2, "rotation": 0,
//        "scaleX": 1, "scaleY": 1, "order": 1,
//        "sprite": {"svg": "<svg ...>...</svg>", "width": 0.6, "height": 0.2}}
//     ],
//     "animations": {
//       "wave": {
//         "duration": 1.0,
//         "bones": {
//           "arm": {
//             "rotate":    [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 45}],
//             "translate": [{"time": 0, "x": 0, "y": 0}],
//             "scale":     [{"time": 0, "x": 1, "y": 1}],
//             "show":      [{"time": 0, "visible": true}]
//           }
//         }
//       }
//     }
//   }
//
// A sprite is {"emoji": TEXT, "height": H}, {"svg": DOCUMENT, "width": W, "height": H} or
// {"png": PATH, "height": H}; sizes are world units, 0 or absent keeps the image's own. A bone's
// parent must come before it in the list. "duration" 0 or absent means the time of the last key.
// Times are seconds.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

struct BoneData {
  std::string name;
  std::string parent;  // empty: a child of the skeleton's own entity
  Sprite sprite{};     // none: a joint that only carries its children
  Vec2 position{};     // rest position in the parent bone's space, world units
  float rotation = 0;  // rest angle, degrees
  Vec2 scale{1, 1};
  int order = 0;  // added to the skeleton's sorting order; equal orders draw in list order
};

template <class T>
struct BoneKey {
  float time = 0;  // seconds from the start of the animation
  T value{};
};

struct BoneTimeline {
  std::string bone;
  std::vector<BoneKey<float>> rotate;    // degrees added to the rest angle
  std::vector<BoneKey<Vec2>> translate;  // added to the rest position
  std::vector<BoneKey<Vec2>> scale;      // multiplies the rest scale
  std::vector<BoneKey<bool>> show;       // whether the bone's sprite is drawn
};

struct SkeletonAnimation {
  std::string name;
  float duration = 0;  // seconds; 0: the time of the last key
  std::vector<BoneTimeline> timelines;
  // The duration, or the time of the last key when none was given.
  float Length() const;
};

struct SkeletonData {
  std::vector<BoneData> bones;
  std::vector<SkeletonAnimation> animations;

  const SkeletonAnimation* FindAnimation(std::string_view name) const;
  int FindBone(std::string_view name) const;  // -1 when there is none
  // Empty when the data can be played; otherwise what is wrong, naming the bone or animation.
  std::string Problem() const;

  // Parses the JSON form above; on failure returns nothing and puts the reason in `error`.
  static std::optional<SkeletonData> FromJson(std::string_view text, std::string* error = nullptr);
  static std::optional<SkeletonData> Load(const std::string& path, std::string* error = nullptr);
};

struct SkeletonSettings {
  SkeletonData data{};
  int sortingOrder = 0;
  float timeScale = 1;  // multiplies game time; negative counts as 0
};

// Not copyable: a clone of the entity would copy the parts without the player.
class Skeleton : public Component {
 public:
  explicit Skeleton(SkeletonSettings s = {});

  // Replaces the data and rebuilds the parts; every track is cleared. Data with a problem is
  // refused: the problem is logged and returned, and the skeleton keeps what it had.
  std::string SetData(SkeletonData data);
  const SkeletonData& data() const { return data_; }

  // Starts animation `name` on `track` (0 and up) from its beginning. An unknown name logs a
  // line, returns false and leaves the track as it was.
  bool SetAnimation(int track, const std::string& name, bool loop);
  void ClearTrack(int track);
  void ClearTracks();

  // The animation on `track` (empty when none), its play time in seconds (wrapped for loops),
  // and whether a non-looping one has reached its end.
  const std::string& animation(int track) const;
  float trackTime(int track) const;
  bool complete(int track) const;

  // Advances every track by `seconds` and poses the parts. OnUpdate calls it with the frame's
  // game time times timeScale.
  void Update(float seconds);

  // The part entity of a bone; null when there is no such bone.
  Entity* part(std::string_view bone) const;

  float timeScale;
  int sortingOrder;
  // Called once when a non-looping animation reaches its end: (track, animation name).
  std::function<void(int, const std::string&)> onComplete;

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  struct Track {
    const SkeletonAnimation* animation = nullptr;
    std::string name;
    float time = 0;
    bool loop = false;
    bool complete = false;
  };
  struct Pose {
    Vec2 position, scale;
    float rotation;
    bool visible;
  };
  void BuildParts();
  void DestroyParts();
  void ApplyPose();
  void ApplyTrack(const Track& track, std::vector<Pose>& poses) const;
  const Track* FindTrack(int track) const;

  SkeletonData data_;
  std::vector<Track> tracks_;       // index = track number; empty slots have no animation
  std::vector<Ref<Entity>> parts_;  // one per bone
  bool built_ = false;              // OnCreate has run
};

}  // namespace engine
