/*
 * Answers what the game asks of the machine it runs on: an identifier, the language, whether there
 * is a network, the local date, and the opening of an address. An override in the options wins;
 * otherwise a browser build asks the page first for language and network, and then the system is
 * asked. The date is a fixed start plus the game clock. Launched openers run on their own, and
 * open_url and the destructor go through their process ids to collect the finished ones.
 */
#include "platform/device_services.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string_view>

#include "platform/device_services_web.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plonky {

namespace device_detail {

namespace {

struct LanguageCode {
  std::string_view code;
  std::string_view name;
};

// ISO 639-1 codes (and the few older ones some systems still report) to the
// English names the game knows.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},        {"de", "German"},
    {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"},       {"et", "Estonian"},
    {"eu", "Basque"},    {"fi", "Finnish"},    {"fo", "Faroese"},       {"fr", "French"},
    {"he", "Hebrew"},    {"iw", "Hebrew"},     {"hr", "SerboCroatian"}, {"sh", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"hu", "Hungarian"}, {"id", "Indonesian"}, {"in", "Indonesian"},
    {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},      {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"no", "Norwegian"}, {"nl", "Dutch"},      {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sk", "Slovak"},        {"sl", "Slovenian"},
    {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Reads at most 4096 bytes, since the size is checked before each read of 256. The last, shorter
// read fails the stream but its bytes are still appended. A file that cannot be opened reads as
// empty.
std::string read_small_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text;
  char buf[256];
  // An identifier file is a line; anything much longer is not one.
  while (text.size() < 4096 && in.read(buf, sizeof buf).gcount() > 0)
    text.append(buf, static_cast<std::size_t>(in.gcount()));
  return text;
}

// A 64-bit mixer, for when the system has no random device to offer.
std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

std::string language_from_locale(const std::string& locale) {
  // language[_territory][.codeset][@modifier]; some systems write "en-US".
  const std::size_t end = locale.find_first_of("_.@-");
  // Without a separator end is npos and the whole text is the code. "pt-BR" is cut to "pt" and
  // gives Portuguese, while "C" becomes "c", which is in no row.
  std::string code = locale.substr(0, end);
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const LanguageCode& l : kLanguages)
    if (l.code == code) return std::string(l.name);
  return "Unknown";  // also "C" and "POSIX"
}

std::string locale_from_environment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return {};
}

std::string parse_machine_id(const std::string& contents) {
  std::string_view t = contents;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.remove_suffix(1);
  // Exactly 32 digits must remain: 31, 33 or a trailing space give empty, which callers take as no
  // identifier. Case is kept as found.
  if (t.size() != 32 || !std::all_of(t.begin(), t.end(), is_hex)) return {};
  return std::string(t);
}

std::string random_hex_id() {
  std::uint32_t words[4] = {};
  try {
    std::random_device device;
    for (std::uint32_t& w : words) w = static_cast<std::uint32_t>(device());
  } catch (const std::exception&) {
    // No entropy source: the time and the process are still unlikely to repeat.
    std::uint64_t state = static_cast<std::uint64_t>(
                              std::chrono::system_clock::now().time_since_epoch().count()) ^
                          (static_cast<std::uint64_t>(::getpid()) << 32) ^
                          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // All four words are written again, so nothing is left of a device that failed part way. Each
    // call advances state, so the words come from different steps.
    for (std::uint32_t& w : words) w = static_cast<std::uint32_t>(splitmix64(state) >> 32);
  }
  // Room for 32 digits and the terminating zero. The padding keeps the length fixed, 0x1f becoming
  // "0000001f", so the result passes parse_machine_id when read back.
  char out[33];
  std::snprintf(out, sizeof out, "%08x%08x%08x%08x", static_cast<unsigned>(words[0]),
                static_cast<unsigned>(words[1]), static_cast<unsigned>(words[2]),
                static_cast<unsigned>(words[3]));
  return std::string(out, 32);
}

bool any_interface_up() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = i->ifa_flags;
    // Loopback is up even on a machine with no network, so it does not count. One match ends the
    // loop; whether anything beyond the interface can be reached is not tested.
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return up;
}

}  // namespace device_detail

namespace {

DateTime real_local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  if (!::localtime_r(&now, &tm)) return DateTime{static_cast<std::int64_t>(now)};
  // tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026. tm_sec may be
  // 60 in a leap second and is held to 59.
  return DateTime::from_civil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                              std::min(tm.tm_sec, 59));
}

