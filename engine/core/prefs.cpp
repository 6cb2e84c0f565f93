/*
 * Keeps settings in memory and stores them as one JSON object in a file that a single process at a
 * time may write. Construction takes a lock, then loads; a file with unusable content is moved
 * aside, while one that cannot be read is left alone. Any reason not to write is kept in blocked_,
 * which makes Save refuse changes while the values stay usable in memory. Setters change memory
 * and mark the store dirty; Save writes a temporary file, flushes it, renames it over the old one
 * and flushes the folder.
 */
#include "engine/core/prefs.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "engine/core/log.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {
Prefs* gCurrent = nullptr;

std::string Reason(int error) { return std::generic_category().message(error); }

long long UnixMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// `base`, then `base`-1, -2, ... until `take` claims a name no one holds. `take` returns 0, or
// the errno of its failure (EEXIST: try the next name).
fs::path ClaimUniqueName(const std::string& base, const std::function<int(const fs::path&)>& take,
                         int& error) {
  // Gives up after 1000 taken names; error is then still EEXIST, so the caller has a reason to
  // report.
  for (int n = 0; n < 1000; ++n) {
    fs::path name = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    error = take(name);
    if (error == 0) return name;
    if (error != EEXIST) return {};
  }
  return {};
}

// "<file>.<kind>-<unix ms>"
std::string AsideBase(const fs::path& file, const std::string& kind) {
  return file.string() + "." + kind + "-" + std::to_string(UnixMillis());
}

// Writes all of `text` to a file that must not exist yet and flushes it to disk; 0 or errno.
// A file left unfinished by a failure is removed.
int WriteNewFile(const fs::path& file, const std::string& text) {
  // O_EXCL makes the check and the creation one step: an existing file yields EEXIST, which
  // ClaimUniqueName answers with the next name.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  size_t done = 0;
  int error = 0;
  // write may accept part of the data or be interrupted by a signal, so it goes on from what is
  // done. A write of 0 bytes counts as an I/O error, or the loop could spin.
  while (done < text.size() && error == 0) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      error = n < 0 ? errno : EIO;
    else
      done += static_cast<size_t>(n);
  }
  // The data must reach the disk before Save renames the file, or a power loss could leave the new
  // name on incomplete contents.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ::unlink(file.c_str());
  return error;
}

// 0 or errno.
int SyncDir(const fs::path& dir) {
  // A rename is recorded in the folder, so the folder itself has to be flushed for the new name to
  // survive a power loss.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

// Reads the whole file, or at most `limit` + 1 bytes; 0 or errno.
int ReadFile(const fs::path& file, size_t limit, std::string& out) {
  // O_NONBLOCK keeps the open from hanging if the path has become a pipe since Load checked its
  // type.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  int error = 0;
  char buffer[65536];
  // Stops after the first block that passes the limit; the caller recognises an oversized file by
  // out.size() > limit.
  while (out.size() <= limit) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return error;
}

// Temporary files of saves that never finished (a crash) start with this.
std::string TempPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

// Converting a double outside float's range is undefined, so 1e300, infinity and NaN give the
// fallback.
float FloatOr(double v, float fallback) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return std::isfinite(v) && std::fabs(v) <= kMax ? static_cast<float>(v) : fallback;
}

// Called while the lock is held, so the files it finds are not those of another running copy's
// save.
void RemoveStaleTemps(const fs::path& file) {
  std::error_code ec;
  std::string prefix = TempPrefix(file);
  for (auto it = fs::directory_iterator(file.parent_path(), ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
}
}  // namespace

Prefs* Prefs::Current() { return gCurrent; }
void Prefs::SetCurrent(Prefs* prefs) { gCurrent = prefs; }

// The lock comes first because MoveAside must know whether this run may touch the file. Loading
// goes ahead without the lock too, so the saved values can still be read.
Prefs::Prefs(PrefsSettings settings) : settings_(std::move(settings)) {
  Lock();
  Load();
  Changed();
}

Prefs::~Prefs() {
  if (gCurrent == this) gCurrent = nullptr;
  // Closing the descriptor releases the lock. Nothing is saved here; changes since the last Save
  // are dropped.
  if (lockFd_ >= 0) ::close(lockFd_);
}

void Prefs::Lock() {
  std::error_code ec;
  fs::create_directories(settings_.dir, ec);
  fs::path lock = path();
  // Locks a separate file because Save replaces the settings file by rename, and a lock on the old
  // file would not cover its successor.
  lock += ".lock";
  lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {
    blocked_ = "cannot open " + lock.string() + " (" + Reason(errno) + ")";
    Log::Error("Prefs: " + blocked_ + "; progress of this run will not be saved");
    return;
  }
  auto giveUp = std::chrono::steady_clock::now() +
                std::chrono::duration<double>(std::max(0.0, settings_.lockWait));
  // Tries without blocking every 20 ms until lockWait has passed. A wait of zero or less still
  // makes one attempt.
  while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      blocked_ = "cannot lock " + lock.string() + " (" + Reason(errno) + ")";
      break;
    }
    if (std::chrono::steady_clock::now() >= giveUp) {
      blocked_ = "another copy of the game is using " + settings_.dir.string();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!blocked_.empty()) {
    ::close(lockFd_);
    lockFd_ = -1;
    Log::Error("Prefs: " + blocked_ + "; progress of this run will not be saved");
    return;
  }
  RemoveStaleTemps(path());
}

