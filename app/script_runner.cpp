/*
 * Reads a script, checks it whole and then plays it line by line against the driver. ParseLine
 * splits each line into a command, its raw rest and its words; the handler registered under that
 * name receives them as ScriptArgs. Handlers run twice, first dry to check arguments and then for
 * real, so anything that acts on the game must come after their dry test. A ScriptError from
 * either pass goes through Fail, which reports it and gives the exit code 2.
 */
#include "app/script_runner.hpp"

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include "app/commands.hpp"
#include "engine/core/world.hpp"

namespace app {

// --- arguments ---

std::string ScriptArgs::Word(const char* what) {
  // Each read moves at_ forward, so handlers must ask for arguments in the order in which they are
  // written.
  if (!More()) throw ScriptError(std::string("missing ") + what);
  return words_[at_++];
}

double ScriptArgs::Number(const char* what) {
  std::string w = Word(what);
  double v = 0;
  auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  // The whole word has to be a number: "1.5x" stops at the x. from_chars also accepts "inf" and
  // "nan", which isfinite turns away.
  if (r.ec != std::errc() || r.ptr != w.data() + w.size() || !std::isfinite(v))
    throw ScriptError(std::string(what) + " must be a number, got '" + w + "'");
  return v;
}

double ScriptArgs::NumberOr(double fallback, const char* what) {
  return More() ? Number(what) : fallback;
}

double ScriptArgs::Bounded(const char* what, double low, double high) {
  double v = Number(what);
  // Both limits are allowed values. A NaN would pass these two comparisons, but Number has already
  // refused it.
  if (v < low || v > high) {
    std::ostringstream range;
    range << what << " must be " << low << " to " << high << ", got " << v;
    throw ScriptError(range.str());
  }
  return v;
}

double ScriptArgs::Seconds(const char* what) { return Bounded(what, 0, kMaxSeconds); }

double ScriptArgs::SecondsOr(double fallback) { return More() ? Seconds() : fallback; }

int ScriptArgs::Int(const char* what) {
  std::string w = Word(what);
  int v = 0;
  // "3.5" leaves ".5" unread, and a value too large for int sets ec, so both are refused and not
  // cut down.
  auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  if (r.ec != std::errc() || r.ptr != w.data() + w.size())
    throw ScriptError(std::string(what) + " must be a whole number, got '" + w + "'");
  return v;
}

engine::Vec2 ScriptArgs::Point(const char* what) {
  if (!More()) throw ScriptError(std::string("missing ") + what);
  const std::string& w = words_[at_];
  // A point is either one word, @name, or two numbers. The first word is looked at without being
  // taken, so the numeric form can still read it.
  if (!w.empty() && w[0] == '@') {
    ++at_;
    std::string name = w.substr(1);
    if (name.empty()) throw ScriptError(std::string(what) + ": '@' needs an object name");
    // In the dry pass the object may not exist yet, since earlier lines could create it, so only
    // the presence of a name is checked.
    if (dry_) return {};
    engine::Entity* e = world_.Find(name);
    if (!e) throw ScriptError(std::string(what) + ": no active object named '" + name + "'");
    return e->transform().position().xy();
  }
  std::string coordinate = std::string(what) + " coordinate";
  float x = static_cast<float>(Bounded(coordinate.c_str(), -kMaxCoordinate, kMaxCoordinate));
  float y = static_cast<float>(Bounded(coordinate.c_str(), -kMaxCoordinate, kMaxCoordinate));
  return {x, y};
}

void ScriptArgs::End() {
  // Refuses leftover words, so an argument too many is an error and not silently ignored.
  if (More()) throw ScriptError("unexpected '" + words_[at_] + "'");
}

// --- runner ---

namespace {
// Words are separated by blanks; a double-quoted part keeps its blanks (and a '#'), so that
// @"Rock 2" names an object whose name has a space in it. A '#' outside quotes starts a comment
// when `comments`. False when a quote is left open.
bool SplitWords(const std::string& text, bool comments, std::vector<std::string>& out) {
  // any records that a word has begun, even an empty one: "" gives an empty word, while a run of
  // blanks gives none. Quotes may open inside a word, so @"Rock 2" comes out as the single word
  // @Rock 2.
  std::string word;
  bool quoted = false, any = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && comments && c == '#') {
      break;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) out.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) out.push_back(word);
  return !quoted;
}
}  // namespace

ScriptRunner::ScriptRunner(engine::Driver& driver, EventLog& log) : driver_(driver), log_(log) {
  // Built-in commands go in first, so an installed set that uses the same name replaces the
  // built-in one.
  RegisterBasics();
  for (auto& install : CommandSet::All()) install(*this);
}

void ScriptRunner::Register(const std::string& name, Handler handler, bool takesRest) {
  commands_[name] = {std::move(handler), takesRest};
}

