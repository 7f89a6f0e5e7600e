/*
 * Checks how Config reads its values and how overlay_file() lays a JSON file over the ones it
 * already holds. The fixture writes each file into a temporary folder and starts from a small set
 * of defaults, so a test can compare the result with those defaults and with the lines the Log
 * received. A file that is refused as a whole returns false and changes nothing, while an accepted
 * file can still have single members turned down. The last test reads the settings.json of the
 * content folder instead.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/log.h"

namespace plonky {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test its own folder and its own log, so files of the same name in two tests do not
// meet and log lines can be counted exactly.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() replaces the six X characters in place, which is why it gets the string's writable
    // buffer and why the folder's real name is read back from templ afterwards.
    std::string templ = (fs::path(::testing::TempDir()) / "plonky-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    // The error_code overload keeps a failed clean-up from throwing out of TearDown().
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Writes the text byte for byte and returns the path. The stream is a temporary that closes at
  // the end of its statement, so the file is complete before the path is handed out.
  std::string file(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // Builds a new Config at every call, so a test can change one copy and still compare it with an
  // untouched one.
  static Config defaults() {
    return Config(json{{"adsGameId", "1111111"},
                         {"adsTestMode", true},
                         {"supportEmail", "help@plonkyworks.example"},
                         {"reservedNicknames", {{"Ravlen", {"A"}}}}});
  }

  fs::path dir_;
  Log log_;
};

TEST_F(ConfigTest, OverlayReplacesOnlyTheKeysItGives) {
  Config s = defaults();
  // The file holds one key of each sort: adsTestMode replaces a plain value, reservedNicknames
  // replaces an object, and newKey has nothing underneath. The two keys it leaves out must keep
  // their defaults.
  ASSERT_TRUE(s.overlay_file(file("user.json", R"({"adsTestMode": false,
      "reservedNicknames": {"Tesmarkov": ["B"]}, "newKey": "kept"})"),
                             &log_));
  EXPECT_EQ(s.get_string("adsGameId"), "1111111");
  EXPECT_EQ(s.get_string("supportEmail"), "help@plonkyworks.example");
  EXPECT_FALSE(s.get_bool("adsTestMode", true));
  EXPECT_EQ(s.get_string("newKey"), "kept");
  // A member is replaced whole, not merged inside.
  EXPECT_EQ(s.values()["reservedNicknames"], (json{{"Tesmarkov", {"B"}}}));
  EXPECT_TRUE(log_.all().empty());
}

TEST_F(ConfigTest, LaterOverlaysWin) {
  Config s = defaults();
  ASSERT_TRUE(s.overlay_file(file("a.json", R"({"adsGameId": "2222222"})"), &log_));
  ASSERT_TRUE(s.overlay_file(file("b.json", R"({"adsGameId": "3333333"})"), &log_));
  EXPECT_EQ(s.get_string("adsGameId"), "3333333");
}

// A missing file is an ordinary case: it returns false like a broken one but leaves no log line. A
// null log is accepted too.
TEST_F(ConfigTest, MissingFileIsQuietlyNothing) {
  Config s = defaults();
  EXPECT_FALSE(s.overlay_file((dir_ / "absent.json").string(), &log_));
  EXPECT_FALSE(s.overlay_file((dir_ / "absent.json").string(), nullptr));
  EXPECT_EQ(s.values(), defaults().values());
  EXPECT_TRUE(log_.all().empty());
}

// Every case fails as a whole file, either because it does not parse or because its top level is
// not an object, which leaves no members to lay over the defaults.
TEST_F(ConfigTest, BrokenFilesAreLoggedAndIgnored) {
  const struct {
    const char* name;
    const char* text;
    const char* why;
  } cases[] = {
      {"truncated.json", R"({"adsGameId": "2222)", "not valid JSON"},
      {"empty.json", "", "not valid JSON"},
      {"trailing.json", R"({"adsGameId": "2"} x)", "not valid JSON"},
      {"bad-utf8.json", "{\"adsGameId\": \"\xff\xfe\"}", "not valid JSON"},
      {"array.json", R"(["adsGameId", "2"])", "not a JSON object"},
      {"string.json", R"("adsGameId")", "not a JSON object"},
      {"null.json", "null", "not a JSON object"},
  };
  for (const auto& c : cases) {
    Config s = defaults();
    const std::string path = file(c.name, c.text);
    EXPECT_FALSE(s.overlay_file(path, &log_)) << c.name;
    EXPECT_EQ(s.values(), defaults().values()) << c.name;
    // take_new() hands over only the lines added since the last call, so each round can insist on
    // exactly one line although the log is shared by all the cases.
    const auto lines = log_.take_new();
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0], "settings: " + path + " ignored: " + c.why);
    // Without a log it is still ignored, and nothing breaks.
    EXPECT_FALSE(s.overlay_file(path, nullptr)) << c.name;
  }
}

TEST_F(ConfigTest, UnreadablePathIsLoggedAndIgnored) {
  Config s = defaults();
  EXPECT_FALSE(s.overlay_file(dir_.string(), &log_));  // a folder, not a file
  ASSERT_EQ(log_.all().size(), 1u);
  // rfind() with position 0 only looks at the start of the line, so this is a prefix test. The
  // reason after "ignored: " is left open.
  EXPECT_EQ(log_.all()[0].rfind("settings: " + dir_.string() + " ignored: ", 0), 0u) << log_.all()[0];
  EXPECT_EQ(s.values(), defaults().values());
}

// Hostile settings paths: nothing is read without bound, nothing blocks the
// start, and a file too large is not read at all.
TEST_F(ConfigTest, OnlyRegularFilesOfSensibleSizeAreRead) {
  // Opening a pipe for reading normally waits until somebody writes to it, and nobody does here.
  // The kind of file must be found out without a blocking open, or this test would hang instead of
  // failing.
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = (dir_ / "big.json").string();
  {
    // The inner block closes the stream, so the whole file is on disk before its size matters.
    std::ofstream out(big, std::ios::binary);
    // The content is valid JSON, so only its size can get it refused: kMaxFileBytes letters plus
    // 17 bytes of JSON around them puts it 17 bytes over the limit.
    out << "{\"adsGameId\": \"" << std::string(Config::kMaxFileBytes, 'x') << "\"}";
  }
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {"/dev/zero", "not a regular file"},
      {fifo, "not a regular file"},
      {big, "larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    Config s = defaults();
    EXPECT_FALSE(s.overlay_file(c.path, &log_)) << c.path;
    EXPECT_EQ(s.values(), defaults().values()) << c.path;
    const auto lines = log_.take_new();
    ASSERT_EQ(lines.size(), 1u) << c.path;
    EXPECT_EQ(lines[0], "settings: " + c.path + " ignored: " + c.why);
  }
}

// A member of the wrong kind in the user's file used to replace the
// installation's value, so a number for reservedNicknames dropped every
// reserved name. The value underneath stays, and the log says so.
TEST_F(ConfigTest, AMemberOfTheWrongKindKeepsTheValueUnderneath) {
  Config s = defaults();
  // The overlay still succeeds: wrong members are skipped one at a time, and the good adsGameId
  // from the same file is taken.
  ASSERT_TRUE(s.overlay_file(file("user.json", R"({"reservedNicknames": 5, "adsTestMode": "no",
      "adsGameId": "4444444", "supportEmail": null})"),
                             &log_));
  EXPECT_EQ(s.values()["reservedNicknames"], (json{{"Ravlen", {"A"}}}));
  EXPECT_TRUE(s.get_bool("adsTestMode", false));
  EXPECT_EQ(s.get_string("adsGameId"), "4444444");
  const auto lines = log_.take_new();
  // Two lines for two wrong members; the null supportEmail adds none.
  ASSERT_EQ(lines.size(), 2u);
  // The lines come in alphabetical order of the keys, not in the order of the file, because
  // nlohmann::json keeps its object members sorted.
  EXPECT_NE(lines[0].find("adsTestMode is of type string instead of boolean"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("reservedNicknames is of type number instead of object"), std::string::npos) << lines[1];
}

// Nothing is converted on reading: the number 1 does not count as true and is not turned into "1",
// and the text "yes" is no boolean. Each of these gives the caller's fallback.
TEST(Config, MissingOrWrongTypeReadsAsFallback) {
  const Config s(json{{"text", "yes"}, {"flag", false}, {"number", 1}, {"nothing", nullptr}, {"list", {1}}});
  const struct {
    const char* key;
    const char* as_string;  // get_string(key, "fb")
    bool as_bool;           // get_bool(key, true)
  } cases[] = {
      {"text", "yes", true}, {"flag", "fb", false},   {"number", "fb", true},
      {"nothing", "fb", true}, {"list", "fb", true}, {"absent", "fb", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.get_string(c.key, "fb"), c.as_string) << c.key;
    EXPECT_EQ(s.get_bool(c.key, true), c.as_bool) << c.key;
  }
  // With no fallback given, an absent key reads as the empty string or as false.
  EXPECT_EQ(s.get_string("absent"), "");
  EXPECT_FALSE(s.get_bool("absent"));
  EXPECT_TRUE(Config(json{{"flag", true}}).get_bool("flag"));
}

// Reading by key from an array gives the fallback instead of throwing, and the first overlay
// replaces the array with an object.
TEST_F(ConfigTest, OverlayOnSettingsThatAreNotAnObjectStartsAfresh) {
  Config s(json::array({1, 2}));
  EXPECT_EQ(s.get_string("a", "fb"), "fb");
  ASSERT_TRUE(s.overlay_file(file("a.json", R"({"a": "b"})"), &log_));
  EXPECT_EQ(s.get_string("a"), "b");
}

TEST(ShippedConfig, ParseAndHoldTheReservedNicknames) {
  Log log;
  Config s;
  // Starts from an empty Config, so everything checked below comes from the shipped file.
  // PLONKY_CONTENT_DIR has to be a string literal, since it is joined to the file name at compile
  // time.
  ASSERT_TRUE(s.overlay_file(PLONKY_CONTENT_DIR "/settings.json", &log)) << (log.all().empty() ? "" : log.all()[0]);
  EXPECT_TRUE(log.all().empty());

  const json& v = s.values();
  // contains() comes first because operator[] on a const json object must not be used with a key
  // that is absent.
  for (const char* key : {"adsGameId", "storePackageId", "privacyPolicyUrl", "supportEmail"})
    EXPECT_TRUE(v.contains(key) && v[key].is_string()) << key;
  ASSERT_TRUE(v.contains("adsTestMode") && v["adsTestMode"].is_boolean());
  EXPECT_EQ(s.get_string("storePackageId"), "com.plonkyworks.plonkystars");
  EXPECT_EQ(s.get_string("supportEmail"), "help@plonkyworks.example");
  const std::string ads = s.get_string("adsGameId");
  EXPECT_EQ(ads.size(), 7u);
  EXPECT_EQ(ads.find_first_not_of("0123456789"), std::string::npos) << ads;

  ASSERT_TRUE(v.contains("reservedNicknames"));
  const json& reserved = v["reservedNicknames"];
  ASSERT_TRUE(reserved.is_object());
  // The exact count together with the two names below means that no third reserved name can slip
  // in unnoticed.
  EXPECT_EQ(reserved.size(), 2u);
  ASSERT_TRUE(reserved.contains("Ravlen") && reserved["Ravlen"].is_array());
  ASSERT_TRUE(reserved.contains("Tesmarkov") && reserved["Tesmarkov"].is_array());
  EXPECT_EQ(reserved["Ravlen"].size(), 2u);
  EXPECT_EQ(reserved["Tesmarkov"].size(), 1u);
  // The game compares device identifiers upper-cased, so the shipped ones are written that way.
  for (const auto& [name, ids] : reserved.items())
    for (const json& id : ids) {
      ASSERT_TRUE(id.is_string()) << name;
      const std::string t = id.get<std::string>();
      EXPECT_EQ(t.size(), 32u) << t;
      EXPECT_EQ(t.find_first_not_of("0123456789ABCDEF"), std::string::npos) << t;
    }
}

}  // namespace
}  // namespace plonky
