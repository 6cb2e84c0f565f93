/*
 * Turns a font name and pixel size into an open SDL_ttf font, using a fixed table of font files.
 * Get looks the name up and answers from its cache when it can; otherwise Open asks FaceIndex
 * which face of the file to take and loads it from a memory mapping. The mappings are shared by
 * the whole process, while the cache, the face numbers and the names already reported belong to
 * one registry. Nothing here takes a lock, so calls must not overlap between threads.
 */
#include "engine/render/fonts.hpp"

#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr const char* kSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* kSansBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// The error_code overload keeps an unreachable path from throwing. The stream is opened as well
// because a file can exist and still refuse to be read.
bool Readable(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  return in.good();
}

// The size test comes first because the subtraction would wrap around for a string shorter than
// the suffix.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Font files are mapped into memory once per process and stay mapped: glyphs are then read
// without system calls, and open fonts never hold a file descriptor.
struct Mapping {
  const void* data = nullptr;
  size_t size = 0;
};

// A failed attempt is not remembered, so a font file installed while the program runs can be
// mapped by a later call.
Mapping MapFile(const std::string& path) {
  static std::map<std::string, Mapping> mappings;
  if (auto it = mappings.find(path); it != mappings.end()) return it->second;
  Mapping m;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  // mmap rejects a length of zero, so an empty file counts as a failure here.
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    void* data = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) m = {data, static_cast<size_t>(st.st_size)};
  }
  // The mapping stays valid after its descriptor is closed.
  if (fd >= 0) close(fd);
  if (m.data) mappings[path] = m;
  return m;
}

// Opens face `index` of a font file at `pixelSize`; null with TTF_GetError() set on failure.
TTF_Font* OpenFace(const std::string& path, int pixelSize, long index) {
  Mapping m = MapFile(path);
  if (!m.data) return TTF_OpenFontIndex(path.c_str(), pixelSize, index);  // reports why
  // The stream only borrows the mapped bytes, and the font reads from them for as long as it is
  // open; unmapping a file would break every font opened from it.
  SDL_RWops* rw = SDL_RWFromConstMem(m.data, static_cast<int>(m.size));
  // The 1 hands the stream to SDL_ttf, which frees it together with the font.
  return rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, index) : nullptr;
}

}  // namespace

// The Japanese and Korean entries share their collection files and differ in family, so a font is
// identified by its name, never by its path alone.
const std::vector<FontFile>& Fonts::Files() {
  static const std::vector<FontFile> files = {
      {"NotoSans", kSans, "", "fonts-noto-core"},
      {"NotoSans-Bold", kSansBold, "", "fonts-noto-core"},
      {"NotoSansJP", kCjk, "Noto Sans CJK JP", "fonts-noto-cjk"},
      {"NotoSansJP-Bold", kCjkBold, "Noto Sans CJK JP", "fonts-noto-cjk"},
      {"NotoSansKR", kCjk, "Noto Sans CJK KR", "fonts-noto-cjk"},
      {"NotoSansKR-Bold", kCjkBold, "Noto Sans CJK KR", "fonts-noto-cjk"},
      {kEmoji, kEmojiFile, "", "fonts-noto-color-emoji"},
  };
  return files;
}

// Every registry holds its own reference on the font library (TTF_Init counts), so a window that
// quits its own use of it cannot pull it from under fonts that are still open.
Fonts::Fonts(FontsSettings s) : settings_(s) {
  if (TTF_Init() != 0) Log::Error(std::string("fonts: ") + TTF_GetError());
}

// The library itself is left initialised: handles given out may outlive the registry.
Fonts::~Fonts() = default;

Fonts& Fonts::Shared() {
  static Fonts fonts;
  return fonts;
}

// The pointer leads into the static table, so it stays valid after the call.
const FontFile* Fonts::Find(std::string_view name) const {
  for (const FontFile& f : Files())
    if (f.name == name) return &f;
  return nullptr;
}

bool Fonts::Known(std::string_view name) const { return Find(name) != nullptr; }

// The weight carries over: "NotoSansKR-Bold" gives "NotoSans-Bold". Every name without a CJK
// prefix, the emoji font included, gets the Japanese face.
std::string Fonts::SecondaryFor(std::string_view name) {
  bool bold = EndsWith(name, "-Bold");
  bool cjk = name.starts_with("NotoSansJP") || name.starts_with("NotoSansKR");
  if (cjk) return bold ? "NotoSans-Bold" : "NotoSans";
  return bold ? "NotoSansJP-Bold" : "NotoSansJP";
}

