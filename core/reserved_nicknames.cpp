/*
 * Builds the map of reserved nicknames from the settings; a missing setting gives an empty map
 * without a log line.
 */
#include "core/reserved_nicknames.h"

#include "platform/log.h"
#include "platform/settings.h"

namespace plonky {

ReservedNicknames reserved_nicknames(const Config& config, Log* log) {
  ReservedNicknames out;
  auto it = config.values().find("reservedNicknames");
  if (it == config.values().end()) return out;
  if (!it->is_object()) {
    if (log) log->line("settings: reservedNicknames is not an object; no nickname is reserved");
    return out;
  }
  for (auto& [nick, ids] : it->items()) {
    if (!ids.is_array()) {
      if (log) log->line("settings: reservedNicknames." + nick + " is not a list; skipped");
      continue;
    }
    // Creates the entry before reading the list, so a nickname whose list holds no strings is
    // still in the map, with no identifiers. Items that aren't strings are dropped silently.
    auto& allowed = out[nick];
    for (const auto& id : ids)
      if (id.is_string()) allowed.push_back(id.get<std::string>());
  }
  return out;
}

}  // namespace plonky
