/*
 * Reads cut-out skeletons from JSON and plays their keyed animations on a tree of child entities,
 * one per bone. The readers turn JSON into SkeletonData and throw on a bad value, Problem() then
 * checks the rules that span bones and animations, and FromJson turns either failure into an error
 * text. BuildParts creates the entities in bone order, so parts_ and data_.bones share their
 * indices. Update advances the tracks, and ApplyPose works out the whole pose afresh from the rest
 * pose and the tracks. Tracks point into data_.animations, so they must be cleared before the data
 * is replaced.
 */
#include "engine/anim/skeleton.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {
namespace {

using nlohmann::json;

// Relies on the keys being in time order: the last key is taken as the latest.
template <class T>
float LastTime(const std::vector<BoneKey<T>>& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

// Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.2 fails. Infinite and NaN times fail
// too, since KeyBefore searches by order.
template <class T>
bool BadTimes(const std::vector<BoneKey<T>>& keys) {
  for (size_t i = 0; i < keys.size(); ++i)
    if (!std::isfinite(keys[i].time) || keys[i].time < 0 ||
        (i > 0 && keys[i].time < keys[i - 1].time))
      return true;
  return false;
}

// The index of the last key at or before `t` (0 before the first), and the blend to the next.
template <class T>
size_t KeyBefore(const std::vector<BoneKey<T>>& keys, float t, float& blend) {
  // Finds the first key later than `t`. With keys at 0, 1 and 2 and t = 1.5 that is index 2, so
  // the result is key 1 with a blend of 0.5. Among keys of equal time the last one wins, which
  // gives a sudden jump. At or past the last key the blend stays 0 and that key holds.
  auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                [](float time, const BoneKey<T>& k) { return time < k.time; });
  blend = 0;
  if (after == keys.begin()) return 0;
  size_t i = static_cast<size_t>(after - keys.begin()) - 1;
  if (i + 1 < keys.size()) {
    float span = keys[i + 1].time - keys[i].time;
    blend = span > 0 ? (t - keys[i].time) / span : 0;
  }
  return i;
}

// The keys must not be empty; ApplyTrack checks that before it samples. A blend above 0 comes only
// with a next key, so i + 1 is in range.
float Sample(const std::vector<BoneKey<float>>& keys, float t) {
  float k;
  size_t i = KeyBefore(keys, t, k);
  return k > 0 ? Lerp(keys[i].value, keys[i + 1].value, k) : keys[i].value;
}

Vec2 Sample(const std::vector<BoneKey<Vec2>>& keys, float t) {
  float k;
  size_t i = KeyBefore(keys, t, k);
  return k > 0 ? keys[i].value + (keys[i + 1].value - keys[i].value) * k : keys[i].value;
}

// Visibility is not blended: a key holds until the next one, and the first key's value also
// applies before its own time.
bool Sample(const std::vector<BoneKey<bool>>& keys, float t) {
  float k;
  return keys[KeyBefore(keys, t, k)].value;
}

// JSON reading: every failure names where it is.
struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A missing key gives the fallback, but a key that is there with the wrong type throws, even when
// it is null.
float Number(const json& o, const char* key, float fallback, const std::string& where) {
  if (!o.contains(key)) return fallback;
  const json& v = o[key];
  if (!v.is_number() || !std::isfinite(v.get<double>()))
    throw JsonError(where + "." + key + " must be a number");
  return v.get<float>();
}

std::string String(const json& o, const char* key, const std::string& where) {
  if (!o.contains(key)) return {};
  if (!o[key].is_string()) throw JsonError(where + "." + key + " must be a string");
  return o[key].get<std::string>();
}

// A missing key gives a shared null value, static so that the returned reference stays valid. Its
// size is 0, so loops over a missing array run no times; callers that walk an object test for null
// first.
const json& Member(const json& o, const char* key, json::value_t type, const std::string& where) {
  static const json kNull;
  if (!o.contains(key)) return kNull;
  if (o[key].type() != type)
    throw JsonError(where + "." + key + " must be " +
                    (type == json::value_t::array ? "an array" : "an object"));
  return o[key];
}

// When several kinds are given, emoji goes before svg and svg before png. Width is used for svg
// alone; the other two are sized by height.
Sprite ReadSprite(const json& s, const std::string& where) {
  if (!s.is_object()) throw JsonError(where + " must be an object");
  float w = Number(s, "width", 0, where), h = Number(s, "height", 0, where);
  if (w < 0 || h < 0) throw JsonError(where + ": sizes cannot be negative");
  if (s.contains("emoji")) return Sprite::Emoji(String(s, "emoji", where), h);
  if (s.contains("svg")) return Sprite::Svg(String(s, "svg", where), {w, h});
  if (s.contains("png")) return Sprite::Png(String(s, "png", where), h);
  throw JsonError(where + " needs \"emoji\", \"svg\" or \"png\"");
}

BoneData ReadBone(const json& b, const std::string& where) {
  if (!b.is_object()) throw JsonError(where + " must be an object");
  BoneData bone;
  bone.name = String(b, "name", where);
  bone.parent = String(b, "parent", where);
  if (b.contains("sprite")) bone.sprite = ReadSprite(b["sprite"], where + ".sprite");
  bone.position = {Number(b, "x", 0, where), Number(b, "y", 0, where)};
  bone.rotation = Number(b, "rotation", 0, where);
  bone.scale = {Number(b, "scaleX", 1, where), Number(b, "scaleY", 1, where)};
  if (b.contains("order") && !b["order"].is_number_integer())
    throw JsonError(where + ".order must be a whole number");
  bone.order = b.value("order", 0);
  return bone;
}

template <class T, class Read>
std::vector<BoneKey<T>> ReadKeys(const json& timeline, const char* key, const std::string& where,
                                 Read read) {
  std::vector<BoneKey<T>> keys;
  const json& list = Member(timeline, key, json::value_t::array, where);
  for (size_t i = 0; i < list.size(); ++i) {
    std::string at = where + "." + key + "[" + std::to_string(i) + "]";
    if (!list[i].is_object()) throw JsonError(at + " must be an object");
    keys.push_back({Number(list[i], "time", 0, at), read(list[i], at)});
  }
  // Keys may be written in any order; they play in time order.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const BoneKey<T>& a, const BoneKey<T>& b) { return a.time < b.time; });
  return keys;
}

SkeletonAnimation ReadAnimation(const std::string& name, const json& a, const std::string& where) {
  if (!a.is_object()) throw JsonError(where + " must be an object");
  SkeletonAnimation anim{.name = name, .duration = Number(a, "duration", 0, where)};
  const json& bones = Member(a, "bones", json::value_t::object, where);
  if (bones.is_null()) return anim;
  for (auto& [bone, t] : bones.items()) {
    std::string at = where + ".bones." + bone;
    if (!t.is_object()) throw JsonError(at + " must be an object");
    BoneTimeline line{.bone = bone};
    line.rotate = ReadKeys<float>(t, "rotate", at, [](const json& k, const std::string& w) {
      return Number(k, "angle", 0, w);
    });
    // Builds a reader with the value for an axis left out: 0 for an offset and 1 for a scale
    // factor, so that the axis stays at rest.
    auto xy = [](float fallback) {
      return [fallback](const json& k, const std::string& w) {
        return Vec2{Number(k, "x", fallback, w), Number(k, "y", fallback, w)};
      };
    };
    line.translate = ReadKeys<Vec2>(t, "translate", at, xy(0));
    line.scale = ReadKeys<Vec2>(t, "scale", at, xy(1));
    line.show = ReadKeys<bool>(t, "show", at, [](const json& k, const std::string& w) {
      if (k.contains("visible") && !k["visible"].is_boolean())
        throw JsonError(w + ".visible must be true or false");
      return k.value("visible", true);
    });
    anim.timelines.push_back(std::move(line));
  }
  return anim;
}

SkeletonData ReadData(const json& root) {
  if (!root.is_object()) throw JsonError("a skeleton must be a JSON object");
  SkeletonData data;
  const json& bones = Member(root, "bones", json::value_t::array, "skeleton");
  for (size_t i = 0; i < bones.size(); ++i)
    data.bones.push_back(ReadBone(bones[i], "bones[" + std::to_string(i) + "]"));
  const json& anims = Member(root, "animations", json::value_t::object, "skeleton");
  if (!anims.is_null())
    for (auto& [name, a] : anims.items())
      data.animations.push_back(ReadAnimation(name, a, "animations." + name));
  return data;
}

}  // namespace

