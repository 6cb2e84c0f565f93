/*
 * Stores images in a hash map beside a list of keys in order of use, each entry holding the
 * iterator of its own list node. Get and Find look up through Touch, which moves a hit to the
 * front. A miss in Get runs the maker, stores the result and evicts from the back until the bytes
 * fit the budget.
 */
#include "engine/render/texture_cache.hpp"

#include <SDL2/SDL.h>

namespace engine {
namespace {
// Pitch counts a row's padding too; a null image, kept for a failure, weighs nothing.
size_t ImageBytes(SDL_Surface* s) { return s ? static_cast<size_t>(s->pitch) * s->h : 0; }
}  // namespace

size_t TextureCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>()(k.id);
  return h ^ (static_cast<size_t>(k.w) * 0x9E3779B1u + static_cast<size_t>(k.h) * 0x85EBCA77u);
}

TextureCache::~TextureCache() { Clear(); }

TextureCache& TextureCache::Shared() {
  static TextureCache cache;
  return cache;
}

SDL_Surface* TextureCache::Get(const std::string& id, int w, int h, const Maker& make) {
  Key key{id, w, h};
  if (Entry* hit = Touch(key)) return hit->image;
  ++stats_.misses;
  // The maker may itself use the cache (a resized image starts from the natural one).
  SDL_Surface* image = make();
  // Added after the maker returns, so images it fetched itself rank as older than this one.
  useOrder_.push_front(key);
  entries_[key] = {image, useOrder_.begin()};
  stats_.images = entries_.size();
  stats_.bytes += ImageBytes(image);
  Evict(key);
  return image;
}

SDL_Surface* TextureCache::Find(const std::string& id, int w, int h) {
  Entry* hit = Touch(Key{id, w, h});
  return hit ? hit->image : nullptr;
}

TextureCache::Entry* TextureCache::Touch(const Key& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  ++stats_.hits;
  // Splicing moves the node without invalidating the iterator stored in the entry.
  useOrder_.splice(useOrder_.begin(), useOrder_, it->second.use);
  return &it->second;
}

std::optional<std::pair<int, int>> TextureCache::NaturalSize(const std::string& id) const {
  auto it = naturalSizes_.find(id);
  if (it == naturalSizes_.end()) return std::nullopt;
  return it->second;
}

void TextureCache::RememberNaturalSize(const std::string& id, int w, int h) {
  naturalSizes_[id] = {w, h};
}

void TextureCache::Release(const Key& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  stats_.bytes -= ImageBytes(it->second.image);
  SDL_FreeSurface(it->second.image);
  useOrder_.erase(it->second.use);
  entries_.erase(it);
  stats_.images = entries_.size();
}

void TextureCache::Evict(const Key& keep) {
  while (stats_.bytes > budget_ && !useOrder_.empty()) {
    // A copy, because Release erases the list node that holds the key.
    Key oldest = useOrder_.back();
    // The kept image stays even if it alone exceeds the budget, so Get never returns a freed one.
    if (oldest == keep) break;
    Release(oldest);
  }
}

void TextureCache::Clear() {
  for (auto& [key, entry] : entries_) SDL_FreeSurface(entry.image);
  entries_.clear();
  useOrder_.clear();
  // Unlike Release, this forgets the natural sizes too.
  naturalSizes_.clear();
  stats_.bytes = 0;
  stats_.images = 0;
}

void TextureCache::SetBudget(size_t bytes) {
  budget_ = bytes;
  if (!useOrder_.empty()) Evict(useOrder_.front());
}

}  // namespace engine
