#pragma once
// The process-wide store of rasterised sprite images, keyed by sprite identity and pixel size,
// so that every sprite drawn at the same size shares one image and a rebuilt scene finds the
// images of the last one. Least recently used images are released beyond a byte budget.
#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

struct SDL_Surface;

namespace engine {

struct TextureCacheStats {
  size_t hits = 0;
  size_t misses = 0;
  size_t images = 0;  // entries held, failed ones included
  size_t bytes = 0;   // pixel memory held
};

class TextureCache {
 public:
  // Makes a new ARGB8888 image for a miss, or null when it cannot (the maker logs why).
  using Maker = std::function<SDL_Surface*()>;

  explicit TextureCache(size_t budgetBytes = 32u << 20) : budget_(budgetBytes) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  static TextureCache& Shared();

  // The image of `id` at `w` x `h` pixels (0 x 0: its natural size), made on a miss. A failure
  // is remembered, so it is reported once and not retried. The image is owned by the cache and
  // stays valid until a later Get or Clear may release it; the renderer keeps its own reference
  // to what it draws.
  SDL_Surface* Get(const std::string& id, int w, int h, const Maker& make);
  // The image of `id` at `w` x `h` if the cache holds it (a hit), else null; nothing is made.
  SDL_Surface* Find(const std::string& id, int w, int h);

  // The natural pixel size of `id` as last remembered, kept after its image is released (a few
  // bytes an id), so that a size needs no image; {0, 0} for an image that cannot be made.
  std::optional<std::pair<int, int>> NaturalSize(const std::string& id) const;
  void RememberNaturalSize(const std::string& id, int w, int h);

  void Clear();
  void SetBudget(size_t bytes);
  const TextureCacheStats& stats() const { return stats_; }
  void ResetCounters() { stats_.hits = stats_.misses = 0; }

 private:
  struct Key {
    std::string id;
    int w, h;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Surface* image;
    std::list<Key>::iterator use;
  };
  // The entry of `key`, marked as the most recently used (a hit); null when there is none.
  Entry* Touch(const Key& key);
  void Release(const Key& key);
  void Evict(const Key& keep);

  size_t budget_;
  std::list<Key> useOrder_;  // most recent first
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::unordered_map<std::string, std::pair<int, int>> naturalSizes_;
  TextureCacheStats stats_;
};

}  // namespace engine
