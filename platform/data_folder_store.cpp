#include "platform/data_folder_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

namespace plonky {

namespace {

namespace fs = std::filesystem;

// An open that fails with an input/output error is tried this often, a little
// apart: one bad read at start must not hide the profile for the session.
constexpr int kOpenTries = 3;
constexpr auto kOpenPause = std::chrono::milliseconds(20);

// Moves `from` to `to` when it exists; false when it exists and cannot be moved.
bool move_if_there(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(from, ec))) return true;
  fs::rename(from, to, ec);
  return !ec;
}

}  // namespace

DataFolderStore::DataFolderStore(Options options) : o_(std::move(options)) {
  if (!o_.open) o_.open = [](const std::string& path, std::string& error, StoreFault& fault) {
    return SqliteProfileStore::open(path, error, &fault);
  };
  open_at_start();
}

DataFolderStore::~DataFolderStore() = default;

ProfileStore& DataFolderStore::current() {
  if (file_) return *file_;
  return *copy_;
}

void DataFolderStore::log(const std::string& line) {
  if (o_.log) o_.log(line);
}

void DataFolderStore::log_once(StoreFault fault, const std::string& line) {
  if (std::find(logged_.begin(), logged_.end(), fault) != logged_.end()) return;
  logged_.push_back(fault);
  log(line);
}

bool DataFolderStore::file_id(const std::string& path, FileId& id) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

std::unique_ptr<SqliteProfileStore> DataFolderStore::open_file(std::string& error, StoreFault& fault) {
  // A file that failed to read may read at the next try; a damaged verdict is
  // looked at twice, since a bad read can look like damage once. A refused file
  // is left exactly as it was, so trying again costs it nothing.
  bool damaged_before = false;
  for (int attempt = 1; attempt <= kOpenTries; ++attempt) {
    fault = StoreFault::None;
    if (auto s = o_.open(o_.path, error, fault)) return s;
    if (fault == StoreFault::Damaged) {
      if (damaged_before) return nullptr;
      damaged_before = true;
    } else if (fault != StoreFault::Io) {
      return nullptr;
    }
    if (attempt < kOpenTries) std::this_thread::sleep_for(kOpenPause);
  }
  return nullptr;
}

// A free name beside the store: "profile.sqlite3.KIND-2027-01-02_09-30-00".
std::string DataFolderStore::aside_name(const std::string& kind) {
  std::string stamp = o_.stamp ? o_.stamp() : std::string("earlier");
  for (char& c : stamp) c = c == ' ' ? '_' : c == ':' ? '-' : c;
  std::error_code ec;
  std::string aside = o_.path + "." + kind + "-" + stamp;
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = o_.path + "." + kind + "-" + stamp + "-" + std::to_string(n);
  return aside;
}

bool DataFolderStore::move_aside(const std::string& kind) {
  const std::string aside = aside_name(kind);
  // The log and the index first: a main file moved without them would leave
  // them to be taken for the new store's.
  const bool moved = move_if_there(o_.path + "-wal", aside + "-wal") &&
                     move_if_there(o_.path + "-shm", aside + "-shm") && move_if_there(o_.path, aside);
  log("store " + o_.path + ": " +
      (moved ? "moved to " + aside + " (with its -wal and -shm)" : std::string("it could not be moved aside")));
  return moved;
}

void DataFolderStore::use_file(std::unique_ptr<SqliteProfileStore> file) {
  file_ = std::move(file);
  copy_.reset();
  copy_fault_ = StoreFault::None;
  logged_.clear();
  if (!file_id(o_.path, file_id_)) file_id_ = {};
  if (!file_id(o_.path + "-wal", wal_id_)) wal_id_ = {};
  if (!file_id(o_.path + "-shm", shm_id_)) shm_id_ = {};
}

// The log and index beside the path once the store's file has gone: this
// store's own are stale (their content is in the live state) and would be
// taken for a new file's, so they go; any other goes aside with the file it
// came with (`aside`, or a name of its own).
void DataFolderStore::clear_side_files(const std::string& aside) {
  for (const auto& [suffix, ours] : {std::pair{"-wal", wal_id_}, std::pair{"-shm", shm_id_}}) {
    const std::string side = o_.path + suffix;
    FileId id;
    if (!file_id(side, id)) continue;
    std::error_code ec;
    if (id == ours && ours != FileId{}) fs::remove(side, ec);
    else move_if_there(side, (aside.empty() ? aside_name("replaced") : aside) + suffix);
  }
}

