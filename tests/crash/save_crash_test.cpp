// Copies of the game's save loop (save_loop) killed with SIGKILL at random moments and started
// again: what they stored is never older than what they reported saved, and a reader of the
// file never sees it empty, half-written or out of order.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/save/save_codec.hpp"
#include "game/save/save_load_data.hpp"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One running save_loop and what it has said so far.
class Copy {
 public:
  Copy(const fs::path& dir, const char* lockWait) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    std::string dirText = dir.string();
    char* argv[] = {const_cast<char*>(SAVE_LOOP), dirText.data(), const_cast<char*>(lockWait),
                    nullptr};
    if (posix_spawn(&pid_, SAVE_LOOP, &actions, nullptr, argv, environ) != 0)
      throw std::runtime_error("cannot start " SAVE_LOOP);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    out_ = pipe[0];
  }
  ~Copy() {
    if (pid_ > 0) Kill();
    ::close(out_);
  }
  // Waits for the "loaded N S" line; N, and whether this copy saves.
  std::pair<int, bool> Loaded() {
    auto until = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < until) {
      Read(50);
      std::istringstream lines(text_);
      for (std::string l; std::getline(lines, l);) {
        int n = 0, saves = 0;
        if (std::sscanf(l.c_str(), "loaded %d %d", &n, &saves) == 2) return {n, saves == 1};
      }
    }
    ADD_FAILURE() << "save_loop never reported its load";
    return {-1, false};
  }
  // SIGKILL, then everything it wrote before it died.
  void Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    while (Read(0)) {
    }
  }
  // The highest count it reported saved; -1 for none.
  int LastSaved() const {
    int last = -1;
    std::istringstream lines(text_);
    for (std::string l; std::getline(lines, l);) {
      int n = 0;
      if (std::sscanf(l.c_str(), "saved %d", &n) == 1) last = std::max(last, n);
    }
    return last;
  }
  void Pump() { Read(0); }

 private:
  // Reads what is there (waiting up to `ms`); false at the end of the output.
  bool Read(int ms) {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char buffer[65536];
    ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    text_.append(buffer, static_cast<size_t>(n));
    return true;
  }
  pid_t pid_ = -1;
  int out_ = -1;
  std::string text_;
};

class SaveCrash : public ::testing::Test {
 protected:
  SaveCrash() {
    dir =
        fs::temp_directory_path() / ("qq-crash-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    std::random_device seed;
    unsigned s = seed();
    random.seed(s);
    RecordProperty("seed", static_cast<int>(s));
  }
  ~SaveCrash() override { fs::remove_all(dir); }
  void Pause(int maxMs) {
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(200, maxMs * 1000)(random)));
  }
  // Files of the folder other than the store and its lock (left temporaries, kept copies).
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> out;
    for (auto& f : fs::directory_iterator(dir)) {
      std::string name = f.path().filename().string();
      if (name != "prefs.json" && name != "prefs.json.lock" &&
          name.find(".tmp-") == std::string::npos)
        out.push_back(name);
    }
    return out;
  }
  fs::path dir;
  std::mt19937 random;
};

TEST_F(SaveCrash, KilledWhileSavingNeverLosesAReportedSave) {
  int lastSaved = 0;  // a fresh record holds no hints
  for (int run = 0; run < 100; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Copy copy(dir, "2");
    auto [loaded, saves] = copy.Loaded();
    EXPECT_TRUE(saves);
    // The save in flight at the kill may have landed without being reported.
    EXPECT_GE(loaded, lastSaved);
    EXPECT_LE(loaded, lastSaved + 1);
    lastSaved = loaded;
    Pause(60);
    copy.Kill();
    lastSaved = std::max(lastSaved, copy.LastSaved());
    if (HasFailure()) break;
  }
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// Reads prefs.json as another program would, as often as it can, until stopped: each read must
// be a whole store holding a record whose tag matches, and the hints never go down.
class Reader {
 public:
  explicit Reader(fs::path file) : file_(std::move(file)), thread_([this] { Loop(); }) {}
  ~Reader() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  int reads = 0;
  std::vector<std::string> problems;

 private:
  void Loop() {
    int highest = -1;
    while (!stop_) {
      std::ifstream in(file_, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      ++reads;
      std::string problem = Check(text, highest);
      if (!problem.empty() && problems.size() < 10) problems.push_back(problem);
    }
  }
  static std::string Check(const std::string& text, int& highest) {
    if (text.empty()) return "empty read";
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return "not a JSON object: " + text.substr(0, 80);
    auto stored = doc.value("arpegcjwfq", std::string());
    auto json = game::Base64Decode(stored);
    auto record = json ? game::SaveLoadData::FromJson(*json) : std::nullopt;
    if (!record) return "no readable record";
    if (doc.value("kanabutamahash", std::string()) !=
        game::SaveLoadData::Tag(*json, record->CurrentLevelMax))
      return "tag does not match";
    if (record->HintCount < highest)
      return "hints went down from " + std::to_string(highest) + " to " +
             std::to_string(record->HintCount);
    highest = record->HintCount;
    return "";
  }
  fs::path file_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(SaveCrash, TwoCopiesOnOneFolderAndAReaderSeeOnlyWholeFiles) {
  std::unique_ptr<Copy> copies[2];
  bool owns[2] = {false, false};
  int lastSaved = 0;
  auto start = [&](int i) {
    for (auto& c : copies)
      if (c) c->Pump();
    for (auto& c : copies)
      if (c) lastSaved = std::max(lastSaved, c->LastSaved());
    copies[i] = std::make_unique<Copy>(dir, "0.05");
    auto [loaded, saves] = copies[i]->Loaded();
    owns[i] = saves;
    EXPECT_FALSE(owns[0] && owns[1]) << "two copies save into one folder";
    if (saves) {  // it took over the folder: nothing saved before is lost
      EXPECT_GE(loaded, lastSaved);
      EXPECT_LE(loaded, lastSaved + 1);
      lastSaved = std::max(lastSaved, loaded);  // what it found is known to be stored
    }
  };
  start(0);
  ASSERT_TRUE(owns[0]);
  Reader reader(dir / "prefs.json");
  start(1);
  EXPECT_FALSE(owns[1]);
  for (int round = 0; round < 50 && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Pause(60);
    int victim = std::uniform_int_distribution<int>(0, 1)(random);
    copies[victim]->Kill();
    lastSaved = std::max(lastSaved, copies[victim]->LastSaved());
    copies[victim].reset();
    owns[victim] = false;
    start(victim);
    EXPECT_TRUE(owns[0] || owns[1]) << "the folder was left without a copy that saves";
  }
  for (auto& c : copies) c.reset();
  reader.Stop();
  EXPECT_GT(reader.reads, 100);
  EXPECT_EQ(reader.problems, std::vector<std::string>{});
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

}  // namespace
