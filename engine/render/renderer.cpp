/*
 * Draws the world through its active cameras into one surface in memory and hands that to the
 * platform. RenderNow runs the cameras by depth, and DrawCamera sorts the drawables, whose Draw
 * methods come back through calls such as DrawImage and FillShape. Some of these queue work in
 * SDL's software renderer and others write into frame_ directly, so the queue has to be flushed
 * before a direct write. While recording_ is set, calls are only noted and are played later
 * through Replay, perhaps onto a layer by Compose. Cached textures and copies pin their source
 * images, and sweeps after each frame release the idle ones.
 */
#include "engine/render/renderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <type_traits>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/blend.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/flat_shape.hpp"

namespace engine {
namespace {

// Textures not drawn for this many frames are released (their image may stay in the cache).
constexpr long kTextureIdleFrames = 120;
// Copies not drawn for this many frames are released (longer than an idle motion's cycle, so
// that a sway comes back to the copies of its last swing).
constexpr long kCopyIdleFrames = 300;
// Beyond this many bytes of copies, the longest unused go first.
constexpr size_t kCopyBudgetBytes = 12u << 20;
constexpr Uint32 kWhite = 0xFFFFFFFF;

// Gives the pixel word of an ARGB8888 surface, so the result can be written into the frame as it
// is: opaque red becomes 0xFFFF0000.
Uint32 Pack(SDL_Color c) {
  return Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | Uint32(c.b);
}

// Clamping first keeps the cast within a byte; 0.5 gives 127.5 and rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp(v, 0, 1) * 255)); }

// Surfaces whose pixel memory is allocated and freed alike.
bool SameAllocation(const SDL_Surface& a, const SDL_Surface& b) {
  // Surfaces that trade pixel pointers later free each other's memory, and SDL chooses how to free
  // it from these flags.
  const Uint32 kinds = SDL_PREALLOC | SDL_SIMD_ALIGNED;
  return (a.flags & kinds) == (b.flags & kinds);
}

// Starts and ends with no slope, so a fade has no visible jerk: 0.25 gives about 0.16, 0.5 stays
// 0.5.
float EaseInOut(float t) { return t * t * (3 - 2 * t); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

bool Opaque(SDL_Surface* s) {
  // Other formats and surfaces that need locking count as not opaque, which costs only the faster
  // copy in DrawImage.
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return false;
  for (int y = 0; y < s->h; ++y) {
    auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}

}  // namespace

// Only a headless platform turns off drawing every frame; with no platform at all it stays on.
Renderer::Renderer(World& world)
    : renderEveryFrame(!(world.platform() && world.platform()->headless())), world_(world) {}

Renderer::~Renderer() {
  // Gives frame_ its own pixels back if they were lent to the snapshot, before either surface is
  // freed.
  DropOutgoing();
  // The loop over pins_ ends only because DropTexture gives back the pins of its image, so a new
  // cache that pins images must be released there too. All this precedes SDL_DestroyRenderer,
  // since textures belong to their renderer, and the frame goes last because the renderer draws
  // into it.
  layers_.Clear();
  while (!pins_.empty()) DropTexture(pins_.begin()->first);
  if (scratch_) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  if (layerScratch_) SDL_FreeSurface(layerScratch_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (frame_) SDL_FreeSurface(frame_);
}

void Renderer::Render(World&) {
  if (!renderEveryFrame) return;
  // A frame with a scene load due is skipped, but not two in a row: a load that stays due still
  // lets every second frame be drawn.
  skippedLast_ = world_.scenes().loadDue() && !skippedLast_;
  if (!skippedLast_) RenderNow();
}

// Makes sure there is a frame of the platform's current screen size and a renderer drawing into
// it. False means there is nothing to draw into, and callers must then leave frame_ and renderer_
// alone.
bool Renderer::EnsureFrame() {
  Platform* p = world_.platform();
  int w = p ? p->screenWidth() : 720, h = p ? p->screenHeight() : 1280;
  if (w <= 0 || h <= 0) return false;
  if (frame_ && frame_->w == w && frame_->h == h) return true;
  // The size has changed or nothing exists yet. Whatever was made with the old renderer has to go
  // before it, and the snapshot no longer fits the new frame.
  DropOutgoing();
  layers_.Clear();
  while (!pins_.empty()) DropTexture(pins_.begin()->first);
  if (scratch_) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  if (layerScratch_) SDL_FreeSurface(layerScratch_);
  layerScratch_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (frame_) SDL_FreeSurface(frame_);
  renderer_ = nullptr;
  // The new surface holds no finished picture, so SceneUnloading must not take a snapshot of it.
  frameDone_ = false;
  frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (frame_) renderer_ = SDL_CreateSoftwareRenderer(frame_);
  if (!renderer_) {
    Log::Error(std::string("cannot create the software renderer: ") + SDL_GetError());
    // No half-made pair is left behind: with frame_ null the next call tries again from the start.
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = nullptr;
    return false;
  }
  return true;
}

// Draws one frame now, whatever renderEveryFrame says, and returns the renderer's own surface,
// which the caller must not free. Null means no frame could be made.
SDL_Surface* Renderer::RenderNow() {
  if (!EnsureFrame()) return nullptr;
  // Counts rendered frames, not clock frames. The lastUse of each texture, copy and triangle layer
  // is measured against it, so it moves on before anything is drawn.
  ++renderCount_;
  stats_ = {};
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Areas that no camera covers turn black instead of keeping old pixels, which after a scene
  // change are those of an earlier snapshot.
  SDL_RenderClear(renderer_);
  std::vector<Camera*> cameras;
  for (Camera* c : world_.FindAll<Camera>())
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  // Lower depths are drawn first and lie underneath; cameras of equal depth keep the order in
  // which they were found.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cameras) DrawCamera(*c);
  DrawOutgoing();
  // Present and the callers read the surface's pixels, so queued drawing has to land there first.
  SDL_RenderFlush(renderer_);
  frameDone_ = true;
  // The frame's memory now holds a new picture, so DropOutgoing must no longer swap the snapshot's
  // pixels back into it.
  frameLent_ = false;
  drawnInFrame_ = world_.clock.frame;
  // The sweeps run after the flush, when nothing queued still needs a texture they may destroy.
  SweepTextures(false);
  shapes_.EndFrame(false);
  SweepTriangles(false);
  layers_.EndFrame(false);
  // Comes once per drawn frame, as it turns this frame's requests into the ones StableCopy accepts
  // in the next.
  ForgetAsked();
  if (Platform* p = world_.platform()) p->Present(frame_);
  return frame_;
}

// Draws one camera's view: sets the viewport, clears it if asked, fixes the scale used by
// ToPixels, then draws the visible drawables in order, at once or by way of the recorded layers.
void Renderer::DrawCamera(Camera& camera) {
  const Viewport& v = camera.viewport;
  float W = static_cast<float>(frame_->w), H = static_cast<float>(frame_->h);
  // The viewport is given in shares of the frame measured from the bottom, SDL's from the top. On
  // a frame 1280 high, y 0.75 with h 0.25 gives a top of 0 and a height of 320.
  SDL_Rect vp{static_cast<int>(std::lround(v.x * W)),
              static_cast<int>(std::lround((1 - v.y - v.h) * H)),
              static_cast<int>(std::lround(v.w * W)), static_cast<int>(std::lround(v.h * H))};
  if (vp.w <= 0 || vp.h <= 0 || camera.halfHeight <= 0) return;
  ++stats_.cameras;
  SDL_RenderSetViewport(renderer_, &vp);
  if (camera.clear) {
    SDL_Color bg = ToSdl(camera.background);
    if (PartRows(vp)) {
      // FillPixels writes to the frame at once, so what earlier cameras queued must be drawn
      // before it or it would land on top.
      SDL_RenderFlush(renderer_);
      FillPixels(Pack(bg), vp, *frame_, Caching::Keep);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
      SDL_RenderFillRect(renderer_, nullptr);
    }
  }
  // ToPixels, OutsideView and the fills read these three values, so they must be set before any
  // drawable draws.
  eye_ = camera.transform().position().xy();
  // A view 1280 pixels high with a halfHeight of 5 shows 10 units, at 128 pixels per unit. The
  // width follows from the same scale.
  ppu_ = v.h * H / (2 * camera.halfHeight);
  viewSize_ = {static_cast<float>(vp.w), static_cast<float>(vp.h)};

  struct Item {
    Drawable* drawable;
    float z;
  };
  std::vector<Item> items;
  for (Drawable* d : world_.FindAll<Drawable>()) {
    int layer = d->entity().layer;
    // The range is tested before the shift, because shifting by a negative count or by 32 and more
    // is undefined. A layer outside it is not drawn.
    bool inMask = layer >= 0 && layer < 32 && (camera.cullingMask >> layer & 1u);
    if (inMask && d->IsActiveAndEnabled()) items.push_back({d, d->transform().position().z});
  }
  // FindAll lists in creation order, which the stable sort keeps among equals.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.drawable->sortingOrder != b.drawable->sortingOrder)
      return a.drawable->sortingOrder < b.drawable->sortingOrder;
    // Within one sortingOrder the larger z is drawn first and ends up underneath.
    return a.z > b.z;
  });
  stats_.drawables += static_cast<int>(items.size());
  recording_ = camera.steadyLayers;
  if (recording_) layers_.Begin({eye_.x, eye_.y, ppu_, vp.x, vp.y, vp.w, vp.h});
  // While recording_ is set these calls draw nothing; they reach the frame in DrawRecorded.
  for (const Item& item : items) item.drawable->Draw(*this);
  if (recording_) {
    // Must be off before DrawRecorded, or the replayed calls would be recorded again instead of
    // drawn. clipped_ goes too, as a drawable may have left its clip on.
    recording_ = clipped_ = false;
    layers_.DrawRecorded();
  }
  // A clip left by the last drawable must not cut the next camera's view, and outside a camera the
  // scale falls back to its default.
  SetClip(nullptr);
  ppu_ = kDefaultPpu;
}

// SDL's fill streams past the caches: the fastest way to fill whole rows of the frame, and a slow
// one for a part of each row (an inset view), which our own fill does instead.
bool Renderer::PartRows(const SDL_Rect& box) const {
  // On a frame 720 wide, a box from 0 to 720 takes whole rows, while one from 500 to 720 takes
  // only part of each.
  return box.x > 0 || box.x + box.w < frame_->w;
}

bool Renderer::OutsideView(std::initializer_list<Vec2> points) const {
  // Finds the box around the points in view pixels. It starts inside out, which leaves the tests
  // below correct for points beyond either edge; a box that merely touches the edge counts as
  // outside.
  float x0 = viewSize_.x, y0 = viewSize_.y, x1 = 0, y1 = 0;
  for (Vec2 p : points)
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  return x1 <= 0 || y1 <= 0 || x0 >= viewSize_.x || y0 >= viewSize_.y;
}

Vec2 Renderer::ToPixels(Vec3 w) const {
  // The eye lands in the middle of the view and y turns to point down. In a view of 720 by 1280 at
  // 128 pixels per unit with the eye at the origin, (1, 2) goes to (488, 384).
  return {(w.x - eye_.x) * ppu_ + viewSize_.x / 2, viewSize_.y / 2 - (w.y - eye_.y) * ppu_};
}

// Finds where direct writes may go, in frame pixels, and readies the frame for them. False means
// nothing would be visible; the queue is then left as it is.
bool Renderer::ViewClip(SDL_Rect& box) {
  SDL_Rect view, clip;
  SDL_RenderGetViewport(renderer_, &view);
  box = view;
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_RenderGetClipRect(renderer_, &clip);
    // SDL keeps the clip relative to the viewport, while direct writes count from the frame's
    // corner.
    clip.x += view.x, clip.y += view.y;
    if (!SDL_IntersectRect(&view, &clip, &box)) return false;
  }
  SDL_RenderFlush(renderer_);  // what was queued lies under what is drawn next
  return true;
}

bool Renderer::DirectPlace(float x, float y, SDL_Point& at, SDL_Rect& box) {
  if (!ViewClip(box)) return false;
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  // Callers pass whole numbers, so the casts lose nothing.
  at = {view.x + static_cast<int>(x), view.y + static_cast<int>(y)};
  return true;
}

bool Renderer::DrawDirect(const SDL_Surface& image, float x, float y) {
  SDL_Point at;
  SDL_Rect box;
  // True also when nothing is visible, since the draw is then finished. False comes only from a
  // refusal by BlendImage and tells DrawImage to go on to another way.
  return !DirectPlace(x, y, at, box) || BlendImage(image, at, *frame_, box);
}

bool Renderer::DrawDirect(const CopyEntry& copy, float x, float y) {
  SDL_Point at;
  SDL_Rect box;
  if (!DirectPlace(x, y, at, box)) return true;
  // An untinted, unturned copy leaves its pixels in the source image; the runs of any other copy
  // carry their own, since the surface they were read from has been freed.
  return copy.image ? copy.runs.Draw(*copy.image, at, *frame_, box)
                    : copy.runs.Draw(at, *frame_, box);
}

Renderer::Corners Renderer::CornersOf(const Mat4& localToWorld, Bounds rect) const {
  Vec2 h = rect.size / 2, c = rect.center;
  // Three corners are enough, as an affine transform makes a parallelogram of the rectangle:
  // bottom left, bottom right, top left.
  return {ToPixels(localToWorld.Point({c.x - h.x, c.y - h.y, 0})),
          ToPixels(localToWorld.Point({c.x + h.x, c.y - h.y, 0})),
          ToPixels(localToWorld.Point({c.x - h.x, c.y + h.y, 0}))};
}

// The rectangle in view pixels if its sides lie along the screen's axes, otherwise nothing.
// Mirrored rectangles pass as well.
std::optional<SDL_FRect> Renderer::SquareBox(const Mat4& localToWorld, Bounds rect) const {
  auto [bl, br, tl] = CornersOf(localToWorld, rect);
  Vec2 u = br - bl, v = bl - tl;
  // Allows a lean of one part in a thousand, a fifth of a pixel over a side of 200, so that
  // rounding in the matrix does not rule a box out.
  if (std::fabs(u.y) > 1e-3f * u.Length() || std::fabs(v.x) > 1e-3f * v.Length())
    return std::nullopt;
  // A mirrored transform swaps left and right or top and bottom, so the smaller coordinate is
  // taken instead of trusting the corner's name.
  float x0 = std::min(bl.x, br.x), y0 = std::min(tl.y, bl.y);
  return SDL_FRect{x0, y0, std::max(bl.x, br.x) - x0, std::max(tl.y, bl.y) - y0};
}

std::optional<SDL_FRect> Renderer::CircleBox(const Mat4& localToWorld, Bounds rect) const {
  auto [bl, br, tl] = CornersOf(localToWorld, rect);
  Vec2 u = br - bl, v = bl - tl;
  float lu = u.Length(), lv = v.Length();
  // The sides must be perpendicular and equally long, both within a thousandth; otherwise the
  // ellipse is not a circle on screen and its turn would show.
  if (std::fabs(Dot(u, v)) > 1e-3f * lu * lv || std::fabs(lu - lv) > 1e-3f * lu)
    return std::nullopt;
  // The middle of a diagonal is the centre at any turn, so the upright box is built around it.
  Vec2 mid = (tl + br) / 2;
  return SDL_FRect{mid.x - lu / 2, mid.y - lu / 2, lu, lu};
}

// Tells in advance whether FillBox (no shape) or FillShape would accept the call. While recording
// they must answer at once, because on false the caller draws another way, so these tests have to
// stay in step with theirs.
bool Renderer::Fills(const Mat4& localToWorld, Bounds rect, const FlatShape* shape) const {
  if (!renderer_ || rect.empty()) return false;
  if (!shape) return SquareBox(localToWorld, rect).has_value();
  if (shape->size.x <= 0 || shape->size.y <= 0) return false;
  return SquareBox(localToWorld, rect) || (shape->ellipse && CircleBox(localToWorld, rect));
}

bool Renderer::FillBox(const Mat4& localToWorld, Bounds rect, Color color) {
  if (recording_) {
    if (!Fills(localToWorld, rect, nullptr)) return false;
    auto call = DrawCall::Box(localToWorld, rect, color);
    // Under a clip the call goes in as a closure, without a matrix or box for the layers to read.
    // Once played, it returns here through Replay with recording_ off.
    layers_.Record(clipped_ ? DrawCall::Other([this, call] { Replay(call); }) : call);
    return true;
  }
  if (!renderer_ || rect.empty()) return false;
  auto square = SquareBox(localToWorld, rect);
  if (!square) return false;
  // Nothing to draw still counts as done, so the caller does not try another way.
  if (color.a <= 0) return true;
  ++stats_.images;
  SDL_Rect view, clip;
  SDL_RenderGetViewport(renderer_, &view);
  // Both edges are rounded, not the width, so boxes that share an edge meet without a gap: one
  // from 10.4 to 15.6 covers 10 to 16, and its neighbour starts at 16.
  SDL_Rect box{view.x + static_cast<int>(std::lround(square->x)),
               view.y + static_cast<int>(std::lround(square->y)),
               static_cast<int>(std::lround(square->x + square->w) - std::lround(square->x)),
               static_cast<int>(std::lround(square->y + square->h) - std::lround(square->y))};
  if (!ViewClip(clip) || !SDL_IntersectRect(&box, &clip, &box)) return true;
  // False passes on the fill's refusal, and the caller can still draw the box differently.
  return BlendFill(Pack(ToSdl(color)), box, *frame_);
}

// Placed on whole pixels as DrawImage places an image of the drawn size.
bool Renderer::FillShape(const Mat4& localToWorld, Bounds rect, const FlatShape& shape,
                         Color tint) {
  if (recording_) {
    if (!Fills(localToWorld, rect, &shape)) return false;
    auto call = DrawCall::Shape(localToWorld, rect, shape, tint);
    layers_.Record(clipped_ ? DrawCall::Other([this, call] { Replay(call); }) : call);
    return true;
  }
  // False is for shapes this path cannot draw; from the square or circle box on, an invisible
  // shape returns true.
  if (!renderer_ || rect.empty() || shape.size.x <= 0 || shape.size.y <= 0) return false;
  auto square = SquareBox(localToWorld, rect);
  // A circle looks the same however it is turned: only where its centre goes matters.
  if (!square && shape.ellipse) square = CircleBox(localToWorld, rect);
  if (!square) return false;
  // Size and place are rounded apart, so a shape keeps its size while it moves.
  float w = std::round(square->w), h = std::round(square->h);
  if (tint.a <= 0 || square->w < 0.5f || square->h < 0.5f) return true;
  if (OutsideView({Vec2{square->x, square->y}, {square->x + square->w, square->y + square->h}}))
    return true;
  ++stats_.images;
  SDL_Rect view, clip;
  SDL_RenderGetViewport(renderer_, &view);
  if (!ViewClip(clip)) return true;
  // A box at 20.2 that is 9.6 wide becomes 10 wide and starts at round(20.2 + 4.8 - 5) = 20. The
  // view's corner is added because the fill writes in frame pixels.
  float x = static_cast<float>(view.x) + std::round(square->x + square->w / 2 - w / 2);
  float y = static_cast<float>(view.y) + std::round(square->y + square->h / 2 - h / 2);
  FlatPaint paint = Place(shape, x, y, w, h, tint);
  // A layer is composed once: the shape's own runs would only be made to go unused.
  return composing_ ? FillFlat(paint, clip, *frame_) : shapes_.Draw(paint, clip, *frame_);
}

// Tries the cheapest way first: a cached copy or the image itself written straight into the frame,
// then SDL's scaled and turned copy, and for sheared images two textured triangles. Each step is
// reached only if the one before could not draw.
void Renderer::DrawImage(SDL_Surface* image, const Mat4& localToWorld, Bounds rect, Color tint,
                         bool flipX, bool flipY) {
  if (!image || !renderer_ || rect.empty() || tint.a <= 0) return;
  if (recording_) {
    auto call = DrawCall::Image(image, localToWorld, rect, tint, flipX, flipY);
    return layers_.Record(clipped_ ? DrawCall::Other([this, call] { Replay(call); }) : call);
  }
  Vec2 h = rect.size / 2, c = rect.center;
  Vec2 bl = ToPixels(localToWorld.Point({c.x - h.x, c.y - h.y, 0}));
  Vec2 br = ToPixels(localToWorld.Point({c.x + h.x, c.y - h.y, 0}));
  Vec2 tl = ToPixels(localToWorld.Point({c.x - h.x, c.y + h.y, 0}));
  Vec2 tr = ToPixels(localToWorld.Point({c.x + h.x, c.y + h.y, 0}));
  // Screen directions of the image's own x axis and of its rows (downwards).
  Vec2 u = br - bl, v = bl - tl;
  float lu = u.Length(), lv = v.Length();
  if (lu < 0.5f || lv < 0.5f) return;  // edge-on or smaller than a pixel
  if (OutsideView({bl, br, tl, tr})) return;
  SDL_Color col = ToSdl(tint);
  ++stats_.images;

  // Compares the cosine of the angle between the sides with 0.001, so the corners may be about
  // 0.06 degrees off a right angle.
  bool orthogonal = std::fabs(Dot(u, v)) < 1e-3f * lu * lv;
  if (orthogonal) {
    // Rotation and scale only: the blitter is much faster than the triangle rasteriser.
    if (Cross(u, v) < 0) flipX = !flipX, u = -u;  // a mirrored transform
    // Turned to the nearest half degree, so that a sway or a slow turn comes back to copies
    // it has already made.
    double angle = std::round(std::atan2(u.y, u.x) / kDeg2Rad * 2) / 2;
    // The rounded size is placed around the true centre, so the image turns about its middle.
    Vec2 mid = (tl + br) / 2;
    float w = std::round(lu), hh = std::round(lv);
    // Whole pixels let a copy be written with no resampling, and the key below stays equal while
    // the image only moves.
    SDL_FRect dst{std::round(mid.x - w / 2), std::round(mid.y - hh / 2), w, hh};
    bool square = angle == 0;
    bool ownSize = static_cast<int>(w) == image->w && static_cast<int>(hh) == image->h;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    Uint32 tint = Pack(col);
    // Steady draws come from a copy at the drawn size, turn and tint, composited directly;
    // SDL scales, turns and tints anew at every draw.
    if (!square || flip || !ownSize) {
      // The turn is stored in hundredths of a degree, so 12.5 degrees becomes 1250 and keys
      // compare exactly as integers.
      CopyKey key{image,
                  tint,
                  static_cast<int>(std::lround(angle * 100)),
                  static_cast<int>(w),
                  static_cast<int>(hh),
                  flip};
      if (const CopyEntry* turned = StableCopy(key)) {
        // A turned copy is larger than the image, which sits in its middle. With a key width of
        // 100 and a copy 108 wide the copy starts 4 pixels further left; MakeTurned halves the
        // same difference, and the two must agree.
        if (DrawDirect(*turned, dst.x - static_cast<float>((turned->w - key.w) / 2),
                       dst.y - static_cast<float>((turned->h - key.h) / 2)))
          return;
      }
    } else if (const CopyEntry* steady = StableCopy({image, tint, kUnturned, 0, 0, 0})) {
      // The key of this copy has no size, as it is made at the image's own size.
      if (DrawDirect(*steady, dst.x, dst.y)) return;
    } else if (tint == kWhite && DrawDirect(*image, dst.x, dst.y)) {
      return;
    }
    if (composing_) {
      composeFailed_ = true;  // a layer holds only what is drawn without SDL
      return;
    }
    // Reached in the first frame of a new key, or when a direct draw was refused.
    TextureEntry* entry = TextureFor(image);
    if (!entry) return;
    SDL_Texture* texture = entry->texture;
    // The texture is shared by all draws of the image and keeps the settings of the last one, so
    // colour, alpha and blending are set anew each time.
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    // An opaque image drawn square to the screen is copied without blending, which is faster.
    SDL_SetTextureBlendMode(texture, entry->opaque && col.a == 255 && square ? SDL_BLENDMODE_NONE
                                                                             : SDL_BLENDMODE_BLEND);
    if (flip == 0 && square)
      SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    else
      SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // A general affine image (a turn about x or y squashes it): two textured triangles.
  if (composing_) {
    composeFailed_ = true;
    return;
  }
  TextureEntry* entry = TextureFor(image);
  if (!entry) return;
  SDL_Texture* texture = entry->texture;
  // A flip swaps the texture coordinates and leaves the corners where they are.
  float u0 = flipX ? 1.f : 0.f, u1 = 1 - u0, v0 = flipY ? 1.f : 0.f, v1 = 1 - v0;
  SDL_Vertex vert[4] = {{{tl.x, tl.y}, col, {u0, v0}},
                        {{tr.x, tr.y}, col, {u1, v0}},
                        {{br.x, br.y}, col, {u1, v1}},
                        {{bl.x, bl.y}, col, {u0, v1}}};
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  // The tint is in the vertices here; a modulation left by an earlier draw would tint a second
  // time.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, vert, 4, kQuad, 6);
}

void Renderer::DrawImageTriangles(SDL_Surface* image, const std::vector<ImageVertex>& vertices) {
  // The vertices are copied into the closure, since the caller may refill its vector before the
  // call is played, as ParticleEmitter does.
  if (recording_)
    return layers_.Record(DrawCall::Other([this, image, vertices] {
      Pin(image);  // kept alive by its drawable until the frame is finished; pinned to be sure
      DrawImageTriangles(image, vertices);
      Unpin(image);
    }));
  // Leftover vertices that make no whole triangle are dropped: 8 become 6.
  size_t n = vertices.size() / 3 * 3;
  if (!image || !renderer_ || n == 0) return;
  TextureEntry* entry = TextureFor(image);
  if (!entry) return;
  std::vector<SDL_Vertex>& vert = imageVertices_;
  // A member buffer, so its memory is used again by the next call.
  vert.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const ImageVertex& v = vertices[i];
    Vec2 p = ToPixels({v.world.x, v.world.y, 0});
    vert[i] = {{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
  }
  stats_.imageTriangles += static_cast<int>(n / 3);
  SDL_SetTextureColorMod(entry->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(entry->texture, 255);
  SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, entry->texture, vert.data(), static_cast<int>(n), nullptr, 0);
}

// Opaque rows go straight into the frame (no screen-sized image or texture); what was queued
// before is drawn first.
void Renderer::FillView(SDL_Surface* column) {
  // The image is held by pointer only, so it must live until the recorded calls are played.
  if (recording_) return layers_.Record(DrawCall::Other([this, column] { FillView(column); }));
  if (!column || !renderer_ || column->w < 1 || column->format->format != SDL_PIXELFORMAT_ARGB8888)
    return;
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  SDL_RenderFlush(renderer_);
  ++stats_.images;
  SDL_Rect frameBox{0, 0, frame_->w, frame_->h};
  SDL_Rect box;
  if (!SDL_IntersectRect(&view, &frameBox, &box)) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const bool part = PartRows(box);
  for (int y = box.y; y < box.y + box.h; ++y) {
    // Each row of the view takes the nearest row of the column and its first pixel only. With 64
    // rows over a view 1280 high, row 640 reads row 32.
    int src = std::clamp((y - view.y) * column->h / std::max(view.h, 1), 0, column->h - 1);
    Uint32 c = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(column->pixels) +
                                                src * column->pitch);
    SDL_Rect row{box.x, y, box.w, 1};
    if (part) PrefetchRows(*frame_, y, box.y, box.y + box.h, box.x, box.x + box.w);
    if ((c >> 24) == 255 && part) {
      FillPixels(c, row, *frame_, Caching::Keep);
    } else if ((c >> 24) == 255) {
      SDL_FillRect(frame_, &row, c);
    } else if (c >> 24) {
      // Translucent rows need blending and go through SDL, which counts from the viewport's
      // corner. They are queued while opaque rows are written at once, which does no harm because
      // no two rows overlap.
      SDL_Rect local{0, y - view.y, view.w, 1};
      SDL_SetRenderDrawColor(renderer_, c >> 16 & 255, c >> 8 & 255, c & 255, c >> 24);
      SDL_RenderFillRect(renderer_, &local);
    }
  }
  SDL_RenderFlush(renderer_);
}

void Renderer::DrawTriangles(const std::vector<Vec2>& worldVertices, Color color) {
  if (recording_)
    return layers_.Record(
        DrawCall::Other([this, worldVertices, color] { DrawTriangles(worldVertices, color); }));
  size_t n = worldVertices.size() / 3 * 3;
  if (!renderer_ || n == 0 || color.a <= 0) return;
  SDL_Color col = ToSdl(color);
  std::vector<SDL_Vertex> vert(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = ToPixels(worldVertices[i]);
    vert[i] = {{p.x, p.y}, col, {0, 0}};
  }
  stats_.triangles += static_cast<int>(n / 3);
  // Translucent triangles take their own path and are not kept from frame to frame.
  if (col.a < 255) return DrawTranslucent(vert, col.a);
  // Opaque triangles that repeat are drawn from kept runs. If there are none yet, or the runs
  // refuse, SDL draws the triangles below.
  if (const SteadyTriangles* steady = StableTriangles(vert)) {
    SDL_Point at;
    SDL_Rect box;
    float x = static_cast<float>(steady->at.x), y = static_cast<float>(steady->at.y);
    // Off screen counts as drawn, so only a refusal by the runs falls through.
    if (!DirectPlace(x, y, at, box) || steady->runs.Draw(at, *frame_, box)) return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vert.data(), static_cast<int>(n), nullptr, 0);
}

// The same triangles as in the frame before: drawn once onto a layer of their own as they would
// be drawn onto the frame (an opaque colour covers the same pixels there as here) and kept.
const Renderer::SteadyTriangles* Renderer::StableTriangles(const std::vector<SDL_Vertex>& vert) {
  // Texture coordinates are left out of the hash, as DrawTriangles sets them all to zero. The hash
  // only finds a candidate; the byte comparison in same decides.
  size_t hash = vert.size();
  for (const SDL_Vertex& v : vert) {
    uint32_t bits[3];
    std::memcpy(bits, &v.position, 8);
    std::memcpy(bits + 2, &v.color, 4);
    for (uint32_t b : bits) hash = hash * 0x9E3779B97F4A7C15ull + b;
  }
  auto same = [&](const std::vector<SDL_Vertex>& other) {
    return other.size() == vert.size() &&
           std::memcmp(other.data(), vert.data(), vert.size() * sizeof(SDL_Vertex)) == 0;
  };
  if (auto it = triangles_.find(hash); it != triangles_.end() && same(it->second.vertices)) {
    it->second.lastUse = renderCount_;
    return &it->second;
  }
  // The first request is only remembered and SDL draws this time, so a line that changes every
  // frame never costs a layer. If other triangles already hold this hash they keep it, and these
  // go on through SDL until that entry is swept.
  if (!trianglesAskedLast_.contains(hash) || triangles_.contains(hash)) {
    trianglesAskedNow_.insert(hash);
    return nullptr;
  }
  // The first vertex exists, because DrawTriangles returns early without a whole triangle.
  float x0 = vert[0].position.x, y0 = vert[0].position.y, x1 = x0, y1 = y0;
  for (const SDL_Vertex& v : vert) {
    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
  }
  // From 10.3 to 20.6 the layer starts at 10 and is 21 - 10 + 1 = 12 pixels wide, a spare column
  // for edges that end on a whole pixel.
  SDL_Point at{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0))};
  int w = static_cast<int>(std::ceil(x1)) - at.x + 1,
      h = static_cast<int>(std::ceil(y1)) - at.y + 1;
  // Larger layers are not kept; such triangles are drawn through SDL in each frame.
  if (w > 4096 || h > 4096) return nullptr;
  std::vector<SDL_Vertex> shifted = vert;  // whole pixels moved: the same cover
  for (SDL_Vertex& v : shifted)
    v.position.x -= static_cast<float>(at.x), v.position.y -= static_cast<float>(at.y);
  SDL_Surface* layer = Offscreen(w, h, [&] {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, shifted.data(), static_cast<int>(shifted.size()),
                       nullptr, 0);
  });
  if (!layer) return nullptr;
  // The runs take over the pixels row by row, so the surface can be freed straight after.
  ImageRuns runs = ImageRuns::Painted(w, h, [&](int y, uint32_t* row) {
    std::memcpy(row, static_cast<const Uint8*>(layer->pixels) + y * layer->pitch,
                static_cast<size_t>(w) * 4);
  });
  SDL_FreeSurface(layer);
  return &(triangles_[hash] = {vert, std::move(runs), at, renderCount_});
}