void DataFolderStore::use_copy(const std::map<std::string, Value>& values, StoreFault fault, bool copy_of_file) {
  if (fault == StoreFault::None || fault == StoreFault::Damaged) fault = StoreFault::Io;
  copy_ = memory_store_with(values);
  copy_->keep_unsaved(fault);
  copy_fault_ = fault;
  copy_of_file_ = copy_of_file;
  copied_from_ = values;
}

// A damaged store file is moved aside with its write-ahead log and its index
// (the log may hold the latest commits), never deleted, and a new one begun.
// A store that cannot be used for any other reason (full disk, no permission,
// held by another program, a read that keeps failing) is left exactly where it
// is: this session plays on a copy of it.
void DataFolderStore::open_at_start() {
  std::string error;
  StoreFault fault = StoreFault::None;
  if (auto s = open_file(error, fault)) return use_file(std::move(s));
  std::error_code ec;
  if (fault != StoreFault::Damaged) {
    std::map<std::string, Value> values;
    const bool there = fs::exists(fs::symlink_status(o_.path, ec));
    bool copied = !there;  // no file: the empty profile is its copy
    for (int attempt = 0; there && !copied && attempt < kOpenTries; ++attempt)
      copied = SqliteProfileStore::read_all(o_.path, values);
    log("store " + o_.path + " cannot be used (" + fault_name(fault) + ": " + error + "); it stays where it is; " +
        (there && copied ? "this session plays on a copy of it"
                         : there ? "this session plays on an empty profile" : "this session plays on a new profile") +
        " and cannot save");
    use_copy(values, fault, copied);
    return;
  }
  log("store " + o_.path + " could not be opened (" + error + "); starting a new one");
  if (move_aside("unreadable"))
    if (auto s = open_file(error, fault)) return use_file(std::move(s));
  log("store: no file could be opened (" + error + "); this session keeps its profile in memory and cannot save");
  use_copy({}, fault, /*copy_of_file=*/false);
}

bool DataFolderStore::take_lock(std::string& error) {
  if (!o_.lock) return true;
  if (o_.lock->held() && !o_.lock->lost()) return true;
  if (o_.lock->held()) return o_.lock->retake(error);
  return o_.lock->acquire(o_.lock_path, error);
}

bool DataFolderStore::write_every_key(ProfileStore& into, const std::map<std::string, Value>& values) {
  StoreTransaction tx(into);
  bool ok = into.delete_all();
  for (const auto& [key, value] : values) {
    if (!ok) break;
    if (const auto* i = std::get_if<std::int32_t>(&value)) ok = into.set_int(key, *i);
    else ok = into.set_string(key, std::get<std::string>(value));
  }
  return tx.commit() && ok;
}

// The path must still lead to the file this store has open: a deleted file
// takes every later write with it when the game ends.
bool DataFolderStore::still_on_the_file() {
  if (!file_ || depth_ > 0) return true;
  FileId now;
  return file_id(o_.path, now) && now == file_id_;
}

void DataFolderStore::rewrite_file() {
  // The deleted file is still open, and holds everything this session wrote;
  // a part of it would lose the rest, so a read that fails waits for the next look.
  std::map<std::string, Value> live;
  if (!file_->read_every_key(live)) {
    log_once(StoreFault::Io, "store " + o_.path + " is gone, and the open file could not be read to write it anew");
    return;
  }
  file_->detach();
  file_.reset();
  std::error_code ec;
  const bool replaced = fs::exists(fs::symlink_status(o_.path, ec));
  log("store " + o_.path + (replaced ? " was replaced by another file" : " was deleted") +
      " while the game ran; the session's profile is written anew there");
  StoreFault fault = StoreFault::None;
  std::string error;
  const std::string aside = replaced ? aside_name("replaced") : std::string();
  clear_side_files(aside);
  if (replaced) {
    fs::rename(o_.path, aside, ec);
    if (ec) fault = StoreFault::ReadOnly;
    log("store " + o_.path + ": the other file " + (ec ? "could not be moved aside" : "moved to " + aside));
  }
  fs::create_directories(fs::path(o_.path).parent_path(), ec);
  if (fault == StoreFault::None && !take_lock(error)) {
    // Another game may have started on the new folder: this one must not write.
    fault = o_.lock->refusal() == FolderLock::Refusal::InUse ? StoreFault::Locked : StoreFault::ReadOnly;
    log("store: the data folder's lock cannot be taken again (" + error + ")");
  }
  if (fault == StoreFault::None) {
    if (auto s = o_.open(o_.path, error, fault)) {
      if (write_every_key(*s, live)) {
        use_file(std::move(s));
        notice_ = {StoreNotice::Kind::Rewritten, StoreFault::None};
        log("store " + o_.path + ": the session's profile is written in a new file");
        return;
      }
      fault = s->last_fault();
    }
  }
  // Nothing of the old file is left at the path: the copy's file is none.
  use_copy(live, fault, /*copy_of_file=*/true);
  copied_from_.clear();
  notice_ = {StoreNotice::Kind::Lost, copy_fault_};
  log(std::string("store: the profile could not be written anew (") + fault_name(copy_fault_) +
      "); this session plays on in memory and tries again");
}

