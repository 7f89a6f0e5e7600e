/*
 * Decides which folder the game reads its content from. content_search_for_this_process() gathers
 * the possible sources, content_candidates() turns them into an ordered list, and
 * find_content_dir() returns the first entry that holds roster.json. An empty result means
 * failure, with the reason in `error`.
 */
#include "app/ContentLocation.h"

#include <cstdlib>
#include <filesystem>

#ifndef PLONKY_CONTENT_DIR
#define PLONKY_CONTENT_DIR "content"
#endif
#ifndef PLONKY_CONTENT_FROM_BIN
#define PLONKY_CONTENT_FROM_BIN "../share/plonky-stars/content"
#endif

namespace plonky {

namespace fs = std::filesystem;

std::vector<std::string> content_candidates(const ContentSearch& search) {
  if (!search.requested.empty()) return {search.requested};
  if (!search.from_env.empty()) return {search.from_env};
  std::vector<std::string> out;
  if (!search.exe_dir.empty()) {
    const fs::path exe(search.exe_dir);
    // With the default macro, /usr/bin gives /usr/share/plonky-stars/content. The ".." is folded
    // as text, without looking at the disk.
    out.push_back((exe / PLONKY_CONTENT_FROM_BIN).lexically_normal().string());  // installed: PREFIX/share/...
    out.push_back((exe / "content").string());  // unpacked beside the binary
  }
  if (!search.built_in.empty()) out.push_back(search.built_in);
  return out;
}

std::string find_content_dir(const ContentSearch& search, std::string& error) {
  const std::vector<std::string> tried = content_candidates(search);
  for (const std::string& dir : tried) {
    std::error_code ec;
    // With an error_code this does not throw: a folder that is absent or can't be examined counts
    // as no match, and the next is tried.
    if (fs::is_regular_file(fs::path(dir) / "roster.json", ec)) return dir;
  }
  error = "no content folder with roster.json in";
  for (const std::string& dir : tried) error += " " + dir;
  if (tried.empty()) error += " (nowhere to look)";
  error += "; name one with --content-dir DIR";
  return {};
}

ContentSearch content_search_for_this_process(const std::string& requested) {
  ContentSearch s;
  s.requested = requested;
  if (const char* env = std::getenv("PLONKY_CONTENT_DIR")) s.from_env = env;
  std::error_code ec;
  // If the link can't be read, exe_dir stays empty and content_candidates() leaves out both
  // folders derived from it.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) s.exe_dir = exe.parent_path().string();
  s.built_in = PLONKY_CONTENT_DIR;
  return s;
}

}  // namespace plonky