void Prefs::Load() {
  fs::path file = path();
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    // No file yet is a normal first run: the store starts empty and may be saved.
    if (errno == ENOENT) return;
    blocked_ = file.string() + " cannot be read (" + Reason(errno) + ")";
  } else if (S_ISDIR(st.st_mode)) {
    blocked_ = file.string() + " cannot be read (it is a directory)";
  } else if (!S_ISREG(st.st_mode)) {
    blocked_ = file.string() + " cannot be read (it is not a regular file)";
  } else if (static_cast<unsigned long long>(st.st_size) > settings_.maxFileBytes) {
    // A file of exactly maxFileBytes is accepted.
    MoveAside("is larger than " + std::to_string(settings_.maxFileBytes) + " bytes");
    return;
  } else if (int error = ReadFile(file, settings_.maxFileBytes, loaded_)) {
    loaded_.clear();
    blocked_ = file.string() + " cannot be read (" + Reason(error) + ")";
  } else if (loaded_.size() > settings_.maxFileBytes) {
    // Catches a file that grew between the stat and the read.
    loaded_.clear();
    MoveAside("is larger than " + std::to_string(settings_.maxFileBytes) + " bytes");
    return;
  } else if (!Parse(loaded_)) {
    MoveAside("is not a JSON object of settings");
    return;
  } else {
    return;
  }
  // Reached by the branches that set blocked_; the others have returned.
  Log::Error("Prefs: " + blocked_ + "; it is left as it is and progress of this run will not " +
             "be saved");
}

bool Prefs::Parse(const std::string& text) {
  using Json = nlohmann::json;
  // With exceptions off, bad JSON gives a discarded value, which is not an object and so fails the
  // next test.
  Json doc = Json::parse(text, nullptr, false);
  if (!doc.is_object()) return false;
  for (auto& [key, v] : doc.items()) {
    // Unsigned numbers beyond long long, such as 9223372036854775808, are tested before the
    // integer case, which would also match them. They are kept as JSON text in Other, as are
    // booleans, nulls, arrays and objects, so Save can write back values the getters do not
    // handle.
    if (v.is_string())
      values_[key] = v.get<std::string>();
    else if (v.is_number_unsigned() &&
             v.get<unsigned long long>() >
                 static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
      values_[key] = Other{v.dump()};
    else if (v.is_number_integer())
      values_[key] = v.get<long long>();
    else if (v.is_number())
      values_[key] = v.get<double>();
    else
      values_[key] = Other{v.dump(-1, ' ', false, Json::error_handler_t::replace)};
  }
  return true;
}

void Prefs::MoveAside(const std::string& why) {
  values_.clear();
  fs::path file = path();
  if (!blocked_.empty()) {
    // Another copy owns the folder; it deals with the file.
    Log::Error("Prefs: " + file.string() + " " + why + "; this run starts a fresh store");
    return;
  }
  int error = 0;
  fs::path aside = ClaimUniqueName(
      AsideBase(file, "corrupt"),
      [&](const fs::path& name) {
        // RENAME_NOREPLACE fails with EEXIST instead of overwriting a file kept aside earlier.
        return ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0
                   ? 0
                   : errno;
      },
      error);
  if (aside.empty()) {
    // Setting blocked_ keeps a later Save from overwriting the file that could not be moved.
    blocked_ = file.string() + " " + why + " and could not be kept aside (" + Reason(error) + ")";
    Log::Error("Prefs: " + blocked_ + "; it is left as it is and progress of this run will not " +
               "be saved");
    return;
  }
  Log::Error("Prefs: " + file.string() + " " + why + "; kept as " + aside.string() +
             " and started a fresh store");
}

fs::path Prefs::KeepAside(const std::string& kind) {
  // The copy is made from the text read at startup, not from the current values; with nothing
  // loaded there is nothing to keep.
  if (loaded_.empty()) return {};
  if (!blocked_.empty()) {
    Log::Warning("Prefs: " + path().string() + " is not kept as " + kind + ": " + blocked_);
    return {};
  }
  int error = 0;
  fs::path aside = ClaimUniqueName(
      AsideBase(path(), kind), [&](const fs::path& name) { return WriteNewFile(name, loaded_); },
      error);
  if (aside.empty()) {
    Log::Error("Prefs: could not keep a copy of " + path().string() + " (" + Reason(error) + ")");
    return {};
  }
  Log::Warning("Prefs: the old " + path().string() + " is kept as " + aside.string());
  return aside;
}

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) > 0; }

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Numbers are not turned into text; a key of another type gives the fallback.
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

