// quirkquest: command line, platform choice and the script runner.
#include <fstream>
#include <iostream>

#include "app/options.hpp"
#include "app/session.hpp"

int main(int argc, char** argv) {
  // Skips argv[0], the program name.
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParsedOptions parsed = app::ParseOptions(args);
  // Errors come first, so `--help --bogus` prints the error and returns 2 instead of the help
  // text; the same code marks a bad script line.
  if (!parsed.error.empty()) {
    std::cerr << "quirkquest: " << parsed.error << '\n';
    return 2;
  }
  const app::Options& o = parsed.options;
  if (o.help) {
    std::cout << app::HelpText();
    return 0;
  }
  if (o.version) {
    std::cout << "quirkquest " << QQ_VERSION << '\n';
    return 0;
  }
  return app::RunSession(o);
}
