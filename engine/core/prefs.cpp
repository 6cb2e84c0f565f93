#include "engine/core/prefs.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {
Prefs* gCurrent = nullptr;

bool WriteAndSync(const fs::path& file, const std::string& text) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

void SyncDir(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
}  // namespace

Prefs* Prefs::Current() { return gCurrent; }
void Prefs::SetCurrent(Prefs* prefs) { gCurrent = prefs; }

Prefs::Prefs(PrefsSettings settings) : settings_(std::move(settings)) { Load(); }
Prefs::~Prefs() {
  if (gCurrent == this) gCurrent = nullptr;
}

void Prefs::Load() {
  std::error_code ec;
  fs::path file = path();
  if (!fs::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  bool valid = !in.bad() && doc.is_object();
  if (valid) {
    for (auto& [key, v] : doc.items()) {
      if (v.is_string())
        values_[key] = v.get<std::string>();
      else if (v.is_number_integer())
        values_[key] = v.get<long long>();
      else if (v.is_number())
        values_[key] = v.get<double>();
      else
        valid = false;
    }
  }
  if (valid) return;
  values_.clear();
  fs::path aside = file;
  aside += ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::rename(file, aside, ec);
  Log::Error("Prefs: " + file.string() + " could not be read; kept as " + aside.string() +
             " and started a fresh store");
}

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) > 0; }

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

int Prefs::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<long long>(&it->second)) return static_cast<int>(*i);
  if (auto* d = std::get_if<double>(&it->second)) return static_cast<int>(*d);
  return fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* d = std::get_if<double>(&it->second)) return static_cast<float>(*d);
  if (auto* i = std::get_if<long long>(&it->second)) return static_cast<float>(*i);
  return fallback;
}

void Prefs::SetString(const std::string& key, std::string value) {
  values_[key] = std::move(value);
  dirty_ = true;
}
void Prefs::SetInt(const std::string& key, int value) {
  values_[key] = static_cast<long long>(value);
  dirty_ = true;
}
void Prefs::SetFloat(const std::string& key, float value) {
  values_[key] = static_cast<double>(value);
  dirty_ = true;
}
void Prefs::DeleteKey(const std::string& key) { dirty_ |= values_.erase(key) > 0; }
void Prefs::DeleteAll() {
  dirty_ |= !values_.empty();
  values_.clear();
}

bool Prefs::Save() {
  std::error_code ec;
  fs::path file = path();
  if (!dirty_ && fs::exists(file, ec)) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, v] : values_) std::visit([&, &k = key](auto& x) { doc[k] = x; }, v);
  fs::create_directories(settings_.dir, ec);
  fs::path tmp = file;
  tmp += ".tmp";
  if (!WriteAndSync(tmp, doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace))) {
    Log::Error("Prefs: could not write " + tmp.string());
    return false;
  }
  if (settings_.beforeRename && !settings_.beforeRename()) return false;
  fs::rename(tmp, file, ec);
  if (ec) {
    Log::Error("Prefs: could not replace " + file.string() + ": " + ec.message());
    return false;
  }
  SyncDir(settings_.dir);
  dirty_ = false;
  return true;
}

}  // namespace engine
