#include "engine/render/steady_layers.hpp"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Layers not drawn for this many frames are let go (a blinking caret comes back to both of its
// layers within that).
constexpr long kIdleFrames = 120;
// Beyond this many bytes of layers, the longest unused go first.
constexpr size_t kBudgetBytes = 8u << 20;
// Runs of calls that could not be composited (one needed SDL), remembered up to this many.
constexpr size_t kMaxUnfit = 256;
// Fewer steady calls in a row than this are drawn as made: their own caches serve them as well.
constexpr size_t kMinCalls = 2;

size_t Mix(size_t h, size_t v) { return h * 0x9E3779B97F4A7C15ull + v; }

size_t HashBytes(const void* data, size_t n, size_t h = 0) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    h = Mix(h, word);
  }
  for (size_t i = n / 8 * 8; i < n; ++i) h = Mix(h, p[i]);
  return h;
}

DrawCall Made(const DrawCall::Params& p) {
  DrawCall c;
  c.params = p;
  size_t n = 0;
  auto put = [&](const auto& value) {
    static_assert(sizeof value % 4 == 0);
    std::memcpy(&c.key[n], &value, sizeof value);
    n += sizeof value / 4;
  };
  put(reinterpret_cast<uintptr_t>(p.image));
  put(p.matrix.m);
  for (float v : {p.rect.center.x, p.rect.center.y, p.rect.size.x, p.rect.size.y}) put(v);
  for (const Color& k : {p.color, p.shape.fill, p.shape.outline}) put(k);
  for (float v : {p.shape.size.x, p.shape.size.y, p.shape.radius, p.shape.outlineWidth}) put(v);
  put(uint32_t(p.kind) | uint32_t(p.flipX) << 8 | uint32_t(p.flipY) << 16 |
      uint32_t(p.shape.ellipse) << 24);
  c.hash = HashBytes(c.key.data(), n * 4);
  return c;
}

}  // namespace

DrawCall DrawCall::Image(SDL_Surface* image, const Mat4& m, Bounds rect, Color tint, bool flipX,
                         bool flipY) {
  return Made({.image = image,
               .matrix = m,
               .rect = rect,
               .color = tint,
               .kind = kImage,
               .flipX = flipX,
               .flipY = flipY});
}

DrawCall DrawCall::Box(const Mat4& m, Bounds rect, Color color) {
  return Made({.matrix = m, .rect = rect, .color = color, .kind = kBox});
}

DrawCall DrawCall::Shape(const Mat4& m, Bounds rect, const FlatShape& shape, Color tint) {
  return Made({.matrix = m, .rect = rect, .color = tint, .shape = shape, .kind = kShape});
}

DrawCall DrawCall::Other(std::function<void()> draw) {
  DrawCall c;
  c.params = {};
  c.params.kind = kOther;
  c.other = std::move(draw);
  return c;
}

void SteadyLayers::Begin(LayerView view) {
  view_ = view;
  calls_.clear();
}

void SteadyLayers::Record(DrawCall call) {
  if (call.kind() != DrawCall::kOther) steadyNow_.insert(call.hash);
  calls_.push_back(std::move(call));
}

void SteadyLayers::DrawRecorded() {
  auto steady = [&](const DrawCall& c) {
    return c.kind() != DrawCall::kOther && steadyLast_.contains(c.hash);
  };
  for (size_t i = 0; i < calls_.size();) {
    size_t end = i;
    while (end < calls_.size() && steady(calls_[end])) ++end;
    if (end - i >= kMinCalls) {
      DrawRun(i, end);
      i = end;
    } else {
      host_.draw(calls_[i]);
      ++i;
    }
  }
  calls_.clear();
}

size_t SteadyLayers::KeyOf(size_t from, size_t to) const {
  size_t h = HashBytes(&view_, sizeof view_);
  for (size_t i = from; i < to; ++i) h = Mix(h, calls_[i].hash);
  return h;
}

bool SteadyLayers::Matches(const Layer& layer, size_t from, size_t to) const {
  if (!(layer.view == view_) || layer.calls.size() != to - from) return false;
  for (size_t i = from; i < to; ++i)
    if (layer.calls[i - from] != calls_[i].key) return false;
  return true;
}

// From its layer if there is one, made now if the same run was drawn call by call in the frame
// before, else call by call.
void SteadyLayers::DrawRun(size_t from, size_t to) {
  size_t key = KeyOf(from, to);
  auto [first, last] = layers_.equal_range(key);
  for (auto it = first; it != last; ++it)
    if (Matches(it->second, from, to)) {
      it->second.lastUse = frame_;
      host_.blit(it->second.pieces, it->second.drawn);
      return;
    }
  Layer layer{view_, {}, {}, {}, 0, 0, frame_};
  bool due = askedLast_.contains(key) && !unfit_.contains(key);
  if (due && !host_.compose(calls_, from, to, layer.pieces, layer.drawn)) {
    // The same calls would fail the same way: they are not tried again.
    if (unfit_.size() >= kMaxUnfit) unfit_.clear();
    unfit_.insert(key);
    due = false;
  }
  if (!due) {
    askedNow_.insert(key);
    for (size_t i = from; i < to; ++i) host_.draw(calls_[i]);
    return;
  }
  for (size_t i = from; i < to; ++i) {
    layer.calls.push_back(calls_[i].key);
    SDL_Surface* image = calls_[i].params.image;
    if (image && std::find(layer.images.begin(), layer.images.end(), image) == layer.images.end()) {
      host_.pin(image);
      layer.images.push_back(image);
    }
  }
  // The calls were drawn onto the layer, not onto the frame.
  host_.blit(layer.pieces, 0);
  for (const LayerPiece& piece : layer.pieces) layer.bytes += piece.runs.bytes();
  bytes_ += layer.bytes;
  layers_.emplace(key, std::move(layer));
}

void SteadyLayers::Release(Layer& layer) {
  bytes_ -= layer.bytes;
  for (SDL_Surface* image : layer.images) host_.unpin(image);
  layer.images.clear();
}

void SteadyLayers::DropIf(const std::function<bool(const Layer&)>& drop) {
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (drop(it->second)) {
      Release(it->second);
      it = layers_.erase(it);
    } else {
      ++it;
    }
  }
}

void SteadyLayers::EndFrame(bool sceneLoaded) {
  auto orphaned = [&](const Layer& l) {
    return std::any_of(l.images.begin(), l.images.end(), host_.orphan);
  };
  DropIf([&](const Layer& l) { return orphaned(l) || frame_ - l.lastUse > kIdleFrames; });
  while (bytes_ > kBudgetBytes && !layers_.empty()) {
    auto oldest = std::min_element(layers_.begin(), layers_.end(), [](auto& a, auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    Release(oldest->second);
    layers_.erase(oldest);
  }
  if (sceneLoaded) return;
  askedLast_.swap(askedNow_);
  askedNow_.clear();
  steadyLast_.swap(steadyNow_);
  steadyNow_.clear();
  ++frame_;
}

void SteadyLayers::DropImage(SDL_Surface* image) {
  DropIf([&](const Layer& l) {
    return std::find(l.images.begin(), l.images.end(), image) != l.images.end();
  });
}

void SteadyLayers::Clear() {
  for (auto& [key, layer] : layers_) Release(layer);
  layers_.clear();
  askedLast_.clear();
  askedNow_.clear();
  unfit_.clear();
  steadyLast_.clear();
  steadyNow_.clear();
  calls_.clear();
}

}  // namespace engine