// Overlapping triangles of one call (a line's joins) must not darken where they overlap: they
// are drawn opaque on a layer that is then blended once.
void Renderer::DrawTranslucent(std::vector<SDL_Vertex>& vert, unsigned char alpha) {
  // Only the part of the triangles inside the view is cleared and blended, which keeps a short
  // line from costing a whole screen.
  float x0 = viewSize_.x, y0 = viewSize_.y, x1 = 0, y1 = 0;
  for (SDL_Vertex& v : vert) {
    v.color.a = 255;
    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
  }
  SDL_Rect box{static_cast<int>(std::floor(std::max(x0, 0.0f))),
               static_cast<int>(std::floor(std::max(y0, 0.0f))), 0, 0};
  box.w = static_cast<int>(std::ceil(std::min(x1, viewSize_.x))) - box.x;
  box.h = static_cast<int>(std::ceil(std::min(y1, viewSize_.y))) - box.y;
  if (box.w <= 0 || box.h <= 0) return;
  // Made once at the size of the frame and used by all later calls; EnsureFrame drops it when the
  // size changes.
  if (!scratch_)
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 frame_->w, frame_->h);
  // The camera's viewport is put back after drawing to the scratch texture, because the blend
  // below and later draws count from it.
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  if (!scratch_ || SDL_SetRenderTarget(renderer_, scratch_) != 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  // Older pixels may remain outside the box, but the copy at the end reads the box alone.
  SDL_RenderFillRect(renderer_, &box);
  SDL_RenderGeometry(renderer_, nullptr, vert.data(), static_cast<int>(vert.size()), nullptr, 0);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, &viewport);
  SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
  // At alpha 128 a join covered twice still lets about half of the background through; blending
  // each triangle by itself would leave about a quarter.
  SDL_SetTextureAlphaMod(scratch_, alpha);
  SDL_RenderCopy(renderer_, scratch_, &box, &box);
}

