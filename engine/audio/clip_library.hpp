#pragma once
// Sound clips by name, made from the JSON definitions of a folder (every *.json in it, each an
// object of name -> definition, see synth.hpp). Definitions are read when the library opens and
// rendered on first use; a clip stays cached for the library's life.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/clip.hpp"

namespace engine {

class ClipLibrary {
 public:
  ClipLibrary() = default;
  // Reads every definition file of `folder`; a missing folder or a broken file is logged.
  explicit ClipLibrary(const std::filesystem::path& folder);

  // Adds the definitions of one file, or of one object (`source` names it in log lines).
  // A name already defined is replaced, with a warning.
  bool LoadFile(const std::filesystem::path& file);
  void Add(const nlohmann::json& definitions, const std::string& source);

  // The clip, or null with an error line when no definition has that name.
  ClipRef Get(const std::string& name);
  bool Has(const std::string& name) const { return definitions_.count(name) > 0; }
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    nlohmann::json definition;
    std::string source;
    ClipRef clip;
  };
  std::map<std::string, Entry> definitions_;
};

}  // namespace engine
