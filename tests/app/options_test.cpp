/*
 * Checks that a full command line lands in the options field by field, and that malformed ones
 * come back with a non-empty error, which is how ParseOptions reports failure.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Options, ParsesEveryOption) {
  auto p = app::ParseOptions({"--headless", "--script", "s.txt", "--data-dir", "/tmp/d", "--lang",
                              "ko", "--size", "1080x2400", "--seed", "42"});
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.script, "s.txt");
  EXPECT_EQ(p.options.dataDir, "/tmp/d");
  EXPECT_EQ(p.options.lang, "ko");
  EXPECT_EQ(p.options.width, 1080);
  EXPECT_EQ(p.options.height, 2400);
  EXPECT_EQ(p.options.seed, 42u);
}

TEST(Options, RejectsBadInput) {
  const std::vector<std::vector<std::string>> bad = {
      {"--fly"},
      {"--script"},
      {"--size", "720"},
      {"--size", "0x0"},
      {"--size", "720x1280x3"},
      {"--seed", "-1"},
      {"--seed", "12ab"},
      {"--data-dir", ""},  // never the real profile by accident
  };
  // A failure message shows just the first argument, so the three --size rows look alike there.
  for (auto& args : bad) EXPECT_NE(app::ParseOptions(args).error, "") << args[0];
}

}  // namespace