size_t Renderer::CopyHash::operator()(const CopyKey& k) const {
  size_t h = std::hash<const void*>()(k.image);
  // Multiplying before each addition makes the position of a field count, so a width of 20 with a
  // height of 30 does not collide with the reverse.
  for (size_t v : {size_t(k.tint), size_t(k.turn), size_t(k.w), size_t(k.h), size_t(k.flip)})
    h = h * 0x9E3779B97F4A7C15ull + v;
  return h;
}

void Renderer::Pin(SDL_Surface* image) {
  // Raises SDL's own reference count, so the image outlives its other owners while something is
  // cached from it. pins_ counts how many of the references are the renderer's, which Orphan
  // needs.
  ++image->refcount;
  ++pins_[image];
}

void Renderer::Unpin(SDL_Surface* image) {
  auto it = pins_.find(image);
  if (it == pins_.end()) return;
  // The entry goes before the reference: SDL_FreeSurface may destroy the image, and its address
  // could then belong to another one.
  if (--it->second == 0) pins_.erase(it);
  SDL_FreeSurface(image);  // our reference
}

bool Renderer::Orphan(SDL_Surface* image) const {
  auto it = pins_.find(image);
  // If every reference left is a pin, nobody else can draw the image again: a refcount of 3 with 2
  // pins still has an owner. An image without pins is not touched, as it may no longer exist.
  return it != pins_.end() && image->refcount == it->second;
}