// A positive duration wins even over later keys, which are then not reached. Without one, the
// latest key decides: rotate ending at 0.8 and scale at 1.2 gives 1.2.
float SkeletonAnimation::Length() const {
  if (duration > 0) return duration;
  float last = 0;
  for (const BoneTimeline& t : timelines)
    last = std::max(
        {last, LastTime(t.rotate), LastTime(t.translate), LastTime(t.scale), LastTime(t.show)});
  return last;
}

const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const {
  for (const SkeletonAnimation& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

// Gives -1 when there is no such bone. In checked data no bone has an empty name, so the empty
// parent of a root bone gives -1 as well.
int SkeletonData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

// Returns the first broken rule as text, or an empty string when the data can be built.
std::string SkeletonData::Problem() const {
  std::set<std::string> seen;
  for (const BoneData& b : bones) {
    if (b.name.empty()) return "a bone has no name";
    if (b.name.find('/') != std::string::npos)
      return "bone '" + b.name + "': a name cannot contain '/'";
    // `seen` holds only the bones before this one, so a bone cannot be its own parent and parents
    // cannot form a loop. BuildParts needs this order to find the parent's entity already made.
    if (!b.parent.empty() && !seen.count(b.parent))
      return "bone '" + b.name + "': its parent '" + b.parent + "' is not a bone listed before it";
    if (!seen.insert(b.name).second) return "bone '" + b.name + "' is listed twice";
  }
  std::set<std::string> names;
  for (const SkeletonAnimation& a : animations) {
    std::string where = "animation '" + a.name + "'";
    if (!names.insert(a.name).second) return where + " is listed twice";
    if (!std::isfinite(a.duration) || a.duration < 0) return where + ": bad duration";
    for (const BoneTimeline& t : a.timelines) {
      if (!seen.count(t.bone)) return where + " keys a bone '" + t.bone + "' that does not exist";
      if (BadTimes(t.rotate) || BadTimes(t.translate) || BadTimes(t.scale) || BadTimes(t.show))
        return where + ", bone '" + t.bone + "': key times must be ascending and not negative";
    }
  }
  return {};
}

// The parser is told not to throw and gives a discarded value for bad text; the readers do throw,
// and the catch turns that into `why`. `error` is written only on failure.
std::optional<SkeletonData> SkeletonData::FromJson(std::string_view text, std::string* error) {
  std::string why;
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    why = "not valid JSON";
  } else {
    try {
      SkeletonData data = ReadData(root);
      why = data.Problem();
      if (why.empty()) return data;
    } catch (const std::exception& e) {
      why = e.what();
    }
  }
  if (error) *error = why;
  return std::nullopt;
}

std::optional<SkeletonData> SkeletonData::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open skeleton file '" + path + "'";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  auto data = FromJson(text.str(), &why);
  if (!data && error) *error = "skeleton file '" + path + "': " + why;
  return data;
}

