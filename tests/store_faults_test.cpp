// What the game does when the profile store cannot write, cannot be opened, is
// damaged or is shared: nothing saved is ever hidden or lost, and the player is
// told when something could not be saved.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "boxes/Opencases.h"
#include "core/AutManager.h"
#include "core/ManagerDataBase.h"
#include "core/SaveData.h"
#include "core/SavingLoading.h"
#include "core/slots.h"
#include "menu/Languages.h"
#include "menu/MajorSc.h"
#include "core/nickname_text.h"
#include "platform/folder_lock.h"
#include "platform/text_utf8.h"
#include "roster/MainShop.h"
#include "tests/support/FailingReads.h"
#include "tests/support/FaultyStore.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Toasts.h"

namespace plonky {
namespace {

using testing_support::toasts;

namespace fs = std::filesystem;

using testing_support::FaultyStore;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game on its own data folder, signed in and named, its store behind a
// FaultyStore.
class StoreFaultGame : public ::testing::Test {
 protected:
  void TearDown() override {
    app_.reset();
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
  }

  GameOptions options() const {
    testing_support::HeadlessGame::Setup setup;
    setup.device_id = device_id_;
    return folder_.options(setup);
  }

  // Starts (or restarts) the game and runs past the sign-in panel.
  void launch() {
    app_.reset();
    app_ = std::make_unique<GameApp>(options(), false);
    app_->wrap_store = [this](std::unique_ptr<ProfileStore> inner) {
      auto f = std::make_unique<FaultyStore>(std::move(inner));
      faulty_ = f.get();
      return f;
    };
    std::string error;
    ASSERT_TRUE(app_->start(error)) << error;
    app_->advance_frames(90);
  }
  // A first run: the language picked and a name saved.
  void launch_named(const std::string& name = "Pip") {
    launch();
    testing_support::HeadlessGame::choose_english_and_name(name);
    app_->advance_frames(60);
    forget_log();
  }