// Writes the whole of `text` to `path` by way of a temporary file beside it, so a
// reader sees either the old file or the new one, never a part.
bool write_file_atomically(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path tmp = path;
  // The temporary file sits in the same directory because rename cannot cross file systems, and
  // the process id keeps two running games from writing to the same one.
  tmp += ".tmp." + std::to_string(::getpid());
  std::FILE* f = std::fopen(tmp.c_str(), "wbe");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // ok stands on the right of && so that each call still runs after a failure; fclose above all,
  // or the handle would leak. fsync comes before the rename so that after a crash the new name
  // does not point at data that never reached the disk.
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
  std::error_code ec;
  std::filesystem::remove(tmp, ec);
  return false;
}

}  // namespace

// start_ reads options_, not the moved-from parameter, and relies on options_ being declared
// first. The clock is held by reference and must outlive the device.
DesktopDevice::DesktopDevice(Options options, const Clock& clock)
    : options_(std::move(options)),
      clock_(clock),
      start_(options_.clock_start ? *options_.clock_start : real_local_now()) {}

DesktopDevice::~DesktopDevice() { reap_children(); }

std::string DesktopDevice::unique_id() {
  if (id_) return *id_;
  if (options_.device_id) {
    id_ = *options_.device_id;
  } else if (std::string machine = device_detail::parse_machine_id(
                 device_detail::read_small_file(options_.machine_id_path));
             !machine.empty()) {
    id_ = std::move(machine);
  } else {
    id_ = stored_or_new_id();
  }
  return *id_;
}

std::string DesktopDevice::stored_or_new_id() {
  if (options_.data_dir.empty()) return device_detail::random_hex_id();
  const std::filesystem::path dir(options_.data_dir);
  const std::filesystem::path file = dir / "device-id";
  // The kept file passes the same check as the machine file, so a cut or malformed one is replaced
  // by a new identifier.
  if (std::string kept = device_detail::parse_machine_id(device_detail::read_small_file(file.string()));
      !kept.empty())
    return kept;
  std::string id = device_detail::random_hex_id();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // When it cannot be kept the identifier still holds for this run.
  write_file_atomically(file, id + "\n");
  return id;
}

std::string DesktopDevice::system_language() {
  if (options_.system_language) return *options_.system_language;
#ifdef __EMSCRIPTEN__
  if (const std::string tag = device_detail::browser_language_tag(); !tag.empty())
    return device_detail::language_from_locale(tag);
#endif
  return device_detail::language_from_locale(device_detail::locale_from_environment());
}

bool DesktopDevice::network_available() {
  if (options_.network) return *options_.network;
#ifdef __EMSCRIPTEN__
  if (const std::optional<bool> online = device_detail::browser_online()) return *online;
#endif
  return device_detail::any_interface_up();
}

// Fractions are dropped: a start of 13:05:09 and a clock at 90.7 give 13:06:39.
DateTime DesktopDevice::local_now() { return start_.plus_seconds(clock_.seconds()); }

void DesktopDevice::reap_children() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // WNOHANG returns 0 for an opener still running, which stays in the list, so the game is not
    // held up.
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno != EINTR);  // finished, or not ours to wait for any more
  });
}

bool DesktopDevice::open_url(const std::string& url) {
  reap_children();
  if (url.empty()) return false;
  const auto& allowed = options_.allowed_urls;
  // The whole string must match an entry; a longer path under an allowed address is refused.
  if (std::find(allowed.begin(), allowed.end(), url) == allowed.end()) return false;
  if (!options_.launch_urls) {
    opened_.push_back(url);
    return true;
  }

#ifdef __EMSCRIPTEN__
  // In a page the address opens in a new tab; the game's own tab stays.
  if (!device_detail::browser_open(url)) return false;
  opened_.push_back(url);
  return true;
#else
  // The address goes to the opener as one argument, never through a shell.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  // The opener gets no input and keeps its chatter off the game's output; it does
  // not inherit the game's open files (the profile store, the log).
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
  // Blocked and ignored signals survive exec. The empty mask and the default SIGPIPE keep the
  // opener from inheriting the game's settings.
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself. Zero means the opener was started, not that a
  // page was shown.
  if (rc != 0) return false;
  children_.push_back(pid);
  opened_.push_back(url);
  return true;
#endif
}

}  // namespace plonky