Skeleton::Skeleton(SkeletonSettings s)
    : timeScale(s.timeScale), sortingOrder(s.sortingOrder), data_(std::move(s.data)) {}

// Refused data leaves the old data, tracks and parts as they were. Before OnCreate the new data is
// just stored, and the parts are built from it later.
std::string Skeleton::SetData(SkeletonData data) {
  if (std::string problem = data.Problem(); !problem.empty()) {
    Log::Error("skeleton data refused: " + problem);
    return problem;
  }
  // Each track points at an animation inside data_, so the tracks go before the assignment below
  // frees those animations.
  tracks_.clear();
  data_ = std::move(data);
  if (built_) {
    DestroyParts();
    BuildParts();
  }
  return {};
}

// Data given to the constructor is first checked here. If it is refused, the component carries on
// with no bones instead of failing.
void Skeleton::OnCreate() {
  built_ = true;
  if (std::string problem = data_.Problem(); !problem.empty()) {
    Log::Error("skeleton on '" + entity().Path() + "' cannot be built: " + problem);
    data_ = {};
  }
  BuildParts();
}

void Skeleton::OnDestroy() { parts_.clear(); }

// Adds one entry for each bone, with or without a sprite, so that indices match data_.bones. For
// the bones "body" and "arm" (parent "body"), arm finds index 0 and goes under parts_[0]; a bone
// without a parent goes under this entity.
void Skeleton::BuildParts() {
  parts_.clear();
  for (const BoneData& bone : data_.bones) {
    int parent = data_.FindBone(bone.parent);
    Transform* under =
        parent >= 0 ? &parts_[static_cast<size_t>(parent)]->transform() : &entity().transform();
    Entity& part = world().Create({.name = bone.name,
                                   .parent = under,
                                   .position = bone.position,
                                   .euler = {0, 0, bone.rotation},
                                   .scale = {bone.scale.x, bone.scale.y, 1}});
    if (!bone.sprite.empty())
      part.Add<SpriteRenderer>(
          SpriteRendererSettings{.sprite = bone.sprite, .sortingOrder = sortingOrder + bone.order});
    parts_.push_back(&part);
  }
  ApplyPose();
}