  SavingLoading& saveload() { return *slots().saveload.get(); }
  ProfileStore& store() { return app_->store(); }
  // How many lines holding `part` were logged since the last forget_log().
  int logged(const std::string& part) {
    for (std::string& l : app_->log().take_new()) seen_.push_back(std::move(l));
    return static_cast<int>(
        std::count_if(seen_.begin(), seen_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  void forget_log() {
    app_->log().take_new();
    seen_.clear();
  }
  SaveData snapshot() {
    SaveData d;
    std::string error;
    EXPECT_TRUE(parse_save_data(store().get_string("SaveData"), d, error)) << error;
    return d;
  }

  testing_support::HeadlessGame folder_;  // the game's data folder, removed at the end
  fs::path dir_ = folder_.dir();
  std::string device_id_ = "abc";
  std::unique_ptr<GameApp> app_;
  FaultyStore* faulty_ = nullptr;
  std::vector<std::string> seen_;
};

// A save on a full disk used to vanish without a word. Now the snapshot waits,
// the player sees one notification however many saves fail, the log tells the
// kind once, and the snapshot lands by itself once the disk has room.
TEST_F(StoreFaultGame, AFailedSaveWaitsTellsThePlayerOnceAndLandsLater) {
  launch_named();
  slots().mainMenu->MoneyAdd(500);
  saveload().Saving();
  ASSERT_EQ(snapshot().money, 500);
  forget_log();

  faulty_->fail = StoreFault::DiskFull;
  slots().mainMenu->MoneyAdd(100);  // refused by the disk too: the store keeps 500
  for (int i = 0; i < 30; ++i) saveload().Saving();
  EXPECT_EQ(snapshot().money, 500);
  EXPECT_TRUE(saveload().save_waiting());
  EXPECT_EQ(saveload().save_fault(), StoreFault::DiskFull);
  EXPECT_EQ(toasts(), std::vector<std::string>{"Progress could not be saved: the disk is full"});
  EXPECT_EQ(logged("Saving failed (disk full)"), 1);
  EXPECT_EQ(logged("Saved: "), 0);

  faulty_->fail = StoreFault::None;
  store().set_int("Coins", 650);
  app_->advance_frames(3 * 60 + 5);  // the retry
  EXPECT_FALSE(saveload().save_waiting());
  EXPECT_EQ(snapshot().money, 650);
  EXPECT_EQ(logged("Saved: "), 1);
}

// The reconnect check writes a snapshot that a failed write left waiting.
TEST_F(StoreFaultGame, TheReconnectCheckWritesAWaitingSnapshot) {
  launch_named();
  faulty_->fail = StoreFault::Locked;
  store();  // the game goes on in memory
  slots().mainMenu->MoneyAdd(0);
  saveload().Saving();
  ASSERT_TRUE(saveload().save_waiting());
  faulty_->fail = StoreFault::None;
  store().set_int("Coins", 42);
  slots().dBManager->Reconnect();
  EXPECT_FALSE(saveload().save_waiting());
  EXPECT_EQ(snapshot().money, 42);
}

// Each kind of failure has its own words, in the player's language.
TEST_F(StoreFaultGame, TheNotificationSaysWhyInThePlayersLanguage) {
  struct Row {
    StoreFault fault;
    const char* language;
    const char* text;
  };
  const Row rows[] = {
      {StoreFault::DiskFull, "German", "Fortschritt konnte nicht gespeichert werden: der Speicher ist voll"},
      {StoreFault::ReadOnly, "English", "Progress could not be saved: the save file cannot be written"},
      {StoreFault::Locked, "French",
       "Impossible d'enregistrer la progression : le fichier de sauvegarde est utilisé par un autre programme"},
      {StoreFault::Io, "Japanese", "進行状況を保存できませんでした"},
  };
  launch_named();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    slots().localManager->SetLanguage(r.language);
    app_->advance_frames(9 * 60);  // earlier toasts gone, the one saying saving works again too
    faulty_->fail = r.fault;
    saveload().Saving();
    EXPECT_EQ(toasts(), std::vector<std::string>{r.text});
    faulty_->fail = StoreFault::None;
    saveload().Saving();
  }
}

// Loading writes every restored key in one transaction: a failure part-way
// leaves none of them half-restored, and the player is told.
TEST_F(StoreFaultGame, LoadingRestoresAllKeysOrNone) {
  launch_named();
  store().set_int("Coins", 900);
  store().set_int("Crystals", 80);
  saveload().Saving();
  launch();  // a restart: Aut deleted the counters, Loading put them back
  ASSERT_EQ(store().get_int("Coins"), 900);
  store().delete_key("Coins");
  store().delete_key("Crystals");
  slots().knifeshop->Destroychild();
  app_->scene().flush();
  const int before = faulty_->writes_tried;
  faulty_->fail = StoreFault::DiskFull;
  saveload().Loading();
  EXPECT_GT(faulty_->writes_tried, before);
  EXPECT_FALSE(store().has_key("Coins"));
  EXPECT_FALSE(store().has_key("Crystals"));
  EXPECT_EQ(logged("the snapshot could not be written back into the store (disk full)"), 1);
}

// When the start-up could not write the counters back, they are still only
// in the old snapshot: the next change writes them first, so a credit adds to
// the real balance and no snapshot ever records them as zero.
TEST_F(StoreFaultGame, CountersTheStartUpCouldNotRestoreAreNeverSavedAsZero) {
  launch_named();
  store().set_int("Coins", 900);
  saveload().Saving();
  launch();
  store().delete_key("Coins");
  slots().knifeshop->Destroychild();
  app_->scene().flush();
  faulty_->fail = StoreFault::DiskFull;
  saveload().Loading();
  ASSERT_FALSE(store().has_key("Coins"));
  faulty_->fail = StoreFault::None;
  slots().boxOpen->CoinsDrop(50);
  EXPECT_EQ(store().get_int("Coins"), 950);
  EXPECT_EQ(snapshot().money, 950);
}

// Every counter of the save format goes through a save and a restart under its
// own store key and its own member name: set each key to its own value, save,
// check the text, restart (which deletes the counters), and each comes back.
// The table is written out here, not taken from the game's field list, so a
// key or a member renamed in the game fails here.
TEST_F(StoreFaultGame, EveryCounterSurvivesARestart) {
  struct Row {
    const char* key;
    const char* member;
    int SaveData::*field;
  };
  // "TotalCups" is left out: restored, then re-totalled from the roster.
  const Row rows[] = {
      {"Coins", "money", &SaveData::money},   {"Crystals", "crystals", &SaveData::crystals},
      {"donate", "donate", &SaveData::donate}, {"noads", "ads", &SaveData::ads},
      {"TovakB", "tkb", &SaveData::tkb},       {"BigB", "bib", &SaveData::bib},
      {"MegaB", "meb", &SaveData::meb},        {"Colorname", "coln", &SaveData::coln},
      {"Token", "token", &SaveData::token},    {"Tier", "tier", &SaveData::tier},
      {"ActPass", "pass", &SaveData::pass},
  };
  launch_named();
  int value = 1000;
  for (const Row& r : rows) store().set_int(r.key, ++value);
  store().set_string("username", "Wren");
  saveload().Saving();
  const nlohmann::json text = nlohmann::json::parse(store().get_string("SaveData"), nullptr, false);
  ASSERT_TRUE(text.is_object());
  const SaveData saved = snapshot();
  value = 1000;
  for (const Row& r : rows) {
    ++value;
    EXPECT_EQ(text.value(r.member, -1), value) << r.member << " of " << r.key;
    EXPECT_EQ(saved.*r.field, value) << r.member;
  }
  EXPECT_EQ(text.value("name", std::string()), "Wren");
  EXPECT_EQ(text.value("curpass", -1), 24);
  launch();
  value = 1000;
  for (const Row& r : rows) EXPECT_EQ(store().get_int(r.key), ++value) << r.key;
  EXPECT_EQ(store().get_string("username"), "Wren");
  EXPECT_EQ(store().get_int("CurPass"), 24);
}

// The first name used to be lost when the player quit before anything else
// was saved: the next start asked again.
TEST_F(StoreFaultGame, TheFirstNameSurvivesAnImmediateQuit) {
  launch_named("Juniper");
  launch();
  EXPECT_EQ(store().get_string("username"), "Juniper");
  EXPECT_FALSE(slots().rankManager->inputnamepan->active_in_hierarchy());
}

// A saved entry without `skins` keeps the scene's skin list; an empty list
// written by the game stays empty.
TEST_F(StoreFaultGame, AnEntryWithoutSkinsKeepsTheScenesList) {
  launch_named();
  const std::vector<std::string> scene_skins = slots().knifeshop->knifelist.at(0).skins;
  ASSERT_FALSE(scene_skins.empty());
  store().set_string("SaveData",
                     "{\"shopList\":[{\"knifeID\":0,\"bought\":true,\"choosen\":true,\"power\":1},"
                     "{\"knifeID\":1,\"bought\":true,\"power\":1,\"skins\":[]}],\"money\":5,\"name\":\"Pip\"}");
  launch();
  EXPECT_EQ(slots().knifeshop->knifelist.at(0).skins, scene_skins);
  EXPECT_TRUE(slots().knifeshop->knifelist.at(1).skins.empty());
  EXPECT_EQ(store().get_int("Coins"), 5);
}

// A Tovaker saved with power 0 or none used to come back with a power bar of
// 2, 107374184 or -5 at the next start.
TEST_F(StoreFaultGame, PowerBarsStayBetweenZeroAndOne) {
  launch_named();
  store().set_string("SaveData",
                     "{\"shopList\":["
                     "{\"knifeID\":0,\"bought\":true,\"choosen\":true,\"power\":0,\"powerpoint\":40,\"fillamountpower\":2},"
                     "{\"knifeID\":1,\"bought\":true,\"powerpoint\":2147483647},"
                     "{\"knifeID\":2,\"bought\":true,\"power\":0,\"powerpoint\":-100,\"fillamountpower\":-5}"
                     "],\"name\":\"Pip\"}");
  for (int start = 0; start < 3; ++start) {
    launch();
    for (int id = 0; id < 3; ++id) {
      const Tovakers& t = slots().knifeshop->knifelist.at(static_cast<std::size_t>(id));
      EXPECT_GE(t.fillamountpower, 0.0f) << "start " << start << " id " << id;
      EXPECT_LE(t.fillamountpower, 1.0f) << "start " << start << " id " << id;
    }
    saveload().Saving();
  }
}

// No device identifier: sign-in used to stop with no word on the sign-in
// panel. The error panel shows, with a retry that signs in once there is one.
TEST_F(StoreFaultGame, NoDeviceIdentifierShowsTheErrorPanelWithARetry) {
  device_id_ = "";
  launch();
  AutManager& aut = *slots().rankManager.get();
  ASSERT_TRUE(aut.errorpanauth);
  EXPECT_TRUE(aut.errorpanauth->active_in_hierarchy());
  SceneObject* retry = aut.errorpanauth->find_child("Retry");
  ASSERT_TRUE(retry && retry->button);
  EXPECT_EQ(retry->button->on_click.size(), 1u);
  EXPECT_EQ(logged("sign-in: the device has no identifier"), 1);
}

// --------------------------------------------------------------- opening

void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A damaged store goes aside together with its write-ahead log and index;
// nothing of it is left for the new store to pick up.
TEST_F(StoreFaultGame, ADamagedStoreMovesAsideWithItsLogAndIndex) {
  const fs::path db = dir_ / "profile.sqlite3";
  write_bytes(db, "this is not a database, it is a shopping list\n");
  write_bytes(dir_ / "profile.sqlite3-wal", "wal bytes");
  write_bytes(dir_ / "profile.sqlite3-shm", "shm bytes");
  launch();
  std::vector<std::string> aside;
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().find(".unreadable-") != std::string::npos)
      aside.push_back(e.path().filename().string());
  std::sort(aside.begin(), aside.end());
  ASSERT_EQ(aside.size(), 3u);
  EXPECT_EQ(read_file(dir_ / aside[0]), "this is not a database, it is a shopping list\n");
  EXPECT_EQ(aside[1], aside[0] + "-shm");
  EXPECT_EQ(aside[2], aside[0] + "-wal");
  EXPECT_EQ(read_file(dir_ / aside[2]), "wal bytes");  // the index is rebuilt from the log; the log is kept as it was
  EXPECT_NE(read_file(dir_ / "profile.sqlite3-wal"), "wal bytes");
}

// A store that only cannot be written (a read-only file here) is intact: it
// stays where it is, the session shows its profile, and saving tells the
// player instead of writing "Saved: " with nothing after it.
TEST_F(StoreFaultGame, AStoreThatCannotBeWrittenStaysAndThePlayerIsTold) {
  launch_named("Moss");
  store().set_int("Coins", 321);
  saveload().Saving();
  app_.reset();
  const fs::path db = dir_ / "profile.sqlite3";
  const std::string before = read_file(db);
  if (geteuid() == 0) {
    // Permissions do not stop root; a store refusing every write stands in.
    app_ = std::make_unique<GameApp>(options(), false);
    app_->wrap_store = [](std::unique_ptr<ProfileStore> inner) -> std::unique_ptr<ProfileStore> {
      auto m = memory_store_with(inner->dump());
      m->keep_unsaved(StoreFault::ReadOnly);
      return m;
    };
    std::string error;
    ASSERT_TRUE(app_->start(error)) << error;
    app_->advance_frames(90);
  } else {
    fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    app_ = std::make_unique<GameApp>(options(), false);
    std::string error;
    ASSERT_TRUE(app_->start(error)) << error;
    app_->advance_frames(90);
    EXPECT_EQ(logged("it stays where it is; this session plays on a copy of it and cannot save"), 1);
  }
  EXPECT_EQ(store().get_int("Coins"), 321);
  EXPECT_EQ(store().get_string("username"), "Moss");
  saveload().Saving();
  EXPECT_EQ(toasts(), std::vector<std::string>{"Progress could not be saved: the save file cannot be written"});
  EXPECT_EQ(logged("Saved: "), 0);
  app_.reset();
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".unreadable-"), std::string::npos) << e.path();
  EXPECT_EQ(read_file(db), before);
  fs::permissions(db, fs::perms::owner_write, fs::perm_options::add);
  launch();
  EXPECT_EQ(store().get_int("Coins"), 321);
}

// ----------------------------------------------------- full disk at the open
//
// Reads failing with an I/O error (tests/support/FailingReads.h) are what a
// full disk does to an open (the log and its index cannot grow). The open then
// fails, and the store must not be taken for damaged.

TEST_F(StoreFaultGame, AnIoErrorAtTheOpenNeverHidesAnIntactProfile) {
  testing_support::FailingReads disk;
  launch_named("Fern");
  store().set_int("Coins", 777);
  saveload().Saving();
  app_.reset();

  disk.fail_all(true);
  app_ = std::make_unique<GameApp>(options(), false);
  std::string error;
  ASSERT_TRUE(app_->start(error)) << error;
  app_->advance_frames(90);
  EXPECT_EQ(logged("it stays where it is"), 1);
  saveload().Saving();
  EXPECT_FALSE(toasts().empty());
  app_.reset();
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".unreadable-"), std::string::npos) << e.path();

  disk.fail_all(false);  // space freed
  launch();
  EXPECT_EQ(store().get_int("Coins"), 777);
  EXPECT_EQ(store().get_string("username"), "Fern");
  app_.reset();  // its store was opened through the shim, which goes with `disk`
}

