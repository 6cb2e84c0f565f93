#pragma once
// Stored settings: string, int and float values by key, kept in <dir>/prefs.json as one flat
// JSON object. Save() replaces the file atomically (temporary file, flush to disk, rename), so a
// crash leaves either the old or the new file whole. A file that cannot be read is moved aside
// as prefs.json.corrupt-<unix time> and an empty store starts.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

struct PrefsSettings {
  std::filesystem::path dir = ".";
  std::string fileName = "prefs.json";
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
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  void SetString(const std::string& key, std::string value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file if anything changed since the last save; false (and a log line) on failure.
  bool Save();

  std::filesystem::path path() const { return settings_.dir / settings_.fileName; }
  size_t size() const { return values_.size(); }

 private:
  using Value = std::variant<std::string, long long, double>;
  void Load();
  PrefsSettings settings_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
};

}  // namespace engine
