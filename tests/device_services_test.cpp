/*
 * Checks the desktop device layer: its identifier, system language, local time and opening of web
 * addresses. Parsing helpers are tested alone with tables, and the device through a fixture with
 * its own temporary folder and a clock the test moves by hand. The identifier comes from an
 * override, else the machine-id file, else a generated value kept in the data folder. Environment
 * variables change only through a guard that restores them, so one test's locale or search path
 * does not reach the next.
 */
#include "platform/device_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace plonky {
namespace {

namespace fs = std::filesystem;
using device_detail::language_from_locale;
using device_detail::locale_from_environment;
using device_detail::parse_machine_id;

// Sets an environment variable for the life of the guard, then puts back what was there.
class EnvGuard {
 public:
  // A null value removes the variable, which is not the same as setting it to an empty string.
  EnvGuard(const char* name, const char* value) : name_(name) {
    // Copied before the change, because the pointer from getenv may not survive a later setenv or
    // unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // Guards on one name may nest: they are destroyed in reverse order, so the inner one puts back
  // the outer one's value first.
  ~EnvGuard() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly over a newer value.
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the guard; the callers here pass literals.
  const char* name_;
  // Empty when the variable was not set at all, so the destructor removes it again.
  std::optional<std::string> old_;
};

// Takes lower-case digits only, as generated identifiers have; a machine identifier may hold
// capitals and is compared directly instead.
bool is_hex32(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// A file that cannot be opened reads as empty text, so a missing file shows up as a failed
// comparison.
std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A fresh data folder per test; the machine identifier points nowhere unless a
// test writes one, so the generated-identifier path is the one exercised.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so it needs a string it can modify.
    std::string templ = (fs::path(::testing::TempDir()) / "plonky-device-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form does not throw for file system errors, so a failed clean-up does not
    // turn into a test failure.
    fs::remove_all(dir_, ec);
  }
  DesktopDevice::Options options() const {
    DesktopDevice::Options o;
    // The data folder is not created here; a test that needs it beforehand makes it, and otherwise
    // the device has to.
    o.data_dir = (dir_ / "data").string();
    o.machine_id_path = (dir_ / "machine-id").string();
    // Keeps tests from starting a real browser; the launch tests turn it on with their own PATH.
    o.launch_urls = false;
    return o;
  }
  void write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
  }

