#pragma once
// The Renderer module draws every active camera, in ascending depth, into one ARGB8888 frame of
// the screen's size with a software renderer, and hands the finished frame to the platform.
// Headless runs draw only when asked (RenderNow, Screenshot), which keeps scripts fast.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/module.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/image_runs.hpp"
#include "engine/render/steady_layers.hpp"
#include "engine/render/steady_shapes.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

class Camera;

struct RenderStats {
  int cameras = 0;
  int drawables = 0;
  int images = 0;     // DrawImage calls that reached the frame
  int triangles = 0;  // untextured triangles
  int imageTriangles = 0;
  int copiesMade = 0;   // steady copies made at a drawn size, turn and tint
  int layersDrawn = 0;  // steady runs of calls drawn from their layers
};

class Renderer : public Module, public RenderContext {
 public:
  explicit Renderer(World& world);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;

  int Order() const override { return 1000; }  // after every other module's Render hook
  void Render(World&) override;
  // The last frame of the scene being replaced is kept for the transition.
  void SceneUnloading(World&) override;
  // A new scene keeps only the textures the last frame drew (the persistent UI's, mostly).
  void SceneLoaded(World&) override;

  // Draw in every frame's render phase; defaults to off on a headless platform. A frame that
  // ends with a scene load is not drawn (the next one shows the new scene), unless the frame
  // before it was not drawn either.
  bool renderEveryFrame;
  // Seconds of the game clock's unscaled time over which the last frame of a replaced scene
  // fades out over the new one; 0 cuts. A headless run that has never drawn has nothing to fade
  // from, and stays as fast as it was.
  double transitionSeconds = 0.22;
  bool inTransition() const { return fading_; }

  // Draws the current state now and presents it; returns the frame (owned by the renderer).
  SDL_Surface* RenderNow();
  // The last finished frame, or null before the first.
  SDL_Surface* frame() const { return frameDone_ ? (frameLent_ ? outgoing_ : frame_) : nullptr; }
  // Draws the current state and writes it as a PNG, creating missing parent folders. On
  // failure the frame is not written, the reason is logged and put in `error`.
  bool Screenshot(const std::string& path, std::string* error = nullptr);

  // An image drawn before was changed in place; its copy is refreshed on the next draw.
  void ImageChanged(SDL_Surface* image);

  const RenderStats& stats() const { return stats_; }

  // RenderContext, valid while a camera is drawing.
  float pixelsPerUnit() const override { return ppu_; }
  void DrawImage(SDL_Surface* image, const Mat4& localToWorld, Bounds rect, Color tint,
                 bool flipX = false, bool flipY = false) override;
  void DrawImageTriangles(SDL_Surface* image, const std::vector<ImageVertex>& vertices) override;
  void DrawTriangles(const std::vector<Vec2>& worldVertices, Color color) override;
  Vec2 viewPixels() const override { return viewSize_; }
  void FillView(SDL_Surface* column) override;
  bool FillBox(const Mat4& localToWorld, Bounds rect, Color color) override;
  bool FillShape(const Mat4& localToWorld, Bounds rect, const FlatShape& shape,
                 Color tint) override;
  void SetClip(const Bounds* worldBox) override;

