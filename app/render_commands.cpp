// Script commands about what is on screen (see the automation guide).
#include <string>

#include "app/commands.hpp"
#include "app/script_runner.hpp"
#include "engine/render/renderer.hpp"

namespace app {
namespace {

const CommandSet kRenderCommands([](ScriptRunner& runner) {
  runner.Register("screenshot", [&runner](ScriptArgs& a) {
    std::string path = a.Word("file path");
    a.End();
    if (a.dry()) return;
    std::string error;
    auto& renderer = runner.driver().world().Get<engine::Renderer>();
    if (!renderer.Screenshot(path, &error)) throw ScriptError(error);
  });
});

}  // namespace
}  // namespace app