// ------------------------------------------------------------ one instance

TEST_F(StoreFaultGame, ASecondGameOnTheSameFolderStopsWithoutTouchingIt) {
  launch_named();
  store().set_int("Coins", 55);
  saveload().Saving();
  const auto before = store().dump();
  GameApp second(options(), false);
  std::string error;
  EXPECT_FALSE(second.start(error));
  EXPECT_NE(error.find("already running"), std::string::npos) << error;
  EXPECT_EQ(store().dump(), before);
  app_.reset();
  EXPECT_TRUE(second.start(error)) << error;  // free once the first has gone
}

// The game program itself: a folder held by another game makes it say so on
// standard error and end with a non-zero status, before it opens anything.
TEST_F(StoreFaultGame, TheProgramRefusesAFolderInUse) {
  FolderLock held;
  std::string error;
  ASSERT_TRUE(held.acquire((dir_ / "plonky-stars.lock").string(), error)) << error;
  const fs::path err = dir_ / "stderr.txt";
  const std::string cmd = std::string("echo quit | '") + PLONKY_GAME_BINARY + "' --headless --data-dir '" +
                          dir_.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(read_file(err).find("already running"), std::string::npos) << read_file(err);
  EXPECT_FALSE(fs::exists(dir_ / "profile.sqlite3"));
  EXPECT_FALSE(fs::exists(dir_ / "plonky-stars.log"));
}

}  // namespace
}  // namespace plonky

