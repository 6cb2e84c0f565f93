#pragma once
// Script commands are added by the file that implements them:
//   static app::CommandSet kInput([](app::ScriptRunner& r) { r.Register("tap", ...); });
// Every registered set is installed in each ScriptRunner.
#include <functional>
#include <vector>

namespace app {

class ScriptRunner;

struct CommandSet {
  using Installer = std::function<void(ScriptRunner&)>;
  explicit CommandSet(Installer installer) { All().push_back(std::move(installer)); }
  static std::vector<Installer>& All() {
    static std::vector<Installer> all;
    return all;
  }
};

}  // namespace app