 private:
  struct TextureEntry {
    SDL_Texture* texture;
    long lastUse;
    bool opaque;  // every pixel has full alpha
  };
  // A ready-made copy of an image, kept as runs holding their own pixels (no transparent ones):
  // tinted (turn kUnturned, at the image's size) or scaled, turned, mirrored and tinted at one
  // pixel size; or, untinted and unturned, the runs of the image itself (`image`).
  struct CopyEntry {
    SDL_Surface* image;  // null for a copy
    ImageRuns runs;
    int w, h;  // pixels
    size_t bytes;
    long lastUse;
  };
  struct CopyKey {
    SDL_Surface* image;
    uint32_t tint;  // ARGB
    int turn;       // hundredths of a degree
    int w, h, flip;
    bool operator==(const CopyKey&) const = default;
  };
  struct CopyHash {
    size_t operator()(const CopyKey& k) const;
  };
  // Opaque triangles drawn the same frame after frame (the lines of a drawing), with the pixels
  // they cover; `at` is the layer's top-left pixel in the viewport.
  struct SteadyTriangles {
    std::vector<SDL_Vertex> vertices;
    ImageRuns runs;
    SDL_Point at;
    long lastUse;
  };
  static constexpr int kUnturned = -1 << 30;
  bool EnsureFrame();
  void DrawCamera(Camera& camera);
  Vec2 ToPixels(Vec3 world) const;
  // The box around `points` (viewport pixels) lies wholly outside the view: nothing to draw.
  bool OutsideView(std::initializer_list<Vec2> points) const;
  // `box` (frame pixels) covers only a part of the frame's rows.
  bool PartRows(const SDL_Rect& box) const;
  // Bottom-left, bottom-right and top-left corners of `rect` in viewport pixels.
  struct Corners {
    Vec2 bl, br, tl;
  };
  Corners CornersOf(const Mat4& localToWorld, Bounds rect) const;
  // The viewport pixels `rect` covers when it lies square to the screen, else none.
  std::optional<SDL_FRect> SquareBox(const Mat4& localToWorld, Bounds rect) const;
  // The box of `rect` when it is drawn as a square turned any way (a circle's); none otherwise.
  std::optional<SDL_FRect> CircleBox(const Mat4& localToWorld, Bounds rect) const;
  TextureEntry* TextureFor(SDL_Surface* image);
  // The copy of `key` if it exists, or made now if the same copy was asked for in the last
  // frame (so a tint or a turn that changes every frame, a fade say, makes no copies); null
  // otherwise: the caller draws the plain image.
  const CopyEntry* StableCopy(const CopyKey& key);
  SDL_Surface* MakeTinted(SDL_Surface* image, uint32_t tint);
  SDL_Surface* MakeTurned(const CopyKey& key, double angle);
  // A transparent layer of `w` x `h` pixels that `draw` draws on, read back (owned by the
  // caller; null on failure); the frame's viewport, clip and target are kept.
  SDL_Surface* Offscreen(int w, int h, const std::function<void()>& draw);
  // The kept pixels of `vertices` (viewport pixels) if the same were drawn in the last frame
  // too; null otherwise.
  const SteadyTriangles* StableTriangles(const std::vector<SDL_Vertex>& vertices);
  void SweepTriangles(bool sceneLoaded);
  // Composites an image at its own size with its top-left pixel at (x, y) of the viewport,
  // inside the clip; false when it must go through SDL.
  // Where viewport pixel (x, y) lies in the frame and the clip there, with the queued drawing
  // flushed; false when nothing of the view is left to draw on.
  bool DirectPlace(float x, float y, SDL_Point& at, SDL_Rect& box);
  bool DrawDirect(const SDL_Surface& image, float x, float y);
  bool DrawDirect(const CopyEntry& copy, float x, float y);
  // The viewport cut by the clip, in frame pixels, with the queued drawing flushed; false when
  // nothing of it is left.
  bool ViewClip(SDL_Rect& box);
  void Free(const TextureEntry& entry);
  void Free(const CopyEntry& entry);
  void Pin(SDL_Surface* image);
  void Unpin(SDL_Surface* image);
  // Nobody but this renderer holds the image any more.
  bool Orphan(SDL_Surface* image) const;
  void DropTexture(SDL_Surface* image);
  void SweepTextures(bool sceneLoaded);
  void DrawTranslucent(std::vector<SDL_Vertex>& vertices, unsigned char alpha);
  void DrawOutgoing();
  void DropOutgoing();
  void ForgetAsked();  // at the end of a frame: this frame's asks become the last frame's
  SteadyLayers::Host LayerHost();
  void Replay(const engine::DrawCall& call);
  bool Compose(const std::vector<engine::DrawCall>& calls, size_t from, size_t to,
               std::vector<LayerPiece>& pieces, int& images);
  // The frame pixels a recorded image, box or shape call may cover, with a margin.
  SDL_Rect PixelBox(const engine::DrawCall& call) const;
  // Whether FillBox / FillShape draws `rect` itself (else the caller draws an image).
  bool Fills(const Mat4& localToWorld, Bounds rect, const FlatShape* shape) const;

  World& world_;
  SDL_Surface* frame_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* scratch_ = nullptr;  // screen-sized layer for translucent triangles
  bool frameDone_ = false;
  bool skippedLast_ = false;
  long renderCount_ = 0;
  long drawnInFrame_ = -1;  // clock frame of the last finished frame
  // The transition: a copy of the replaced scene's last frame, and when it was replaced.
  // Kept from one switch to the next, so that a switch allocates no screen-sized memory.
  SDL_Surface* outgoing_ = nullptr;
  bool fading_ = false;
  // The last finished frame's pixels are the snapshot's until the next frame is drawn.
  bool frameLent_ = false;
  double outgoingSince_ = 0;
  long outgoingFrame_ = -1;
  // Textures of the images drawn, each holding a reference on its image so that its memory
  // cannot be reused while the texture exists.
  std::unordered_map<SDL_Surface*, TextureEntry> textures_;
  std::unordered_map<CopyKey, CopyEntry, CopyHash> copies_;
  std::unordered_map<size_t, SteadyTriangles> triangles_;  // by a hash of their vertices
  std::unordered_set<size_t> trianglesAskedLast_, trianglesAskedNow_;
  SteadyShapes shapes_;  // flat shapes drawn frame after frame
  size_t copyBytes_ = 0;
  // Copies asked for in the last frame and in this one. Each entry holds a reference on its
  // image, so that a freed image's memory cannot come back as another image taken for it.
  std::unordered_set<CopyKey, CopyHash> askedLast_, askedNow_;
  std::unordered_map<SDL_Surface*, int> pins_;  // references this renderer holds
  std::vector<class Drawable*> queue_;
  std::vector<SDL_Vertex> imageVertices_;  // scratch for DrawImageTriangles
  RenderStats stats_;
  // A camera with steady layers records its calls, drawn when the camera's drawables are done.
  bool recording_ = false;
  bool clipped_ = false;  // a recorded clip is on: the calls under it are drawn as made
  // Composing a layer: the calls must draw straight into the frame's pixels, not through SDL.
  bool composing_ = false;
  bool composeFailed_ = false;
  SteadyLayers layers_{LayerHost()};
  // A transparent layer of the frame's size that layers are composited on, made at the first
  // one and kept transparent between them.
  SDL_Surface* layerScratch_ = nullptr;
  // The camera being drawn: world centre, pixels per unit and viewport size in pixels.
  Vec2 eye_{};
  float ppu_ = kDefaultPpu;
  Vec2 viewSize_{};
  static constexpr float kDefaultPpu = 100;
};

}  // namespace engine
