// The log stays bounded on disk and in memory however much is written to it.
#include "platform/log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace plonky {
namespace {

namespace fs = std::filesystem;

class LogFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "plonky_log_XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

// A 1 MB nickname logged with a thousand saves used to make a 1 GB log and
// hold it all in memory.
TEST_F(LogFiles, ThousandsOfHugeLinesStayWithinBounds) {
  const std::string path = (dir_ / "plonky-stars.log").string();
  const std::string huge = "Saved: " + std::string(1'000'000, 'n');
  {
    Log log;
    ASSERT_TRUE(log.open_file(path));
    for (int i = 0; i < 1000; ++i) log.line(huge);
    for (int i = 0; i < 20'000; ++i) log.line("line " + std::to_string(i));
    EXPECT_LE(log.all().size(), Log::kKeepLines);
    std::size_t bytes = 0;
    for (const std::string& l : log.all()) {
      EXPECT_LE(l.size(), Log::kMaxLineBytes + 32);
      bytes += l.size();
    }
    EXPECT_LE(bytes, Log::kKeepBytes);
    EXPECT_EQ(log.all().back(), "line 19999");  // the newest are the ones kept
  }
  std::uintmax_t on_disk = 0;
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    ++files;
    on_disk += e.file_size();
    EXPECT_LE(e.file_size(), static_cast<std::uintmax_t>(Log::kMaxFileBytes) + Log::kMaxLineBytes + 64) << e.path();
  }
  EXPECT_EQ(files, 1 + Log::kOldFiles);
  EXPECT_FALSE(fs::exists(path + "." + std::to_string(Log::kOldFiles + 1)));
  EXPECT_LE(on_disk, static_cast<std::uintmax_t>(Log::kMaxFileBytes) * (1 + Log::kOldFiles) + 4 * Log::kMaxLineBytes);
}

TEST_F(LogFiles, ALongLineIsCutAndSaysHowLongItWas) {
  Log log;
  log.line(std::string(10'000, 'x'));
  ASSERT_EQ(log.all().size(), 1u);
  EXPECT_EQ(log.all()[0], std::string(Log::kMaxLineBytes, 'x') + "... (10000 bytes)");
  log.line("short");
  EXPECT_EQ(log.take_new().back(), "short");
}

// A file already past the bound when the game starts is rotated at once.
TEST_F(LogFiles, AnOversizedFileFromAnEarlierRunIsRotatedAtOpen) {
  const std::string path = (dir_ / "plonky-stars.log").string();
  {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    const std::string chunk(4096, 'o');
    for (long n = 0; n <= Log::kMaxFileBytes; n += 4096) std::fputs(chunk.c_str(), f);
    std::fclose(f);
  }
  Log log;
  ASSERT_TRUE(log.open_file(path));
  log.line("fresh");
  EXPECT_EQ(fs::file_size(path), 6u);
  EXPECT_GT(fs::file_size(path + ".1"), static_cast<std::uintmax_t>(Log::kMaxFileBytes));
}

}  // namespace
}  // namespace plonky