bool ScriptRunner::ParseLine(const std::string& raw, int number, Line& out) {
  std::string text = raw;
  // getline leaves the carriage return of Windows line ends in place, and it would otherwise
  // become part of the last word.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  size_t start = text.find_first_not_of(" \t");
  // False for blank and comment lines. Read still counts them, so reported numbers match the
  // script file.
  if (start == std::string::npos || text[start] == '#') return false;
  size_t end = text.find_first_of(" \t", start);
  out.number = number;
  out.command = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  out.rest = end == std::string::npos ? "" : text.substr(end + 1);
  auto it = commands_.find(out.command);
  // Needs the command table filled already. An unknown command is split like an ordinary one and
  // reported later by Read.
  bool comments = it == commands_.end() || !it->second.takesRest;
  // SplitWords stands first so that it runs in either case and fills the words; an open quote
  // matters only to commands that don't take the raw rest, so an answer like 5" is accepted.
  out.openQuote = !SplitWords(out.rest, comments, out.words) && comments;
  return true;
}

int ScriptRunner::Fail(int line, const std::string& message) {
  std::cerr << "script line " << line << ": " << message << '\n';
  log_.Emit("error", {{"line", line}, {"message", message}});
  return 2;
}

int ScriptRunner::Read(std::istream& script, std::vector<Line>& lines) {
  std::string text;
  size_t bytes = 0;
  for (int number = 1; std::getline(script, text); ++number) {
    // Adds one for the line break that getline removes. Counting while reading stops an endless
    // input early.
    bytes += text.size() + 1;
    if (bytes > kMaxScriptBytes)
      return Fail(number,
                  "the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes");
    Line line;
    if (ParseLine(text, number, line)) lines.push_back(std::move(line));
  }
  engine::World& world = driver_.world();
  // The dry pass covers the whole script before anything plays, so a mistake in the last line is
  // found before the first has changed the game.
  for (const Line& line : lines) {
    auto it = commands_.find(line.command);
    if (it == commands_.end()) return Fail(line.number, "unknown command '" + line.command + "'");
    if (line.openQuote) return Fail(line.number, line.command + ": a quote is not closed");
    try {
      ScriptArgs args(line.words, line.rest, true, world);
      it->second.handler(args);
    } catch (const ScriptError& e) {
      return Fail(line.number, line.command + ": " + e.what());
    }
  }
  return 0;
}

int ScriptRunner::Check(std::istream& script) {
  std::vector<Line> lines;
  return Read(script, lines);
}

int ScriptRunner::Run(std::istream& script) {
  std::vector<Line> lines;
  // A nonzero code has already been reported by Fail, so it is only passed on.
  if (int code = Read(script, lines)) return code;
  engine::World& world = driver_.world();
  for (const Line& line : lines) {
    try {
      // A fresh ScriptArgs starts again at the first word, as the dry pass used up its own.
      ScriptArgs args(line.words, line.rest, false, world);
      // Read has failed on unknown names, so this lookup finds an existing entry and doesn't
      // insert an empty handler.
      commands_[line.command].handler(args);
    } catch (const ScriptError& e) {
      return Fail(line.number, line.command + ": " + e.what());
    }
  }
  // Written only when the last line has played; a failed run ends with the "error" event instead.
  log_.Emit("end", {{"frames", world.clock.frame}});
  return 0;
}

namespace {
nlohmann::ordered_json DumpEntity(engine::Entity& e) {
  nlohmann::ordered_json comps = nlohmann::ordered_json::array();
  for (auto& c : e.components())
    if (!c->destroying()) comps.push_back(c->TypeName());
  engine::Vec3 p = e.transform().position();
  // Three decimals keep float noise out of the log: 0.30000001 is written as 0.3.
  auto r3 = [](float v) { return std::round(v * 1000.0) / 1000.0; };
  return {{"name", e.name},
          {"path", e.Path()},
          {"active", e.ActiveInTree()},
          {"position", {r3(p.x), r3(p.y), r3(p.z)}},
          {"tag", e.tag},
          {"components", comps}};
}
// Parents come before their children. An object being destroyed is left out with its whole
// subtree, while inactive ones stay in, marked by "active".
void DumpTree(engine::Entity& e, nlohmann::ordered_json& out) {
  if (e.destroying()) return;
  out.push_back(DumpEntity(e));
  for (engine::Transform* c : e.transform().children()) DumpTree(c->entity(), out);
}
}  // namespace

void ScriptRunner::RegisterBasics() {
  Register("wait", [this](ScriptArgs& a) {
    double s = a.Seconds();
    a.End();
    if (!a.dry()) driver_.Wait(s);
  });
  Register("frames", [this](ScriptArgs& a) {
    int n = a.Int("frame count");
    a.End();
    // Checked in the dry pass as well, so an oversized count fails before any frame runs.
    if (n < 0 || n > ScriptArgs::kMaxFrames)
      throw ScriptError("frame count must be 0 to " + std::to_string(ScriptArgs::kMaxFrames) +
                        " (a day of game time), got " + std::to_string(n));
    if (!a.dry()) driver_.Frames(n);
  });
  Register("dump", [this](ScriptArgs& a) {
    a.End();
    if (a.dry()) return;
    engine::World& w = driver_.world();
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    // A flat list built from the root objects; the nesting can be read from each entry's path.
    for (engine::Entity* root : w.Roots()) DumpTree(*root, objects);
    log_.Emit("dump", {{"scene", w.scenes().current().name}, {"objects", objects}});
  });
}

}  // namespace app