int Prefs::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  if (auto* i = std::get_if<long long>(&it->second))
    return *i >= kMin && *i <= kMax ? static_cast<int>(*i) : fallback;
  // The fraction is cut off towards zero, so the limits reach almost one past int: 2147483647.9
  // gives 2147483647, and 2147483648.0 gives the fallback.
  if (auto* d = std::get_if<double>(&it->second))
    return std::isfinite(*d) && *d > kMin - 1 && *d < kMax + 1 ? static_cast<int>(*d) : fallback;
  return fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* d = std::get_if<double>(&it->second)) return FloatOr(*d, fallback);
  if (auto* i = std::get_if<long long>(&it->second))
    return FloatOr(static_cast<double>(*i), fallback);
  return fallback;
}

void Prefs::Changed() {
  static uint64_t versions = 0;  // one count for every store, so no two share a version
  version_ = ++versions;
}

void Prefs::SetString(const std::string& key, std::string value) {
  values_[key] = std::move(value);
  dirty_ = true;
  Changed();
}
void Prefs::SetInt(const std::string& key, int value) {
  values_[key] = static_cast<long long>(value);
  dirty_ = true;
  Changed();
}
void Prefs::SetFloat(const std::string& key, float value) {
  // Every float fits a double exactly, so GetFloat returns the same value.
  values_[key] = static_cast<double>(value);
  dirty_ = true;
  Changed();
}
void Prefs::DeleteKey(const std::string& key) {
  // Or-ing keeps an earlier unsaved change marked; erasing a missing key does not make the store
  // dirty, though the version still moves on.
  dirty_ |= values_.erase(key) > 0;
  Changed();
}
void Prefs::DeleteAll() {
  dirty_ |= !values_.empty();
  values_.clear();
  Changed();
}

bool Prefs::Fail(const std::string& reason) {
  // Reports the first failure of a series; later ones stay quiet until a successful Save clears
  // failing_.
  if (!failing_) {
    failing_ = true;
    Log::Error("Prefs: progress could not be saved: " + reason);
    if (onSaveFailed_) onSaveFailed_(reason);
  }
  return false;
}

bool Prefs::Save() {
  fs::path file = path();
  std::error_code ec;
  // Unchanged values need no write if the file exists, or if writing is blocked, as nothing is
  // lost. An unchanged store without a file is still written.
  if (!dirty_ && (!blocked_.empty() || fs::exists(file, ec))) return true;
  if (!blocked_.empty()) return Fail(blocked_);
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, v] : values_) {
    if (auto* other = std::get_if<Other>(&v))
      doc[key] = nlohmann::json::parse(other->json, nullptr, false);
    else
      std::visit(
          [&, &k = key](auto& x) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, Other>) doc[k] = x;
          },
          v);
  }
  // Invalid UTF-8 in a string is replaced; the default handler would throw.
  std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  fs::create_directories(settings_.dir, ec);
  // With the process id this gives each save in the process its own temporary name.
  static std::atomic<unsigned> serial{0};
  int error = 0;
  fs::path tmp =
      ClaimUniqueName((settings_.dir / (TempPrefix(file) + std::to_string(::getpid()) + "-" +
                                        std::to_string(serial++)))
                          .string(),
                      [&](const fs::path& name) { return WriteNewFile(name, text); }, error);
  if (tmp.empty()) {
    return Fail("cannot write a temporary file in " + settings_.dir.string() + " (" +
                Reason(error) + ")");
  }
  if (settings_.beforeRename && !settings_.beforeRename()) {
    fs::remove(tmp, ec);
    return Fail("the save was abandoned before it replaced " + file.string());
  }
  // The temporary file sits in the same folder, so the rename swaps it in as one step: a reader
  // finds the old file or the new one, not a mixture.
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    error = errno;
    fs::remove(tmp, ec);
    return Fail("cannot replace " + file.string() + " (" + Reason(error) + ")");
  }
  // The new file is already in place here, but dirty_ stays set, so the next Save writes and
  // flushes again.
  if (int syncError = SyncDir(settings_.dir))
    return Fail("cannot flush the folder " + settings_.dir.string() + " (" + Reason(syncError) +
                ")");
  dirty_ = false;
  if (failing_) Log::Info("Prefs: progress is saved again");
  failing_ = false;
  return true;
}

}  // namespace engine