void Skeleton::DestroyParts() {
  // A destroyed part takes its children with it, and their handles test false at once.
  for (Ref<Entity>& part : parts_)
    if (Entity* e = part.Get()) world().Destroy(*e);
  parts_.clear();
}

// Replaces whatever the track held. Setting track 2 on an empty list makes three slots; 0 and 1
// have no animation and are skipped everywhere. An unknown name or a negative track leaves the
// tracks unchanged.
bool Skeleton::SetAnimation(int track, const std::string& name, bool loop) {
  const SkeletonAnimation* anim = track >= 0 ? data_.FindAnimation(name) : nullptr;
  if (!anim) {
    Log::Warning("skeleton on '" + entity().Path() + "': " +
                 (track < 0 ? "track numbers start at 0" : "no animation named '" + name + "'"));
    return false;
  }
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
  tracks_[static_cast<size_t>(track)] = {.animation = anim, .name = name, .loop = loop};
  ApplyPose();
  return true;
}

// The slot is emptied, not removed, so higher tracks keep their numbers.
void Skeleton::ClearTrack(int track) {
  if (track >= 0 && static_cast<size_t>(track) < tracks_.size())
    tracks_[static_cast<size_t>(track)] = {};
  ApplyPose();
}

void Skeleton::ClearTracks() {
  tracks_.clear();
  ApplyPose();
}

const Skeleton::Track* Skeleton::FindTrack(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  const Track& t = tracks_[static_cast<size_t>(track)];
  return t.animation ? &t : nullptr;
}

const std::string& Skeleton::animation(int track) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kNone;
  const Track* t = FindTrack(track);
  return t ? t->name : kNone;
}

float Skeleton::trackTime(int track) const {
  const Track* t = FindTrack(track);
  return t ? t->time : 0;
}

bool Skeleton::complete(int track) const {
  const Track* t = FindTrack(track);
  return t && t->complete;
}

// Null for an unknown bone, before the parts are built, and once the part has been destroyed.
Entity* Skeleton::part(std::string_view bone) const {
  int i = data_.FindBone(bone);
  return i >= 0 && static_cast<size_t>(i) < parts_.size() ? parts_[static_cast<size_t>(i)].Get()
                                                          : nullptr;
}

