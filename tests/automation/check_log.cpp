// Plays a script through the real executable and checks its event log.
//
//   check_log QUIRKQUEST SCRIPT
//
// SCRIPT.expect (beside SCRIPT) holds one JSON object per line. Each must match a later event of
// the log, in order; an object matches an event when every member it names is equal (objects
// are matched member by member, recursively). Lines starting with "!" name events that must not
// appear anywhere; "exit N" sets the expected exit code (default 0). A fresh empty data folder
// is made for every run. Extra command-line options can be given in SCRIPT's leading comment
// block (the comment and blank lines before its first command) on a line of the form
// "# options: --lang ko"; several such lines add up. An options line further down would be
// ignored by the game, so it is reported as an error.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

static bool Matches(const json& want, const json& got) {
  if (want.is_object()) {
    if (!got.is_object()) return false;
    for (auto& [k, v] : want.items())
      if (!got.contains(k) || !Matches(v, got[k])) return false;
    return true;
  }
  if (want.is_number() && got.is_number())
    return std::abs(want.get<double>() - got.get<double>()) < 1e-3;
  return want == got;
}

// Collects the options lines of the script's leading comment block into `options`. False, with
// its line number in `misplaced`, when an options line stands after the first command.
static bool ReadOptions(const std::filesystem::path& script, std::string& options, int& misplaced) {
  std::ifstream s(script);
  const std::string tag = "# options:";
  bool leading = true;
  int number = 0;
  for (std::string line; std::getline(s, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    bool isOptions = line.compare(start, tag.size(), tag) == 0;
    if (isOptions && !leading) {
      misplaced = number;
      return false;
    }
    if (isOptions) options += " " + line.substr(start + tag.size());
    leading = leading && line[start] == '#';
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: check_log QUIRKQUEST SCRIPT\n";
    return 2;
  }
  std::filesystem::path script = argv[2];
  std::filesystem::path expectPath = script;
  expectPath.replace_extension(".expect");
  std::string options;
  int misplaced = 0;
  if (!ReadOptions(script, options, misplaced)) {
    std::cerr << script.string() << ":" << misplaced
              << ": an options line must stand in the comments before the first command\n";
    return 1;
  }
  auto dataDir = std::filesystem::temp_directory_path() /
                 ("qq-check-" + script.stem().string() + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  std::string cmd = std::string("'") + argv[1] + "' --headless --seed 1 --data-dir '" +
                    dataDir.string() + "' --script '" + script.string() + "' " + options;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) {
    std::cerr << "cannot run " << cmd << '\n';
    return 1;
  }
  std::vector<json> events;
  std::string out;
  char buf[65536];
  while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  int status = ::pclose(pipe);
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);) {
    json e = json::parse(l, nullptr, false);
    if (e.is_discarded()) {
      std::cerr << "not a JSON line in the log: " << l << '\n';
      return 1;
    }
    events.push_back(e);
  }
  std::ifstream expect(expectPath);
  if (!expect) {
    std::cerr << "missing " << expectPath << '\n';
    return 1;
  }
  int wantCode = 0;
  size_t at = 0;
  int failures = 0;
  int number = 0;
  for (std::string l; std::getline(expect, l);) {
    ++number;
    if (l.empty() || l[0] == '#') continue;
    if (l.rfind("exit ", 0) == 0) {
      wantCode = std::atoi(l.c_str() + 5);
      continue;
    }
    bool forbidden = l[0] == '!';
    json want = json::parse(forbidden ? l.substr(1) : l, nullptr, false);
    if (want.is_discarded()) {
      std::cerr << expectPath << ":" << number << ": not JSON\n";
      return 1;
    }
    if (forbidden) {
      for (auto& e : events)
        if (Matches(want, e)) {
          std::cerr << "line " << number << ": forbidden event seen: " << e.dump() << '\n';
          ++failures;
        }
      continue;
    }
    size_t i = at;
    while (i < events.size() && !Matches(want, events[i])) ++i;
    if (i == events.size()) {
      std::cerr << "line " << number << ": no event after #" << at << " matches " << want.dump()
                << '\n';
      ++failures;
    } else {
      at = i + 1;
    }
  }
  if (code != wantCode) {
    std::cerr << "exit code " << code << ", expected " << wantCode << '\n';
    ++failures;
  }
  if (failures) {
    std::cerr << "--- log ---\n" << out;
  }
  std::filesystem::remove_all(dataDir);
  return failures ? 1 : 0;
}
