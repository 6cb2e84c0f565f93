/*
 * Owns one SDL surface reference, handed over by moves and released by Free, which leaves the
 * object empty and can be repeated harmlessly. Pixels are written through Row, and a change flag
 * carries the news of edits to the renderer at the next Upload.
 */
#include "engine/render/editable_image.hpp"

#include <SDL2/SDL.h>

#include <utility>

#include "engine/core/world.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

EditableImage::~EditableImage() { Free(); }

// The change flag travels with the surface, so an edit not yet uploaded is still reported by the
// new owner.
EditableImage::EditableImage(EditableImage&& o) noexcept
    : surface_(std::exchange(o.surface_, nullptr)), changed_(o.changed_) {}

EditableImage& EditableImage::operator=(EditableImage&& o) noexcept {
  // Moving onto itself would otherwise free the very surface it is about to take.
  if (this != &o) {
    Free();
    surface_ = std::exchange(o.surface_, nullptr);
    changed_ = o.changed_;
  }
  return *this;
}

void EditableImage::Free() {
  if (surface_) SDL_FreeSurface(surface_);  // the renderer may still hold its own reference
  surface_ = nullptr;
}

EditableImage EditableImage::FromSprite(const Sprite& sprite, int w, int h) {
  EditableImage out;
  if (w <= 0 || h <= 0) return out;
  SDL_Surface* source = sprite.Image(w, h);
  if (!source) return out;
  // The conversion makes a new surface even when the format already matches, so edits never reach
  // the sprite's own image.
  out.surface_ = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
  if (out.surface_) SDL_SetSurfaceBlendMode(out.surface_, SDL_BLENDMODE_BLEND);
  return out;
}

int EditableImage::width() const { return surface_ ? surface_->w : 0; }
int EditableImage::height() const { return surface_ ? surface_->h : 0; }

// Needs a non-empty image and y within 0..height() - 1; neither is checked. The pitch counts bytes
// and may include padding, hence the byte pointer.
uint32_t* EditableImage::Row(int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                     static_cast<ptrdiff_t>(y) * surface_->pitch);
}

const uint32_t* EditableImage::Row(int y) const {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                           static_cast<ptrdiff_t>(y) * surface_->pitch);
}

SDL_Surface* EditableImage::Upload(World& world) {
  if (changed_ && surface_)
    if (auto* renderer = world.Find<Renderer>()) renderer->ImageChanged(surface_);
  changed_ = false;
  return surface_;
}

}  // namespace engine
