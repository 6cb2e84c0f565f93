#pragma once
// The command line of quirkquest.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string script;   // "-" for standard input
  std::string dataDir;  // empty: the platform's per-user folder
  std::string lang;     // empty: the system's
  int width = 720;
  int height = 1280;
  std::optional<uint64_t> seed;
  bool sample = false;
  // With a window, for the measuring scripts: "start" quits at the first frame of the first
  // level, "levels" plays every level in turn; each prints what it measured as a JSON line.
  std::string measure;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // non-empty: print it and exit 2
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