Renderer::TextureEntry* Renderer::TextureFor(SDL_Surface* image) {
  if (auto it = textures_.find(image); it != textures_.end()) {
    // Marking the use keeps the texture through the next sweeps.
    it->second.lastUse = renderCount_;
    return &it->second;
  }
  // The texture holds the pixels as they are now, so a later change to the image shows only after
  // ImageChanged.
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, image);
  if (!t) {
    Log::Error(std::string("cannot upload an image for drawing: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // Besides keeping the image, the pin keeps its address from being used by a new image, which
  // would then find this texture.
  Pin(image);
  // The scan for opacity runs once per upload and not at each draw.
  return &(textures_[image] = {t, renderCount_, Opaque(image)});
}

// Returns a kept copy for the key, or null when the caller has to draw through SDL. A copy is made
// only if the key was also asked for in the frame before, so a tint or size that changes all the
// time costs none.
const Renderer::CopyEntry* Renderer::StableCopy(const CopyKey& key) {
  if (auto it = copies_.find(key); it != copies_.end()) {
    it->second.lastUse = renderCount_;
    return &it->second;
  }
  if (!askedLast_.contains(key)) {
    // One pin for each key newly in the set, however often it is asked for; ForgetAsked or
    // DropTexture gives it back.
    if (askedNow_.insert(key).second) Pin(key.image);
    return nullptr;
  }
  // Unturned and white, the image is its own copy: runs are found in it and no pixels are
  // duplicated.
  bool itself = key.turn == kUnturned && key.tint == kWhite;
  SDL_Surface* copy = itself                  ? key.image
                      : key.turn == kUnturned ? MakeTinted(key.image, key.tint)
                                              : MakeTurned(key, key.turn / 100.0);
  if (!copy) return nullptr;
  CopyEntry entry{itself ? copy : nullptr, {}, copy->w, copy->h, 0, renderCount_};
  if (itself) {
    entry.runs = ImageRuns::Of(*copy);
  } else {
    entry.runs = ImageRuns::Painted(copy->w, copy->h, [&](int y, uint32_t* row) {
      std::memcpy(row, static_cast<const Uint8*>(copy->pixels) + y * copy->pitch,
                  static_cast<size_t>(copy->w) * 4);
    });
    SDL_FreeSurface(copy);
  }
  // Without usable runs nothing has been pinned or counted yet, so there is nothing to undo.
  if (entry.runs.empty()) return nullptr;
  Pin(key.image);
  entry.bytes = entry.runs.bytes();
  // Must match what Free takes off, or the budget in SweepTextures drifts.
  copyBytes_ += entry.bytes;
  ++stats_.copiesMade;
  return &(copies_[key] = std::move(entry));
}

// The same rounding as SDL's colour modulation, so a copy draws exactly as the modulated image.
SDL_Surface* Renderer::MakeTinted(SDL_Surface* image, Uint32 tint) {
  // Pixels are read as whole 32-bit words below, so other formats are refused and left to SDL.
  if (image->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(image)) return nullptr;
  SDL_Surface* copy =
      SDL_CreateRGBSurfaceWithFormat(0, image->w, image->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!copy) return nullptr;
  const Uint32 m[4] = {tint >> 24, tint >> 16 & 255, tint >> 8 & 255, tint & 255};
  for (int y = 0; y < image->h; ++y) {
    auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                               y * image->pitch);
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
    for (int x = 0; x < image->w; ++x) {
      Uint32 p = in[x];
      // Integer division cuts the fraction off: 200 tinted by 128 gives 25600 / 255 = 100.
      // Rounding to nearest would make the copy differ from SDL's picture.
      Uint32 a = (p >> 24) * m[0] / 255, r = (p >> 16 & 255) * m[1] / 255;
      Uint32 g = (p >> 8 & 255) * m[2] / 255, b = (p & 255) * m[3] / 255;
      out[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  return copy;
}

// The image scaled, turned and tinted once onto a transparent layer around it, as SDL would
// draw it.
SDL_Surface* Renderer::MakeTurned(const CopyKey& key, double angle) {
  TextureEntry* plain = TextureFor(key.image);
  if (!plain) return nullptr;
  double a = angle * kDeg2Rad;
  double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  // The box around the turned image plus a pixel on each side for soft edges: 100 by 50 at 30
  // degrees needs 112 by 94 and gets 114 by 96.
  int tw = static_cast<int>(std::ceil(key.w * c + key.h * s)) + 2;
  int th = static_cast<int>(std::ceil(key.w * s + key.h * c)) + 2;
  return Offscreen(tw, th, [&] {
    SDL_Texture* src = plain->texture;
    SDL_SetTextureColorMod(src, key.tint >> 16 & 255, key.tint >> 8 & 255, key.tint & 255);
    SDL_SetTextureAlphaMod(src, key.tint >> 24);
    // Writes the image's own alpha onto the empty layer instead of blending it, since the blending
    // happens when the copy is drawn into the frame.
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    // Whole pixels from the layer's corner, as DrawImage places the layer.
    SDL_FRect dst{static_cast<float>((tw - key.w) / 2), static_cast<float>((th - key.h) / 2),
                  static_cast<float>(key.w), static_cast<float>(key.h)};
    SDL_RenderCopyExF(renderer_, src, nullptr, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(key.flip));
    // Puts back the mode TextureFor gave it.
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
  });
}

// Runs draw on a fresh transparent texture of w by h, with coordinates from its top left corner,
// and returns the result as a new surface that the caller frees. Null if SDL cannot make or read
// the layer.
SDL_Surface* Renderer::Offscreen(int w, int h, const std::function<void()>& draw) {
  SDL_Texture* layer =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!layer) return nullptr;
  SDL_RenderFlush(renderer_);
  // The camera's viewport and clip are saved, since this can run in the middle of its drawing and
  // both must hold again afterwards.
  SDL_Rect viewport, clip;
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_RenderGetClipRect(renderer_, &clip);
  bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_SetRenderTarget(renderer_, layer);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  draw();
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Reading back returns nonzero on failure, and the half-filled copy is then thrown away.
  if (copy && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels,
                                   copy->pitch)) {
    SDL_FreeSurface(copy);
    copy = nullptr;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, &viewport);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_DestroyTexture(layer);
  return copy;
}

// Every texture and copy made from the image.
void Renderer::DropTexture(SDL_Surface* image) {
  // Each texture, copy and request has a pin of its own, so each one removed is matched by exactly
  // one Unpin. A missing or extra call would make Orphan misjudge the image.
  if (auto it = textures_.find(image); it != textures_.end()) {
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    Unpin(image);
  }
  std::erase_if(copies_, [&](auto& c) {
    if (c.first.image != image) return false;
    Free(c.second);
    Unpin(image);
    return true;
  });
  layers_.DropImage(image);
  // Requests not yet answered hold pins too, and left here they would keep the image alive until
  // they expire.
  for (auto* asked : {&askedLast_, &askedNow_})
    std::erase_if(*asked, [&](const CopyKey& k) {
      if (k.image != image) return false;
      Unpin(image);
      return true;
    });
}

void Renderer::ForgetAsked() {
  // The pins of the older requests go first, because after the swap that set is cleared without
  // another look.
  for (const CopyKey& k : askedLast_) Unpin(k.image);
  askedLast_.swap(askedNow_);
  askedNow_.clear();
}

// To be called after an image's pixels change: whatever was derived from the old pixels is dropped
// and made again when next drawn.
void Renderer::ImageChanged(SDL_Surface* image) { DropTexture(image); }

SteadyLayers::Host Renderer::LayerHost() {
  // Hands the layers what they need from the renderer as closures over this, so they must not be
  // used after it is gone.
  return {.draw = [this](const engine::DrawCall& c) { Replay(c); },
          .compose = [this](const std::vector<engine::DrawCall>& calls, size_t from, size_t to,
                            std::vector<LayerPiece>& pieces,
                            int& images) { return Compose(calls, from, to, pieces, images); },
          .blit =
              [this](const std::vector<LayerPiece>& pieces, int images) {
                SDL_Rect box;
                // Adds the count Compose took, so a layer counts as many images as its calls did
                // when it was made.
                stats_.images += images;
                ++stats_.layersDrawn;
                if (!ViewClip(box)) return;
                for (const LayerPiece& piece : pieces) piece.runs.Draw(piece.at, *frame_, box);
              },
          .pin = [this](SDL_Surface* image) { Pin(image); },
          .unpin = [this](SDL_Surface* image) { Unpin(image); },
          .orphan = [this](SDL_Surface* image) { return Orphan(image); }};
}

void Renderer::Replay(const engine::DrawCall& c) {
  const engine::DrawCall::Params& p = c.params;
  // Has to run with recording_ off, or the calls would be recorded once more.
  switch (c.kind()) {
    case engine::DrawCall::kImage:
      DrawImage(p.image, p.matrix, p.rect, p.color, p.flipX, p.flipY);
      break;
    // The result can be ignored, as Fills accepted the box before it was recorded.
    case engine::DrawCall::kBox: FillBox(p.matrix, p.rect, p.color); break;
    case engine::DrawCall::kShape: FillShape(p.matrix, p.rect, p.shape, p.color); break;
    case engine::DrawCall::kOther: c.other(); break;
  }
}

// The frame pixels a recorded call may touch, with a margin, cut to the frame. A width of 0 marks
// a call wholly outside, which Compose leaves out of its bands.
SDL_Rect Renderer::PixelBox(const engine::DrawCall& call) const {
  constexpr int kMargin = 4;  // a turned copy's border, rounding
  auto [bl, br, tl] = CornersOf(call.params.matrix, call.params.rect);
  // The fourth corner of the parallelogram follows from the other three.
  Vec2 tr = br + tl - bl;
  float x0 = std::min({bl.x, br.x, tl.x, tr.x}), x1 = std::max({bl.x, br.x, tl.x, tr.x});
  float y0 = std::min({bl.y, br.y, tl.y, tr.y}), y1 = std::max({bl.y, br.y, tl.y, tr.y});
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  SDL_Rect box{view.x + static_cast<int>(std::floor(x0)) - kMargin,
               view.y + static_cast<int>(std::floor(y0)) - kMargin, 0, 0};
  box.w = view.x + static_cast<int>(std::ceil(x1)) + kMargin - box.x;
  box.h = view.y + static_cast<int>(std::ceil(y1)) + kMargin - box.y;
  SDL_Rect out, whole{0, 0, frame_->w, frame_->h};
  if (!SDL_IntersectRect(&box, &whole, &out)) return {0, 0, 0, 0};
  return out;
}

// The calls drawn onto a transparent layer in place of the frame, blending as onto a layer; the
// layer is kept as runs of each band of rows the calls cover, from the band's top-left drawn
// pixel.
bool Renderer::Compose(const std::vector<engine::DrawCall>& calls, size_t from, size_t to,
                       std::vector<LayerPiece>& pieces, int& images) {
  if (!layerScratch_)
    layerScratch_ =
        SDL_CreateRGBSurfaceWithFormat(0, frame_->w, frame_->h, 32, SDL_PIXELFORMAT_ARGB8888);
  // The layer is fully transparent between calls; each way out after drawing on it has to clear
  // what was drawn.
  SDL_Surface* layer = layerScratch_;
  // The pixels are about to be swapped, so both surfaces must agree in row length and in how their
  // memory is freed.
  if (!layer || layer->pitch != frame_->pitch || !SameAllocation(*layer, *frame_)) return false;
  // Bands of rows, each with the columns of the calls in it.
  std::vector<SDL_Rect> boxes;
  for (size_t i = from; i < to; ++i)
    if (SDL_Rect b = PixelBox(calls[i]); b.w > 0) boxes.push_back(b);
  // Sorted by top edge, a box can only join the last band, so one pass is enough.
  std::sort(boxes.begin(), boxes.end(),
            [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });
  std::vector<SDL_Rect> bands;
  for (const SDL_Rect& b : boxes) {
    // Rows 0 to 100 and 90 to 150 make one band of 150 rows; a box that starts at 200 opens
    // another. Boxes that just touch are joined too.
    if (!bands.empty() && b.y <= bands.back().y + bands.back().h) {
      SDL_UnionRect(&bands.back(), &b, &bands.back());
    } else {
      bands.push_back(b);
    }
  }
  // What is already queued belongs to the real frame and must land there before the swap.
  SDL_RenderFlush(renderer_);
  // With the pointers swapped, everything that writes to frame_ lands on the layer, and the
  // drawing code needs no second target.
  std::swap(frame_->pixels, layer->pixels);
  composing_ = true;
  composeFailed_ = false;
  int before = stats_.images;
  {
    LayerBlending straight;
    for (size_t i = from; i < to; ++i) Replay(calls[i]);
    // Flushed inside the scope and before the swap back, so that anything queued goes to the layer
    // under the same blending.
    SDL_RenderFlush(renderer_);
  }
  composing_ = false;
  images = stats_.images - before;
  std::swap(frame_->pixels, layer->pixels);
  auto row = [&](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<Uint8*>(layer->pixels) + y * layer->pitch);
  };
  // Nothing may have been drawn outside the bands: the layer would lack it, and the scratch
  // would not be transparent for the next one.
  auto empty = [&](int y, int x0, int x1) {
    uint32_t any = 0;
    for (const uint32_t* p = row(y); x0 < x1; ++x0) any |= p[x0];
    return any == 0;
  };
  for (int y = 0, b = 0; y < layer->h && !composeFailed_; ++y) {
    while (b < static_cast<int>(bands.size()) && bands[b].y + bands[b].h <= y) ++b;
    bool inBand = b < static_cast<int>(bands.size()) && y >= bands[b].y;
    // A row in no band gets both limits at the right edge, so the first test covers the whole row.
    int x0 = inBand ? bands[b].x : layer->w, x1 = inBand ? bands[b].x + bands[b].w : layer->w;
    composeFailed_ = !empty(y, 0, x0) || !empty(y, x1, layer->w);
  }
  if (composeFailed_) {
    // Stray pixels may be anywhere, so the whole layer is cleared and not only the bands.
    std::memset(layer->pixels, 0, static_cast<size_t>(layer->h) * layer->pitch);
    stats_.images = before;  // the calls are drawn again, onto the frame
    return false;
  }
  for (const SDL_Rect& band : bands) {
    // After a failure no further pieces are made, but the loop goes on to clear the remaining
    // bands.
    if (!composeFailed_) {
      LayerPiece piece{ImageRuns::Painted(band.w, band.h,
                                          [&](int y, uint32_t* out) {
                                            std::memcpy(out, row(band.y + y) + band.x,
                                                        static_cast<size_t>(band.w) * 4);
                                          }),
                       {band.x, band.y}};
      if (piece.runs.empty()) composeFailed_ = true;
      pieces.push_back(std::move(piece));
    }
    for (int y = band.y; y < band.y + band.h; ++y)
      std::memset(row(y) + band.x, 0, static_cast<size_t>(band.w) * 4);
  }
  return !composeFailed_;
}

void Renderer::SetClip(const Bounds* box) {
  // With a null box the clip is taken off. The box is in world units and is turned into pixels of
  // the current camera.
  if (!renderer_) return;
  if (recording_) {
    if (!box && !clipped_) return;  // no clip on: nothing changes
    clipped_ = box != nullptr;
    std::optional<Bounds> kept;
    // The box is copied because the caller's may be gone when the call is played. Recording the
    // clip itself keeps it in order with the draws around it.
    if (box) kept = *box;
    return layers_.Record(DrawCall::Other([this, kept] { SetClip(kept ? &*kept : nullptr); }));
  }
  if (!box) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  Vec2 half = box->size * 0.5f;
  Vec2 a = ToPixels({box->center.x - half.x, box->center.y + half.y, 0});
  Vec2 b = ToPixels({box->center.x + half.x, box->center.y - half.y, 0});
  // Rounded outwards so that partly covered pixels stay: 10.2 to 20.7 becomes 10 to 21.
  int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
  int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
  int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
  int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
  // A box without area still clips, down to a single pixel.
  SDL_Rect r{x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::SceneUnloading(World&) {
  long now = world_.clock.frame;
  // Scenes replaced one after another within a frame fade from the first one.
  if (transitionSeconds <= 0 || !frameDone_ || outgoingFrame_ == now) return;
  // On a window the frame on screen is the last one drawn (a frame with a load due is not
  // drawn); a headless run, which draws only when asked, draws the old scene now.
  if (drawnInFrame_ != now && !renderEveryFrame && !RenderNow()) return;
  // The old snapshot surface is used again if it can still trade pixels with the frame.
  if (!outgoing_ || outgoing_->w != frame_->w || outgoing_->h != frame_->h ||
      outgoing_->pitch != frame_->pitch || !SameAllocation(*outgoing_, *frame_)) {
    DropOutgoing();
    outgoing_ =
        SDL_CreateRGBSurfaceWithFormat(0, frame_->w, frame_->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!outgoing_) return;
  }
  // The finished frame becomes the snapshot, and the snapshot's memory the next frame's: no
  // copy. Both are surfaces of one size, format and allocation, so they can trade pixels.
  std::swap(frame_->pixels, outgoing_->pixels);
  // Until the next RenderNow the finished picture lives in the snapshot, and DropOutgoing has to
  // hand it back if the snapshot goes sooner.
  frameLent_ = true;
  fading_ = true;
  outgoingSince_ = world_.clock.unscaledTime;
  outgoingFrame_ = now;
}

// Our own constant-alpha blend of the opaque snapshot: no texture per switch, and none of SDL's
// per-pixel modulation over the whole screen.
void Renderer::DrawOutgoing() {
  if (!fading_) return;
  double t = (world_.clock.unscaledTime - outgoingSince_) / transitionSeconds;
  // Also ends the fade if transitionSeconds is set to zero while it runs.
  if (t >= 1 || transitionSeconds <= 0) {
    fading_ = false;
    return;
  }
  SDL_RenderFlush(renderer_);
  SDL_Rect whole{0, 0, frame_->w, frame_->h};
  // With a transition of 0.4 seconds, 0.1 in, t is 0.25, the eased value about 0.16 and the old
  // picture's alpha 215.
  if (!BlendImage(*outgoing_, {0, 0}, *frame_, whole, Byte(1 - EaseInOut(static_cast<float>(t)))))
    fading_ = false;
}

void Renderer::DropOutgoing() {
  // The swap must come before the free, or the finished picture would be lost with the snapshot.
  if (frameLent_ && frame_ && outgoing_) std::swap(frame_->pixels, outgoing_->pixels);
  if (outgoing_) SDL_FreeSurface(outgoing_);
  outgoing_ = nullptr;
  fading_ = frameLent_ = false;
}

// A new scene keeps only what the last frame drew; otherwise textures go after a while unused.
void Renderer::SweepTextures(bool sceneLoaded) {
  auto stale = [&](SDL_Surface* image, long lastUse, long idleFrames) {
    // An orphan goes at once. With a limit of 120 and the count at 500, a last use at 380 stays
    // and one at 379 goes.
    return Orphan(image) ||
           (sceneLoaded ? lastUse < renderCount_ : renderCount_ - lastUse > idleFrames);
  };
  std::vector<SDL_Surface*> orphans;
  auto drop = [&](auto& map, long idleFrames) {
    std::erase_if(map, [&](auto& item) {
      auto& [key, entry] = item;
      SDL_Surface* image = nullptr;
      if constexpr (std::is_pointer_v<std::decay_t<decltype(key)>>)
        image = key;
      else
        image = key.image;
      // Only noted here, because DropTexture erases from the very maps being walked.
      if (Orphan(image)) orphans.push_back(image);
      if (!stale(image, entry.lastUse, idleFrames)) return false;
      Free(entry);
      Unpin(image);
      return true;
    });
  };
  drop(textures_, kTextureIdleFrames);
  drop(copies_, kCopyIdleFrames);
  // Layers and pending requests may pin these images as well, and the two sweeps above do not
  // reach them.
  for (SDL_Surface* image : orphans) DropTexture(image);
  if (copyBytes_ <= kCopyBudgetBytes) return;
  // The keys are copied out, so erasing from copies_ does not disturb the loop.
  std::vector<std::pair<long, CopyKey>> byAge;
  for (auto& [key, entry] : copies_) byAge.push_back({entry.lastUse, key});
  std::sort(byAge.begin(), byAge.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [lastUse, key] : byAge) {
    // Stops as soon as the total fits again, so the most recently drawn copies are the last to go.
    if (copyBytes_ <= kCopyBudgetBytes) break;
    auto it = copies_.find(key);
    Free(it->second);
    copies_.erase(it);
    Unpin(key.image);
  }
}

void Renderer::Free(const TextureEntry& entry) { SDL_DestroyTexture(entry.texture); }

// The runs free their memory when the entry is erased; only the running total needs adjusting, so
// this must be called once per copy removed.
void Renderer::Free(const CopyEntry& entry) { copyBytes_ -= entry.bytes; }

void Renderer::SweepTriangles(bool sceneLoaded) {
  std::erase_if(triangles_, [&](const auto& item) {
    // With a new scene only what the last rendered frame drew stays.
    return renderCount_ - item.second.lastUse > (sceneLoaded ? 0 : kTextureIdleFrames);
  });
  // No frame was drawn between the two sweeps, so the requests must not move on: swapping now
  // would lose those of the last frame.
  if (sceneLoaded) return;
  trianglesAskedLast_.swap(trianglesAskedNow_);
  trianglesAskedNow_.clear();
}

void Renderer::SceneLoaded(World&) {
  // renderCount_ has not moved since the last frame, so what that frame used passes as current.
  SweepTextures(true);
  shapes_.EndFrame(true);
  SweepTriangles(true);
  layers_.EndFrame(true);
}

// Draws a new frame and saves it as a PNG, creating folders as needed. On failure it logs the
// reason, copies it to error if given, and returns false.
bool Renderer::Screenshot(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  std::string why;
  SDL_Surface* f = path.empty() ? nullptr : RenderNow();
  // create_directories also returns false for a folder that already exists, so the error code is
  // what gets tested.
  std::error_code ec;
  fs::path target(path);
  // Written under a temporary name and renamed when complete, so the target never holds half an
  // image.
  std::string tmp = path + ".part";
  if (path.empty()) {
    why = "a screenshot needs a file path";
  } else if (!f) {
    why = "cannot write screenshot '" + path + "': there is no frame to save";
  } else if (target.has_parent_path() && (fs::create_directories(target.parent_path(), ec), ec)) {
    why = "cannot write screenshot '" + path + "': cannot create folder '" +
          target.parent_path().string() + "': " + ec.message();
  } else if (IMG_SavePNG(f, tmp.c_str()) != 0) {
    why = "cannot write screenshot '" + path + "': " + IMG_GetError();
    fs::remove(tmp, ec);
  } else if (fs::rename(tmp, target, ec); ec) {
    why = "cannot write screenshot '" + path + "': " + ec.message();
    fs::remove(tmp, ec);
  }
  // An empty reason means that each step above succeeded.
  if (!why.empty()) {
    Log::Error(why);
    if (error) *error = why;
    return false;
  }
  Log::Info("screenshot written to '" + path + "' (" + std::to_string(f->w) + "x" +
            std::to_string(f->h) + ")");
  return true;
}

}  // namespace engine
