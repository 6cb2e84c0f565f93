#pragma once
// Stored settings: string, int and float values by key, kept in <dir>/prefs.json as one flat
// JSON object. Save() writes a temporary file of its own (created exclusively), flushes it to
// disk and renames it over the old one, so a crash leaves either the old or the new file whole.
//
// One copy of the game at a time owns a data folder: the store holds a lock on
// <dir>/prefs.json.lock for its life. A second copy waits briefly for it, then plays without
// saving (Save() fails, saying why) rather than overwrite the first copy's progress.
//
// Reading: a file that cannot be read (no permission, a directory, an I/O error) is left in
// place and this run does not save over it. A file that is not a JSON object, or that is larger
// than `maxFileBytes`, is kept aside as prefs.json.corrupt-<unix ms>[-n] and a fresh store
// starts. Values other than strings and numbers are kept as they are and written back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

struct PrefsSettings {
  std::filesystem::path dir = ".";
  std::string fileName = "prefs.json";
  // Bytes; a larger file is kept aside unread.
  size_t maxFileBytes = 1 << 20;
  // Seconds of wall time a second copy waits for the folder's lock before it gives up saving.
  double lockWait = 2;
  // Test hook: runs after the temporary file is written and flushed, before the rename;
  // returning false abandons the save there, as a crash would.
  std::function<bool()> beforeRename;
};

class Prefs {
 public:
  explicit Prefs(PrefsSettings settings = {});
  ~Prefs();
  Prefs(const Prefs&) = delete;

  // The store the game uses; set by whoever creates it (the application or a test).
  static Prefs* Current();
  static void SetCurrent(Prefs* prefs);

  bool HasKey(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  // A stored number outside the range of the type asked for reads as the fallback.
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  void SetString(const std::string& key, std::string value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file if anything changed since the last save. On failure returns false and
  // keeps the changes for the next save; the first failure of a run of failures is logged as an
  // error and reported to the listener, the first success after them is logged.
  bool Save();
  // Called with the reason on the first failure of each run of failed saves.
  void OnSaveFailed(std::function<void(const std::string& reason)> listener) {
    onSaveFailed_ = std::move(listener);
  }
  bool saving() const { return blocked_.empty(); }
  bool lastSaveFailed() const { return failing_; }

  // Writes the bytes the file held when the store was loaded to prefs.json.<kind>-<unix ms>[-n]
  // (a name no other copy can take); returns that path, or empty (and a log line) when there was
  // no file or it could not be written.
  std::filesystem::path KeepAside(const std::string& kind);

  std::filesystem::path path() const { return settings_.dir / settings_.fileName; }
  size_t size() const { return values_.size(); }
  // Changes whenever a value is set or deleted, and differs between stores: a value read from
  // the store is current for as long as this is.
  uint64_t version() const { return version_; }

 private:
  // A value that is neither a string nor a number, as its JSON text.
  struct Other {
    std::string json;
  };
  using Value = std::variant<std::string, long long, double, Other>;
  void Lock();
  void Load();
  bool Parse(const std::string& text);
  void MoveAside(const std::string& why);
  bool Fail(const std::string& reason);
  PrefsSettings settings_;
  std::map<std::string, Value> values_;
  std::string loaded_;   // the file's bytes as read at start
  std::string blocked_;  // why this run does not save; empty while it does
  std::function<void(const std::string&)> onSaveFailed_;
  int lockFd_ = -1;
  void Changed();
  bool dirty_ = false;
  bool failing_ = false;
  uint64_t version_ = 0;
};

}  // namespace engine
