#pragma once
// Shared helpers for engine tests: a log catcher and a component that records its calls.
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace enginetest {

// Captures every log line while alive.
class LogCatcher {
 public:
  LogCatcher() {
    id_ = engine::Log::AddSink(
        [this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  }
  ~LogCatcher() { engine::Log::RemoveSink(id_); }
  std::vector<std::string> lines;

 private:
  int id_;
};

// Appends "<name>.<hook>" to a shared journal for each lifecycle call.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFixedStep() override { Note("fixed"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* hook) { journal_.push_back(name_ + "." + hook); }
  std::vector<std::string>& journal_;
  std::string name_;
};

}  // namespace enginetest
