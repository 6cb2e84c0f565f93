/*
 * Turns the argument list into an Options value, or into an error text for the caller to print.
 * ParseOptions walks the arguments once from left to right and returns at the first one it can't
 * accept, so the options may then be only partly filled and error must be tested first. When an
 * option is repeated, the last value wins. HelpText describes the same options by hand and has to
 * be changed along with the parser.
 */
#include "app/options.hpp"

#include <charconv>

namespace app {
namespace {
// Both halves must be used up completely: in "720x1280" the x is at index 3 and the numbers end at
// 3 and 8, while "720x1280px" stops before the p and "x1280" has no first number. The outputs may
// be changed even when this returns false.
bool ParseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string::npos) return false;
  auto a = std::from_chars(s.data(), s.data() + x, w);
  auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
  return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() &&
         b.ptr == s.data() + s.size() && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}
}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  Options& o = out.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it stands and moves i past it, so the loop doesn't read the value
    // as an option. Nothing is tested for a leading dash, which is how '-' reaches --script.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        out.error = "option " + a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--sample") {
      o.sample = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--script") {
      if (!value(o.script)) return out;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return out;
      // An empty dataDir stands for the per-user folder, so an empty name given by mistake, such
      // as from an unset shell variable, would quietly select that folder.
      if (o.dataDir.empty()) {
        out.error = "--data-dir needs a folder, got an empty name";
        return out;
      }
    } else if (a == "--lang") {
      if (!value(o.lang)) return out;
    } else if (a == "--measure") {
      if (!value(o.measure)) return out;
      if (o.measure != "start" && o.measure != "levels") {
        out.error = "--measure wants 'start' or 'levels', got '" + o.measure + "'";
        return out;
      }
    } else if (a == "--size") {
      if (!value(v)) return out;
      if (!ParseSize(v, o.width, o.height)) {
        out.error = "--size wants WxH in pixels (64 to 8192), got '" + v + "'";
        return out;
      }
    } else if (a == "--seed") {
      if (!value(v)) return out;
      uint64_t seed = 0;
      // from_chars on an unsigned type refuses a minus sign and reports values above 64 bits as
      // out of range, so -1 isn't wrapped into a huge seed.
      auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        out.error = "--seed wants a whole number, got '" + v + "'";
        return out;
      }
      // Stored in an optional, so seed 0 is different from no seed.
      o.seed = seed;
    } else {
      out.error = "unknown option '" + a + "' (see --help)";
      return out;
    }
  }
  return out;
}

std::string HelpText() {
  // The sizes and defaults here are plain text; 720x1280 repeats the initial values in Options.
  return R"(Usage: quirkquest [options]

A portrait trick-puzzle game of 140 levels.

Options:
  --headless        no window and no audio device; fixed frames of 1/60 s
  --script FILE     play the input script FILE ('-' for standard input) and print the
                    event log as JSON lines; exits after the last line (needs --headless)
  --data-dir DIR    folder of prefs.json and the local event logs
  --lang CODE       the system language the game sees (vi, en, ja, ko, ...)
  --size WxH        headless screen size in pixels, portrait (default 720x1280); the
                    window opens at 450x800 and can be resized
  --seed N          seed of every random draw
  --sample          show the engine sample scene instead of the game
  --measure WHAT    with a window, for scripts/measure-start.sh: 'start' quits at the first
                    shown frame of the first level, 'levels' plays all 140 levels in turn and
                    quits; either prints what it measured as one JSON line
  --help            this text
  --version         the version

Exit codes: 0 done, 1 the game failed, 2 a bad option or script line.
)";
}

}  // namespace app