  fs::path dir_;
  // Handed to each device, which follows later advances made by the test.
  VirtualClock clock_;
};

// Only the code before the first separator (_ . @ or -) counts, in either case. Several codes can
// share a name: no and nb are both Norwegian, sr and hr both SerboCroatian.
TEST(LanguageFromLocale, MapsLanguageCodeOfPosixLocales) {
  const struct {
    const char* locale;
    const char* language;
  } cases[] = {
      {"uk_UA.UTF-8", "Ukrainian"},
      {"ru", "Russian"},
      {"ru_RU.KOI8-R", "Russian"},
      {"pt_BR.UTF-8@x", "Portuguese"},
      {"pt_BR.utf8@euro", "Portuguese"},
      {"zh_CN", "Chinese"},
      {"zh_TW.Big5", "Chinese"},
      {"en_US.UTF-8", "English"},
      {"en@quot", "English"},
      {"en-GB", "English"},
      {"EN_us", "English"},
      {"nl_NL", "Dutch"},
      {"be_BY", "Belarusian"},
      {"ar_EG.UTF-8", "Arabic"},
      {"de_AT", "German"},
      {"ja_JP.eucJP", "Japanese"},
      {"no_NO", "Norwegian"},
      {"nb_NO.UTF-8", "Norwegian"},
      {"sr_RS@latin", "SerboCroatian"},
      {"hr_HR", "SerboCroatian"},
      {"fo_FO", "Faroese"},
      {"eu_ES", "Basque"},
      {"sl_SI", "Slovenian"},
      {"sk_SK", "Slovak"},
      {"C", "Unknown"},
      {"C.UTF-8", "Unknown"},
      {"POSIX", "Unknown"},
      {"", "Unknown"},
      {"xx_YY", "Unknown"},
      {"english", "Unknown"},  // a full word is not a code
      {"_US", "Unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(language_from_locale(c.locale), c.language) << c.locale;
}

// An empty variable counts as unset, so the search goes on to the next name.
TEST(LocaleFromEnvironment, FirstNonEmptyOfAllThenMessagesThenLang) {
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  } cases[] = {
      {"de_DE", "fr_FR", "it_IT", "de_DE"},
      {"", "fr_FR", "it_IT", "fr_FR"},
      {nullptr, "fr_FR", "it_IT", "fr_FR"},
      {"", "", "it_IT", "it_IT"},
      {nullptr, nullptr, nullptr, ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    // All three are set or removed in every row, so the locale of the machine running the test
    // cannot leak in.
    EnvGuard all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
    EXPECT_EQ(locale_from_environment(), c.expected)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

// One line ending may follow the digits, and the case of the letters is kept. Anything else, even
// a leading space or the dashed form, gives an empty string.
TEST(ParseMachineId, AcceptsThirtyTwoHexDigitsAndATrailingNewline) {
  const struct {
    const char* contents;
    const char* expected;
  } cases[] = {
      {"3d1219c7c4c5404aaa1f6d2a48adfda4", "3d1219c7c4c5404aaa1f6d2a48adfda4"},
      {"3d1219c7c4c5404aaa1f6d2a48adfda4\n", "3d1219c7c4c5404aaa1f6d2a48adfda4"},
      {"3D1219C7C4C5404AAA1F6D2A48ADFDA4\r\n", "3D1219C7C4C5404AAA1F6D2A48ADFDA4"},
      {"", ""},
      {"\n", ""},
      {"uninitialized\n", ""},
      {"3d1219c7c4c5404aaa1f6d2a48adfda", ""},    // 31 digits
      {"3d1219c7c4c5404aaa1f6d2a48adfda4a", ""},  // 33 digits
      {"3d1219c7c4c5404aaa1f6d2a48adfdg4", ""},   // not hex
      {" 3d1219c7c4c5404aaa1f6d2a48adfda4", ""},
      {"3d1219c7c4c5404aaa1f6d2a48adfda4\nmore", ""},
      {"3d1219c7-c4c5-404a-aa1f-6d2a48adfda4", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_machine_id(c.contents), c.expected) << c.contents;
}

TEST(RandomHexId, IsThirtyTwoLowerCaseHexDigitsAndVaries) {
  const std::string a = device_detail::random_hex_id();
  const std::string b = device_detail::random_hex_id();
  EXPECT_TRUE(is_hex32(a)) << a;
  EXPECT_TRUE(is_hex32(b)) << b;
  // 32 hex digits carry 128 bits, so two random identifiers meeting by chance is not a practical
  // concern.
  EXPECT_NE(a, b);
}

TEST_F(DeviceTest, GeneratedIdIsKeptInDataFolderAndStableAcrossInstances) {
  std::string first;
  {
    // The first device is gone before the second is made, so the matching identifier can only come
    // from the file.
    DesktopDevice device(options(), clock_);
    first = device.unique_id();
    EXPECT_TRUE(is_hex32(first)) << first;
    EXPECT_EQ(device.unique_id(), first);
  }
  EXPECT_EQ(read_file(dir_ / "data" / "device-id"), first + "\n");
  DesktopDevice again(options(), clock_);
  EXPECT_EQ(again.unique_id(), first);
  // Only the identifier is left behind, no temporary file.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_ / "data")) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(DeviceTest, UnreadableKeptIdIsReplacedByAFreshOne) {
  fs::create_directories(dir_ / "data");
  // Nine characters that are not an identifier, like a file cut short while being written.
  write(dir_ / "data" / "device-id", "half-writ");
  DesktopDevice device(options(), clock_);
  const std::string id = device.unique_id();
  EXPECT_TRUE(is_hex32(id)) << id;
  EXPECT_EQ(read_file(dir_ / "data" / "device-id"), id + "\n");
}

TEST_F(DeviceTest, MachineIdWinsOverGeneratedOne) {
  write(dir_ / "machine-id", "0123456789abcdef0123456789ABCDEF\n");
  DesktopDevice device(options(), clock_);
  EXPECT_EQ(device.unique_id(), "0123456789abcdef0123456789ABCDEF");
  // Nothing is generated when the machine identifier serves.
  EXPECT_FALSE(fs::exists(dir_ / "data" / "device-id"));
}

TEST_F(DeviceTest, InvalidMachineIdFallsBackToGeneratedOne) {
  write(dir_ / "machine-id", "not an identifier\n");
  DesktopDevice device(options(), clock_);
  const std::string id = device.unique_id();
  EXPECT_TRUE(is_hex32(id)) << id;
  EXPECT_TRUE(fs::exists(dir_ / "data" / "device-id"));
}

TEST_F(DeviceTest, IdIsWorkedOutOnceAndCached) {
  write(dir_ / "machine-id", "0123456789abcdef0123456789abcdef\n");
  DesktopDevice device(options(), clock_);
  const std::string id = device.unique_id();
  // A second read of the file would now give a different identifier.
  write(dir_ / "machine-id", "ffffffffffffffffffffffffffffffff\n");
  EXPECT_EQ(device.unique_id(), id);
}

TEST_F(DeviceTest, OverridesWin) {
  write(dir_ / "machine-id", "0123456789abcdef0123456789abcdef\n");
  // The environment and the machine-id file both offer valid values, so each override has
  // something to beat.
  EnvGuard lang("LC_ALL", "uk_UA.UTF-8");
  DesktopDevice::Options o = options();
  o.device_id = "pinned-id";
  o.system_language = "Dutch";
  o.network = false;
  DesktopDevice device(o, clock_);
  EXPECT_EQ(device.unique_id(), "pinned-id");
  EXPECT_EQ(device.system_language(), "Dutch");
  EXPECT_FALSE(device.network_available());
  // The later call replaces the value given in the options.
  device.set_network_override(true);
  EXPECT_TRUE(device.network_available());
  EXPECT_FALSE(fs::exists(dir_ / "data" / "device-id"));
}

TEST_F(DeviceTest, LanguageComesFromEnvironmentWithoutOverride) {
  EnvGuard all("LC_ALL", "uk_UA.UTF-8");
  DesktopDevice device(options(), clock_);
  EXPECT_EQ(device.system_language(), "Ukrainian");
  // The same device now answers differently: the language is read again at each call, unlike the
  // identifier, which is kept.
  EnvGuard c("LC_ALL", "C");
  EXPECT_EQ(device.system_language(), "Unknown");
}

TEST_F(DeviceTest, LocalNowIsClockStartPlusClockSeconds) {
  DesktopDevice::Options o = options();
  o.clock_start = DateTime::from_civil(2026, 12, 31, 23, 59, 0);
  DesktopDevice device(o, clock_);
  EXPECT_EQ(device.local_now().to_text(), "2026-12-31 23:59:00");
  // Part seconds are cut, not rounded: 59.9 still shows 59. Adding 0.2 makes 60.1, which crosses
  // into the new year.
  clock_.advance(59.9);
  EXPECT_EQ(device.local_now().to_text(), "2026-12-31 23:59:59");
  clock_.advance(0.2);
  EXPECT_EQ(device.local_now().to_text(), "2027-01-01 00:00:00");
  clock_.advance(86400);
  EXPECT_EQ(device.local_now().to_text(), "2027-01-02 00:00:00");
}

TEST_F(DeviceTest, LocalNowWithoutClockStartIsTheRealLocalTime) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ASSERT_NE(::localtime_r(&now, &tm), nullptr);
  // tm counts years from 1900 and months from 0, hence the two corrections.
  const DateTime expected = DateTime::from_civil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                                 tm.tm_min, tm.tm_sec);
  DesktopDevice device(options(), clock_);
  // The two clocks are read at slightly different moments, so a few seconds of difference are
  // allowed.
  EXPECT_LE(std::llabs(device.local_now().seconds_since(expected)), 5);
  // Without a fixed start, the virtual clock's seconds are added to the real time.
  clock_.advance(3600);
  EXPECT_LE(std::llabs(device.local_now().seconds_since(expected) - 3600), 5);
}

TEST_F(DeviceTest, OpenUrlOpensOnlyConfiguredAddresses) {
  const std::string store = "https://store.plonkyworks.example/plonkystars";
  DesktopDevice::Options o = options();
  // The empty entry is there to show that an empty address is refused even when it is listed.
  o.allowed_urls = {store, ""};
  DesktopDevice device(o, clock_);
  const struct {
    std::string url;
    bool opens;
  } cases[] = {
      {"https://elsewhere.example/", false},
      {"", false},  // even when an empty entry is configured
      {store + "/", false},
      {"https://store.plonkyworks.example/", false},
      {"HTTPS://store.plonkyworks.example/plonkystars", false},
      {store, true},
  };
  for (const auto& c : cases) EXPECT_EQ(device.open_url(c.url), c.opens) << c.url;
  // An address must match an entry character for character, and refused ones leave no record. The
  // match is recorded although launching is off.
  EXPECT_EQ(device.opened_urls(), std::vector<std::string>{store});

  // Replaces the whole list, which closes the address again but keeps the record of what was
  // opened.
  device.set_allowed_urls({});
  EXPECT_FALSE(device.open_url(store));
  EXPECT_EQ(device.opened_urls().size(), 1u);
}

// A stand-in opener on PATH shows what the device hands to it.
TEST_F(DeviceTest, LaunchPassesTheAddressAsOneArgumentWithoutAShell) {
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  const fs::path out = dir_ / "opened";
  // Writes the argument count and the first argument to a temporary file, then renames it, so the
  // waiting loop below never sees a half-written result.
  write(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$PLONKY_OPENED.tmp\"\n"
                          "mv \"$PLONKY_OPENED.tmp\" \"$PLONKY_OPENED\"\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  EnvGuard path("PATH", (bin.string() + ":/usr/bin:/bin").c_str());
  EnvGuard target("PLONKY_OPENED", out.c_str());

  // Shell syntax in the address must reach the opener as plain text.
  const std::string url = "https://x.example/?a=1&b=2;touch pwned $(touch pwned2) 'q\"";
  DesktopDevice::Options o = options();
  o.allowed_urls = {url};
  o.launch_urls = true;
  DesktopDevice device(o, clock_);
  ASSERT_TRUE(device.open_url(url));
  // The opener runs as a separate process and may finish after open_url returns. Waits up to 500
  // times 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The count of 1 shows that blanks and quotes did not split the address.
  EXPECT_EQ(read_file(out), "1\n" + url + "\n");
  // Had a shell run the address, its touch commands would have left these files behind.
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists("pwned2"));
  EXPECT_EQ(device.opened_urls(), std::vector<std::string>{url});
}

TEST_F(DeviceTest, LaunchFailsWhenThereIsNoOpener) {
  const fs::path empty = dir_ / "empty";
  fs::create_directories(empty);
  // PATH holds one empty folder, so the opener cannot be found there.
  EnvGuard path("PATH", empty.c_str());
  const std::string url = "https://store.plonkyworks.example/plonkystars";
  DesktopDevice::Options o = options();
  o.allowed_urls = {url};
  o.launch_urls = true;
  DesktopDevice device(o, clock_);
  EXPECT_FALSE(device.open_url(url));
  // A launch that failed is not recorded, even though the address was allowed.
  EXPECT_TRUE(device.opened_urls().empty());
}

}  // namespace
}  // namespace plonky