// Only the start of the code is compared, so "ko-KR" in bold gives "NotoSansKR-Bold"; an empty or
// unlisted code falls back to "NotoSans".
std::string Fonts::ForLanguage(std::string_view language, bool bold) {
  std::string base = "NotoSans";
  if (language.starts_with("ja")) base = "NotoSansJP";
  if (language.starts_with("ko")) base = "NotoSansKR";
  return bold ? base + "-Bold" : base;
}

std::string Fonts::CheckInstalled() { return CheckInstalled(Files()); }

std::string Fonts::CheckInstalled(const std::vector<FontFile>& files) {
  std::string message;
  std::vector<std::string> seen;
  for (const FontFile& f : files) {
    // Several names can share one file, which should be reported once.
    if (std::find(seen.begin(), seen.end(), f.path) != seen.end()) continue;
    seen.push_back(f.path);
    if (Readable(f.path)) continue;
    if (!message.empty()) message += '\n';
    message += "missing font file " + f.path + ": install the Debian package " + f.package +
               " (apt-get install " + f.package + ")";
  }
  return message;
}

// Opens the faces of a collection in turn until one has the wanted family name, and remembers its
// number by path and family.
long Fonts::FaceIndex(const FontFile& file) {
  if (file.family.empty()) return 0;
  std::string key = file.path + '|' + file.family;
  if (auto it = faceIndex_.find(key); it != faceIndex_.end()) return it->second;
  long found = -1;
  // The size does not matter here, as only the face count and family names are read.
  TTF_Font* first = OpenFace(file.path, 12, 0);
  long faces = first ? TTF_FontFaces(first) : 0;
  if (first) TTF_CloseFont(first);
  for (long i = 0; i < faces && found < 0; ++i) {
    TTF_Font* face = OpenFace(file.path, 12, i);
    if (!face) continue;
    const char* family = TTF_FontFaceFamilyName(face);
    if (family && file.family == family) found = i;
    TTF_CloseFont(face);
  }
  // Also reached when the file cannot be opened, since faces is then 0. The fallback is remembered
  // like a real match, so the warning is not repeated for this path and family.
  if (found < 0) {
    Log::Warning("fonts: " + file.path + " has no face \"" + file.family +
                 "\"; using its first face for " + file.name);
    found = 0;
  }
  faceIndex_[key] = found;
  return found;
}

FontHandle Fonts::Open(const FontFile& file, int pixelSize) {
  TTF_Font* font = OpenFace(file.path, pixelSize, FaceIndex(file));
  if (!font) {
    // Failures are not cached: a later Get tries the file again, but stays quiet about a name
    // already in the list.
    if (std::find(reported_.begin(), reported_.end(), file.name) == reported_.end()) {
      reported_.push_back(file.name);
      Log::Error("fonts: cannot open " + file.name + " (" + file.path + "): " + TTF_GetError() +
                 "; install the Debian package " + file.package);
    }
    return nullptr;
  }
  // The font closes when its last holder lets go, which may be long after Evict dropped it.
  return FontHandle(font, [](TTF_Font* f) { TTF_CloseFont(f); });
}

FontHandle Fonts::Get(std::string_view name, int pixelSize) {
  const FontFile* file = Find(name);
  if (!file) {
    std::string n(name);
    if (std::find(reported_.begin(), reported_.end(), n) == reported_.end()) {
      reported_.push_back(n);
      Log::Error("fonts: unknown font \"" + n + "\"");
    }
    return nullptr;
  }
  // Done before the key is built, so emoji requests of every size share one cache entry.
  if (file->name == kEmoji) pixelSize = kEmojiPointSize;
  // Sizes are clamped before the lookup too: 2000 and 5000 both become 1024 and share an entry,
  // and 0 becomes 1.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  auto key = std::make_pair(file->name, pixelSize);
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUse = ++useCounter_;
    return it->second.font;
  }
  FontHandle font = Open(*file, pixelSize);
  if (!font) return nullptr;
  // Room is made only after a successful open, so a failed request costs no cached font. With a
  // capacity of 0 the cache still holds the latest font.
  if (cache_.size() >= settings_.cacheCapacity) Evict();
  cache_[key] = Entry{font, ++useCounter_};
  return font;
}

// Drops the entry with the smallest use stamp, found by a scan of the whole cache. Stamps come
// from one rising counter, so no two are equal.
void Fonts::Evict() {
  auto oldest = std::min_element(cache_.begin(), cache_.end(), [](auto& a, auto& b) {
    return a.second.lastUse < b.second.lastUse;
  });
  if (oldest != cache_.end()) cache_.erase(oldest);
}

}  // namespace engine