void DataFolderStore::try_file_again() {
  if (gave_up_) return;
  std::string error;
  if (!take_lock(error)) {
    log_once(StoreFault::Locked, "store: the data folder's lock cannot be taken yet (" + error + ")");
    return;
  }
  StoreFault fault = StoreFault::None;
  auto s = o_.open(o_.path, error, fault);
  if (!s) {
    log_once(fault, std::string("store ") + o_.path + " still cannot be used (" + fault_name(fault) + ")");
    return;
  }
  std::map<std::string, Value> there;
  if (!s->read_every_key(there)) return;  // looked at again next time
  if (!copy_of_file_ || there != copied_from_) {
    // Writing the session over it would lose a profile the player never saw.
    gave_up_ = true;
    log("store " + o_.path + " can be opened again, but holds a profile this session did not start from; "
        "it is left as it is and this session still cannot save");
    return;
  }
  if (!write_every_key(*s, copy_->dump())) {
    log_once(s->last_fault(), std::string("store ") + o_.path + " still cannot be written (" +
                                  fault_name(s->last_fault()) + ")");
    return;
  }
  use_file(std::move(s));
  notice_ = {StoreNotice::Kind::Resumed, StoreFault::None};
  log("store " + o_.path + " can be written again; the session's profile is saved in it");
}

void DataFolderStore::recover() {
  if (depth_ > 0) return;
  if (!file_) return try_file_again();
  if (!still_on_the_file()) return rewrite_file();
  // Only the lock file went: take a new one, so a second game stays out.
  std::string error;
  if (o_.lock && o_.lock->held() && o_.lock->lost() && !o_.lock->retake(error))
    log_once(StoreFault::Locked, "store: the data folder's lock cannot be taken again (" + error + ")");
}

StoreNotice DataFolderStore::take_notice() { return std::exchange(notice_, {}); }

template <typename Write>
bool DataFolderStore::write(Write&& w) {
  const bool ok = w(current());
  const StoreFault why = ok ? StoreFault::None : current().last_fault();
  if (!still_on_the_file()) {
    rewrite_file();
    if (!file_) return report(copy_fault_);
  }
  return report(why);
}

bool DataFolderStore::set_int(const std::string& key, std::int32_t value) {
  return write([&](ProfileStore& s) { return s.set_int(key, value); });
}

bool DataFolderStore::set_string(const std::string& key, const std::string& value) {
  return write([&](ProfileStore& s) { return s.set_string(key, value); });
}

bool DataFolderStore::delete_key(const std::string& key) {
  return write([&](ProfileStore& s) { return s.delete_key(key); });
}

bool DataFolderStore::delete_all() {
  return write([](ProfileStore& s) { return s.delete_all(); });
}

// A begin opens a batch even when refused (the store then refuses its writes);
// the batch's commit or rollback closes it.
bool DataFolderStore::begin() {
  ++depth_;
  return report(current().begin() ? StoreFault::None : current().last_fault());
}

bool DataFolderStore::commit() {
  if (depth_ > 0) --depth_;
  return write([](ProfileStore& s) { return s.commit(); });
}

void DataFolderStore::rollback() {
  depth_ = 0;
  current().rollback();
}

}  // namespace plonky
