#pragma once
// Nicknames kept for particular devices: nickname -> device identifiers allowed
// to use it (identifiers in the upper-cased form of "googleid"). An installation
// setting, "reservedNicknames".
#include <map>
#include <string>
#include <vector>

namespace plonky {

class Config;
class Log;

using ReservedNicknames = std::map<std::string, std::vector<std::string>>;

// Entries of the wrong shape are skipped with a log line.
ReservedNicknames reserved_nicknames(const Config& config, Log* log);

}  // namespace plonky
