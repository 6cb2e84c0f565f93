#pragma once
// No window and no audio device: fixed 1/60 s frames, input set by code (see Driver).
#include <string>

#include "engine/platform/platform.hpp"

namespace engine {

struct HeadlessSettings {
  int width = 720;
  int height = 1280;
  std::string language = "en";
};

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(HeadlessSettings settings = {});
  void PollEvents() override {}
  double FrameDelta() override { return 1.0 / 60.0; }
  bool headless() const override { return true; }
  std::string SystemLanguage() const override { return language_; }
  void SetSystemLanguage(std::string code) { language_ = std::move(code); }

 private:
  std::string language_;
};

}  // namespace engine
