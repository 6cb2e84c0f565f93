/*
 * Collects sound definitions from JSON and turns one into a clip when it is first asked for by
 * name. The folder constructor feeds files to LoadFile, which parses them and passes the object to
 * Add; Get synthesises from the stored definition and keeps the result in the same entry. A file
 * that cannot be read or parsed is logged and skipped, and the rest still load.
 */
#include "engine/audio/clip_library.hpp"

#include <algorithm>
#include <fstream>

#include "engine/audio/synth.hpp"
#include "engine/core/log.hpp"

namespace engine {

ClipLibrary::ClipLibrary(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    Log::Error("sounds: no folder " + folder.string() + "; every sound will be missing");
    return;
  }
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // a stable order when two files define one name
  for (auto& f : files) LoadFile(f);
}

bool ClipLibrary::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log::Error("sounds: cannot read " + file.string());
    return false;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, caught below.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("sounds: " + file.string() + " is not a JSON object of sound definitions");
    return false;
  }
  Add(doc, file.string());
  return true;
}

void ClipLibrary::Add(const nlohmann::json& definitions, const std::string& source) {
  for (auto& [name, definition] : definitions.items()) {
    if (auto it = definitions_.find(name); it != definitions_.end())
      Log::Warning("sounds: " + source + " redefines '" + name + "' of " + it->second.source);
    // The new entry has no clip, so the next Get() renders the new definition; clips already
    // handed out live on through their own references.
    definitions_[name] = Entry{definition, source, nullptr};
  }
}

ClipRef ClipLibrary::Get(const std::string& name) {
  auto it = definitions_.find(name);
  if (it == definitions_.end()) {
    Log::Error("sounds: no sound named '" + name + "'");
    return nullptr;
  }
  Entry& e = it->second;
  if (!e.clip) e.clip = Synthesise(name, e.definition, e.source);
  return e.clip;
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  for (auto& [name, entry] : definitions_) names.push_back(name);
  return names;
}

}  // namespace engine
