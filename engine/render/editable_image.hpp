#pragma once
// An image whose pixels are edited on the CPU: ARGB8888 (one uint32_t per pixel, alpha in the top
// byte), owned by this object, and drawn like any other image. After editing, call
// MarkChanged(); the next Upload() tells the renderer to refresh its copy.
#include <cstdint>

#include "engine/render/sprite.hpp"

struct SDL_Surface;

namespace engine {

class World;

class EditableImage {
 public:
  EditableImage() = default;
  ~EditableImage();
  EditableImage(const EditableImage&) = delete;
  EditableImage& operator=(const EditableImage&) = delete;
  EditableImage(EditableImage&& o) noexcept;
  EditableImage& operator=(EditableImage&& o) noexcept;

  // A private copy of `sprite`'s image at `w` x `h` pixels; empty when it cannot be made.
  static EditableImage FromSprite(const Sprite& sprite, int w, int h);

  bool empty() const { return surface_ == nullptr; }
  int width() const;
  int height() const;
  // Row `y` (0 is the top) of width() pixels; valid while this image lives.
  uint32_t* Row(int y);
  const uint32_t* Row(int y) const;

  static constexpr uint8_t Alpha(uint32_t argb) { return static_cast<uint8_t>(argb >> 24); }

  void MarkChanged() { changed_ = true; }
  // The image to draw this frame; refreshes the renderer's copy of `world` after a change.
  SDL_Surface* Upload(World& world);

 private:
  void Free();
  SDL_Surface* surface_ = nullptr;
  bool changed_ = false;
};

}  // namespace engine