namespace plonky {
namespace {

// --------------------------------------------------------------- nicknames

using NicknameGame = StoreFaultGame;

// What a typed name is stored as, on a device that owns no reserved name.
TEST_F(NicknameGame, TypedNamesAreCleanedBeforeEveryRule) {
  const std::string kMillion(1'000'000, 'a');
  auto times = [](const std::string& part, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += part;
    return out;
  };
  struct Row {
    const char* why;
    std::string typed;
    std::string stored;
  };
  const Row rows[] = {
      {"control characters go", std::string("Pi\x07p\x1b\x7f") + '\0' + "Po", "PipPo"},
      {"0xFF goes", "Pip\xFF", "Pip"},
      {"a lone continuation byte goes", "Pip\x80", "Pip"},
      {"an overlong form goes", "Pip\xC0\xAF", "Pip"},
      {"a surrogate goes", "Pip\xED\xA0\x80", "Pip"},
      {"a zero-width space cannot hide a reserved name", "Ravlen\xE2\x80\x8B", "Ravlen1"},
      {"a direction mark cannot either", "\xE2\x80\x8FRavlen", "Ravlen1"},
      {"a forbidden character the filter removes", "Rav<len", "Ravlen1"},
      {"another one", "Rav|len", "Ravlen1"},
      {"the filter runs until nothing changes", "bbadadPip", "PIP"},
      {"a million characters are cut to twenty", kMillion, std::string(20, 'a')},
      {"the cut counts characters, not bytes", times("Жж", 11), times("Жж", 10)},
      {"ordinary names are kept", "Ravlen the Second", "Ravlen the Second"},
  };
  launch_named();
  AutManager& aut = *slots().rankManager.get();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    aut.IF->input->text = r.typed;
    aut.SetName(aut.IF);
    EXPECT_EQ(store().get_string("username"), r.stored);
    EXPECT_EQ(aut.IF->input->text, r.stored);
    // And what reaches the snapshot reads back as it was stored.
    EXPECT_EQ(snapshot().name, r.stored);
  }
}

// The save button counts the characters that will be kept.
TEST_F(NicknameGame, TheSaveButtonCountsWhatIsKept) {
  launch();
  AutManager& aut = *slots().rankManager.get();
  const struct {
    std::string typed;
    bool shown;
  } rows[] = {{"ab\xE2\x80\x8B", false}, {"ab\x07", false}, {"ab\xFF", false}, {"abc", true}, {"Жук", true}};
  for (const auto& r : rows) {
    aut.IF->input->text = r.typed;
    aut.Inputchecknull();
    EXPECT_EQ(aut.savebtn->active_in_hierarchy(), r.shown) << r.typed;
  }
}

// Renaming from the profile cleans the same way.
TEST_F(NicknameGame, RenamingCleansTheName) {
  launch_named();
  AutManager& aut = *slots().rankManager.get();
  aut.IF->input->text = "Mo\x1b\x1b";  // two characters once cleaned: refused
  aut.SetName2(aut.IF);
  EXPECT_EQ(store().get_string("username"), "Pip");
  EXPECT_EQ(aut.IF->input->text, "Pip");
  aut.IF->input->text = "Mo\x07ss\xFF";
  aut.SetName2(aut.IF);
  EXPECT_EQ(store().get_string("username"), "Moss");
}

// A rename follows the reserved-name rule of the first name: a reserved name,
// plain or hidden behind an invisible or forbidden character, gets its 1 on a
// device not allowed to use it, and is kept as typed on one that is.
TEST_F(NicknameGame, RenamingFollowsTheReservedNameRule) {
  const struct {
    const char* device;
    std::string typed;
    std::string stored;
  } rows[] = {
      {"abc", "Ravlen", "Ravlen1"},
      {"abc", "Rav\xE2\x80\x8Blen", "Ravlen1"},
      {"abc", "Rav<len", "Ravlen1"},
      {"abc", "Tesmarkov", "Tesmarkov1"},
      {"abc", "ravlen", "ravlen"},
      {"0000000000000000000000000000a001", "Ravlen", "Ravlen"},
      {"0000000000000000000000000000a001", "Tesmarkov", "Tesmarkov1"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.device + std::string(" renames to ") + r.typed);
    device_id_ = r.device;
    app_.reset();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    launch_named();
    AutManager& aut = *slots().rankManager.get();
    aut.IF->input->text = r.typed;
    aut.SetName2(aut.IF);
    EXPECT_EQ(store().get_string("username"), r.stored);
    EXPECT_EQ(aut.IF->input->text, r.stored);
    EXPECT_EQ(snapshot().name, r.stored);
  }
}

// Names that draw as nothing: spaces, the ideographic space, Hangul fillers and
// the blank braille pattern are trimmed from the ends, and a name of nothing
// else is refused on the first run and on a rename alike.
TEST_F(NicknameGame, NamesThatDrawAsNothingAreTrimmedOrRefused) {
  const std::string ideo = "\xE3\x80\x80", filler = "\xE3\x85\xA4", braille = "\xE2\xA0\x80";
  const struct {
    std::string typed;
    std::string kept;  // "" when refused
  } rows[] = {
      {"   ", ""},
      {ideo + ideo + ideo, ""},
      {filler + filler + filler + filler, ""},
      {"\xE1\x85\x9F\xE1\x85\xA0\xEF\xBE\xA0" + braille + "\xC2\xA0", ""},
      {" a" + filler + filler, ""},          // one visible character is too short
      {ideo + "Moss" + ideo, "Moss"},
      {filler + "Moss  ", "Moss"},
      {"  Ravlen  ", "Ravlen1"},             // trimmed before the reserved rule
      {"Pip Po", "Pip Po"},                  // a space inside a name stays
      {std::string(30, ' ') + "Moss", "Moss"},  // leading blanks do not use up the twenty
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.typed));
    // First run: the save button stays hidden and a direct save stores nothing.
    app_.reset();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    launch();
    slots().localManager->SetLanguage("English");
    AutManager& aut = *slots().rankManager.get();
    aut.IF->input->text = r.typed;
    aut.Inputchecknull();
    EXPECT_EQ(aut.savebtn->active_in_hierarchy(), !r.kept.empty());
    if (utf8::length(clean_nickname(r.typed)) == 0) {
      aut.SetName(aut.IF);
      EXPECT_EQ(store().get_string("username"), "");
      EXPECT_TRUE(aut.inputnamepan->active_in_hierarchy());
    }
    // Rename: a refusal puts the stored name back.
    launch_named();
    AutManager& aut2 = *slots().rankManager.get();
    aut2.IF->input->text = r.typed;
    aut2.SetName2(aut2.IF);
    const std::string expect = r.kept.empty() ? "Pip" : r.kept;
    EXPECT_EQ(store().get_string("username"), expect);
    EXPECT_EQ(aut2.IF->input->text, expect);
  }
}

// A name already in a snapshot from an earlier build is cleaned when restored.
TEST_F(NicknameGame, AnOldSnapshotNameIsCleanedOnLoad) {
  launch_named();
  store().set_string("SaveData", "{\"name\":\"Pip\\u001b[2J\\u0007\",\"money\":12}");
  launch();
  EXPECT_EQ(store().get_string("username"), "Pip[2J");
  EXPECT_EQ(store().get_int("Coins"), 12);
}

}  // namespace
}  // namespace plonky