// A negative timeScale counts as 0, so animations stop but do not run backwards.
void Skeleton::OnUpdate() {
  Update(static_cast<float>(world().clock.delta) * std::max(timeScale, 0.0f));
}

void Skeleton::Update(float seconds) {
  if (!(seconds >= 0)) seconds = 0;  // also catches NaN
  // Names are copied and the callbacks wait until the loop and the pose are done, because
  // onComplete may call SetAnimation or SetData, which change tracks_.
  std::vector<std::pair<int, std::string>> finished;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    if (!t.animation || t.complete) continue;
    float length = t.animation->Length();
    t.time += seconds;
    if (t.loop) {
      // Keeps the overshoot: at length 1.2, a time of 1.1 plus 0.3 wraps to 0.2. A zero length
      // would make fmod give NaN, so the time stays at 0.
      t.time = length > 0 ? std::fmod(t.time, length) : 0;
    } else if (t.time >= length) {
      // Held at the end, so a finished track goes on showing its last pose until it is replaced or
      // cleared.
      t.time = length;
      t.complete = true;
      finished.emplace_back(static_cast<int>(i), t.name);
    }
  }
  ApplyPose();
  if (onComplete)
    for (auto& [track, name] : finished) onComplete(track, name);
}

// Keys are relative to the rest pose: rest rotation 30 with a key of 15 gives 45, and rest scale 2
// with a key of 1.5 gives 3. Values are set, not added to those of earlier tracks, so where two
// tracks key the same property of a bone the higher one wins, and properties it does not key keep
// the lower one's value.
void Skeleton::ApplyTrack(const Track& track, std::vector<Pose>& poses) const {
  for (const BoneTimeline& line : track.animation->timelines) {
    int i = data_.FindBone(line.bone);
    if (i < 0) continue;
    const BoneData& rest = data_.bones[static_cast<size_t>(i)];
    Pose& p = poses[static_cast<size_t>(i)];
    float t = track.time;
    if (!line.rotate.empty()) p.rotation = rest.rotation + Sample(line.rotate, t);
    if (!line.translate.empty()) p.position = rest.position + Sample(line.translate, t);
    if (!line.scale.empty()) {
      Vec2 s = Sample(line.scale, t);
      p.scale = {rest.scale.x * s.x, rest.scale.y * s.y};
    }
    if (!line.show.empty()) p.visible = Sample(line.show, t);
  }
}

void Skeleton::ApplyPose() {
  // Before the parts are built the sizes differ and there is nothing to pose; BuildParts calls
  // this again once they exist.
  if (parts_.size() != data_.bones.size()) return;
  std::vector<Pose> poses;
  poses.reserve(data_.bones.size());
  // Starting from rest each time means that a bone no longer keyed by any track goes back to its
  // rest pose.
  for (const BoneData& b : data_.bones) poses.push_back({b.position, b.scale, b.rotation, true});
  for (const Track& t : tracks_)
    if (t.animation) ApplyTrack(t, poses);
  for (size_t i = 0; i < poses.size(); ++i) {
    Entity* part = parts_[i].Get();
    if (!part) continue;
    Transform& tr = part->transform();
    // Bones are posed in x and y only, so a z set on the part from elsewhere is kept.
    tr.localPosition = {poses[i].position.x, poses[i].position.y, tr.localPosition.z};
    tr.localEuler = {0, 0, poses[i].rotation};
    tr.localScale = {poses[i].scale.x, poses[i].scale.y, 1};
    if (auto* sprite = part->Get<SpriteRenderer>()) {
      // Switches off only this bone's own sprite; child bones keep their own visibility. The order
      // is written again each time, so a change to sortingOrder shows at the next pose.
      sprite->SetEnabled(poses[i].visible);
      sprite->sortingOrder = sortingOrder + data_.bones[i].order;
    }
  }
}

}  // namespace engine
