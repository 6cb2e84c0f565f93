#pragma once
// Drawing that a camera repeats frame after frame (a UI's panels, texts, icons and buttons) is
// kept as layers: a run of calls made the same in the frame before, one after another, is
// composited once onto a layer of its own, the second frame running it is asked for, and from
// then on drawn with one pass over its pixels, opaque ones copied rather than blended again over
// what lies under them. Every other call is drawn as it is made.
#include <SDL2/SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/drawable.hpp"
#include "engine/render/image_runs.hpp"

namespace engine {

// One drawing call of a camera, recorded to be drawn once the camera's calls are known.
struct DrawCall {
  enum Kind : uint8_t { kImage, kBox, kShape, kOther };
  struct Params {
    SDL_Surface* image;
    Mat4 matrix;
    Bounds rect;
    Color color;
    FlatShape shape;
    uint8_t kind, flipX, flipY;
  };
  static DrawCall Image(SDL_Surface* image, const Mat4& m, Bounds rect, Color tint, bool flipX,
                        bool flipY);
  static DrawCall Box(const Mat4& m, Bounds rect, Color color);
  static DrawCall Shape(const Mat4& m, Bounds rect, const FlatShape& shape, Color tint);
  // Any other call (triangles, a clip), drawn by `draw` and never kept in a layer.
  static DrawCall Other(std::function<void()> draw);

  // What decides the pixels of an image, box or shape call, word by word (no padding).
  using Key = std::array<uint32_t, 40>;

  Params params;
  std::function<void()> other;  // kOther
  Key key{};
  size_t hash = 0;
  Kind kind() const { return static_cast<Kind>(params.kind); }
};

// Where a camera draws: calls kept in a layer are drawn only in the view they were made for.
struct LayerView {
  float eyeX, eyeY, ppu;
  int x, y, w, h;
  bool operator==(const LayerView&) const = default;
};

// Part of a layer: the runs of a band of rows, from its top-left pixel.
struct LayerPiece {
  ImageRuns runs;
  SDL_Point at;
};

class SteadyLayers {
 public:
  // What drawing a camera's calls needs of the renderer.
  struct Host {
    std::function<void(const DrawCall&)> draw;  // one call, as if it had not been recorded
    // Composites calls [from, to) onto a transparent layer; false when one of them cannot be.
    // `images` is how many images the calls drew.
    std::function<bool(const std::vector<DrawCall>&, size_t from, size_t to,
                       std::vector<LayerPiece>& pieces, int& images)>
        compose;
    std::function<void(const std::vector<LayerPiece>&, int images)> blit;  // a layer
    std::function<void(SDL_Surface*)> pin, unpin;  // keeps an image's memory its own
    std::function<bool(SDL_Surface*)> orphan;      // nobody but the renderer holds the image
  };
  explicit SteadyLayers(Host host) : host_(std::move(host)) {}
  ~SteadyLayers() { Clear(); }
  SteadyLayers(const SteadyLayers&) = delete;

  // Starts recording a camera's calls.
  void Begin(LayerView view);
  void Record(DrawCall call);
  // Draws the recorded calls in order: steady runs of them from their layers, the rest as made.
  void DrawRecorded();
  // Ends a frame (or a scene load): layers whose images nobody else holds any more go, and
  // those unused for a while, and the oldest beyond the budget. The shell of a UI outlives a
  // scene, so its layers stay over a load.
  void EndFrame(bool sceneLoaded);
  // Layers that drew `image` are dropped (its pixels changed or it goes away).
  void DropImage(SDL_Surface* image);
  void Clear();
  size_t bytes() const { return bytes_; }
  size_t count() const { return layers_.size(); }

 private:
  struct Layer {
    LayerView view;
    std::vector<DrawCall::Key> calls;
    std::vector<SDL_Surface*> images;  // pinned, one each
    std::vector<LayerPiece> pieces;
    size_t bytes;
    int drawn;  // images the calls draw
    long lastUse;
  };
  size_t KeyOf(size_t from, size_t to) const;
  bool Matches(const Layer& layer, size_t from, size_t to) const;
  void DrawRun(size_t from, size_t to);
  void Release(Layer& layer);
  void DropIf(const std::function<bool(const Layer&)>& drop);

  Host host_;
  LayerView view_{};
  std::vector<DrawCall> calls_;
  std::unordered_multimap<size_t, Layer> layers_;
  std::unordered_set<size_t> steadyLast_, steadyNow_;  // hashes of the calls of a frame
  std::unordered_set<size_t> askedLast_, askedNow_;    // keys of runs drawn call by call
  std::unordered_set<size_t> unfit_;                   // keys of runs that cannot be layers
  size_t bytes_ = 0;
  long frame_ = 0;
};

}  // namespace engine
