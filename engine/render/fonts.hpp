#pragma once
// The game's fonts by name, opened on first use at the pixel sizes asked for and kept in a
// bounded cache. Names: "NotoSans" (Latin, Vietnamese), "NotoSansJP", "NotoSansKR" (the Japanese
// and Korean faces of the CJK collection), each with a "-Bold" variant, and "NotoColorEmoji"
// (a bitmap font that only exists at kEmojiPointSize; callers scale its glyphs).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A shared open font: stays valid while held, even after the cache lets it go.
using FontHandle = std::shared_ptr<TTF_Font>;

// Where a named font lives and which Debian package installs it.
struct FontFile {
  std::string name;
  std::string path;
  std::string family;  // face to pick from a collection; empty: the first face
  std::string package;
};

struct FontsSettings {
  size_t cacheCapacity = 64;  // open (name, size) pairs kept for reuse
};

class Fonts {
 public:
  static constexpr int kEmojiPointSize = 109;
  static constexpr const char* kDefault = "NotoSans";
  static constexpr const char* kEmoji = "NotoColorEmoji";

  explicit Fonts(FontsSettings s = {});
  ~Fonts();
  Fonts(const Fonts&) = delete;

  // The process-wide registry.
  static Fonts& Shared();

  // The named font at `pixelSize` (clamped to 1..kMaxPixelSize); the emoji font always at
  // kEmojiPointSize. Null, logged once per name, when the name is unknown or the file unusable.
  FontHandle Get(std::string_view name, int pixelSize);
  FontHandle Emoji() { return Get(kEmoji, kEmojiPointSize); }
  bool Known(std::string_view name) const;
  // The font that covers what a font named `name` lacks besides emoji (CJK for Latin fonts,
  // Latin for CJK fonts).
  static std::string SecondaryFor(std::string_view name);

  // The text font for a language code ("vi", "en", "ja", "ko", ...).
  static std::string ForLanguage(std::string_view language, bool bold = false);

  // Empty when every font file is present; otherwise a message naming each missing file and
  // the Debian package that installs it.
  static std::string CheckInstalled();
  static std::string CheckInstalled(const std::vector<FontFile>& files);
  static const std::vector<FontFile>& Files();

  static constexpr int kMaxPixelSize = 1024;

 private:
  struct Entry {
    FontHandle font;
    uint64_t lastUse = 0;
  };
  const FontFile* Find(std::string_view name) const;
  long FaceIndex(const FontFile& file);
  FontHandle Open(const FontFile& file, int pixelSize);
  void Evict();

  FontsSettings settings_;
  std::map<std::pair<std::string, int>, Entry> cache_;
  std::map<std::string, long> faceIndex_;
  std::vector<std::string> reported_;
  uint64_t useCounter_ = 0;
};

}  // namespace engine
