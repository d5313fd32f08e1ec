#include "platform/save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/service_setup.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/remote_config.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

const std::string kWeaponKey = "LAST_ACTİVE_WEAPON";  // U+0130, as the game writes it

// A folder of its own per test, removed afterwards.
class SaveStoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("garrison-save-" + std::to_string(::getpid()) + "-" +
                                        info->test_suite_name() + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "save.sqlite").string();
    DevLog::Clear();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Rows in the file as another program sees them (nothing of the store's memory).
  int RowsOnDisk() const {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &stmt, nullptr) == SQLITE_OK &&
          sqlite3_step(stmt) == SQLITE_ROW) {
        count = sqlite3_column_int(stmt, 0);
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return count;
  }

  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  fs::path dir_;
  std::string path_;
};

TEST(SaveStoreMemory, DefaultsHasKeyAndTypes) {
  Engine engine;
  SaveStore& store = engine.Get<SaveStore>();
  EXPECT_FALSE(store.IsFileBacked());
  EXPECT_EQ(store.GetInt("Current_Base_Level", 1), 1);
  EXPECT_TRUE(store.GetBool("FIRST_TIME_PLAYER", true));
  EXPECT_EQ(store.GetFloat("boss", 0.5f), 0.5f);
  EXPECT_FALSE(store.HasKey("Current_Base_Level"));

  store.SetInt("Current_Base_Level", 4);
  store.SetBool(kWeaponKey, true);
  store.SetFloat("boss", 0.25f);
  EXPECT_TRUE(store.HasKey("Current_Base_Level"));
  EXPECT_EQ(store.GetInt("Current_Base_Level", 1), 4);
  EXPECT_TRUE(store.GetBool(kWeaponKey));
  EXPECT_FALSE(store.HasKey("LAST_ACTIVE_WEAPON")) << "a dotted capital I is another key";

  // Read as another type: the default, with a warning naming the key.
  EXPECT_EQ(store.GetFloat("Current_Base_Level", -1.0f), -1.0f);
  EXPECT_TRUE(DevLog::Contains("'Current_Base_Level' was saved as int and read as float"));
  // A later write of the other type replaces the value and its type.
  store.SetFloat("Current_Base_Level", 2.5f);
  EXPECT_EQ(store.GetFloat("Current_Base_Level"), 2.5f);
  EXPECT_EQ(store.GetInt("Current_Base_Level", 9), 9);

  store.DeleteKey("boss");
  EXPECT_FALSE(store.HasKey("boss"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey(kWeaponKey));
  EXPECT_EQ(store.GetInt("Current_Base_Level", 1), 1);
}

TEST_F(SaveStoreFile, EveryTypeSurvivesARestartWithAnyKeyText) {
  const std::vector<std::string> odd_keys = {kWeaponKey, "",       "'); DROP TABLE kv; --",
                                             "a\"b'c",   "ключ 🎯", std::string("nul\0inside", 10)};
  {
    Engine engine;
    SaveStore& store = engine.Get<SaveStore>();
    ASSERT_TRUE(store.OpenFile(path_).opened);
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetInt("max", std::numeric_limits<int>::max());
    store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store.SetFloat("big", -std::numeric_limits<float>::max());
    store.SetFloat("third", 1.0f / 3.0f);
    store.SetBool("yes", true);
    store.SetBool("no", false);
    for (std::size_t i = 0; i < odd_keys.size(); ++i) store.SetInt(odd_keys[i], static_cast<int>(i) + 10);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());  // refused: not a value to keep
    store.Save();
  }
  Engine engine;
  SaveStore& store = engine.Get<SaveStore>();
  ASSERT_TRUE(store.OpenFile(path_).opened);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store.GetFloat("big"), -std::numeric_limits<float>::max());
  EXPECT_EQ(store.GetFloat("third"), 1.0f / 3.0f);
  EXPECT_TRUE(store.GetBool("yes", false));
  EXPECT_FALSE(store.GetBool("no", true));
  EXPECT_TRUE(store.HasKey("no"));
  EXPECT_FALSE(store.HasKey("nan"));
  for (std::size_t i = 0; i < odd_keys.size(); ++i) {
    EXPECT_EQ(store.GetInt(odd_keys[i], -1), static_cast<int>(i) + 10) << "key #" << i;
  }
  EXPECT_EQ(RowsOnDisk(), 7 + static_cast<int>(odd_keys.size()));
}

TEST_F(SaveStoreFile, NothingReachesTheDiskBeforeSaveOrWhileMaySaveIsOff) {
  Engine engine;
  SaveStore& store = engine.Get<SaveStore>();
  store.SetAutoSaveInterval(0.0f);
  ASSERT_TRUE(store.OpenFile(path_).opened);
  store.SetInt("Current_Base_Level", 3);
  EXPECT_EQ(RowsOnDisk(), 0);
  store.Save();
  EXPECT_EQ(RowsOnDisk(), 1);

  store.SetMaySave(false);
  store.SetInt("CurrentLevel", 8);
  store.DeleteAll();
  store.Save();
  EXPECT_EQ(RowsOnDisk(), 1) << "may-save off: neither the write nor the delete-all reaches the file";
  EXPECT_TRUE(store.HasUnsavedChanges());
  store.UseMemory();  // what quitting does: saves pending changes, but only when allowed
  EXPECT_EQ(RowsOnDisk(), 1);

  Engine later;
  SaveStore& reopened = later.Get<SaveStore>();
  ASSERT_TRUE(reopened.OpenFile(path_).opened);
  EXPECT_EQ(reopened.GetInt("Current_Base_Level", 1), 3);
  EXPECT_FALSE(reopened.HasKey("CurrentLevel"));
}

// Clearing the player's data turns saving off, deletes everything and reloads the scene. The
// leaving scene's components save their state on the way out; those writes must not bring the old
// progress back, neither in memory nor in the file once the new scene allows saving again.
TEST_F(SaveStoreFile, WritesWhileMaySaveIsOffAreDroppedButDeleteAllHolds) {
  Engine engine;
  SaveStore& store = engine.Get<SaveStore>();
  store.SetAutoSaveInterval(0.0f);
  ASSERT_TRUE(store.OpenFile(path_).opened);
  store.SetInt("Current_Base_Level", 4);
  store.SetBool("FIRST_TIME_PLAYER", false);
  store.Save();

  store.SetMaySave(false);
  store.DeleteKey("FIRST_TIME_PLAYER");
  EXPECT_TRUE(store.HasKey("FIRST_TIME_PLAYER")) << "a delete is a write too";
  store.DeleteAll();
  store.SetInt("Current_Base_Level", 4);
  store.SetFloat("boss_1", 0.5f);
  store.SetBool("FIRST_TIME_PLAYER", false);
  EXPECT_FALSE(store.HasKey("Current_Base_Level"));
  EXPECT_FALSE(store.HasKey("boss_1"));
  store.Save();
  EXPECT_EQ(RowsOnDisk(), 2) << "nothing reaches the file while saving is off";

  store.SetMaySave(true);
  EXPECT_EQ(store.GetInt("Current_Base_Level", 1), 1);
  EXPECT_TRUE(store.GetBool("FIRST_TIME_PLAYER", true));
  store.Save();
  EXPECT_EQ(RowsOnDisk(), 0) << "the delete-all reaches the file at the first save allowed";
}

TEST_F(SaveStoreFile, DeleteAllAndDeleteKeyReachTheFileAtTheNextSave) {
  {
    Engine engine;
    SaveStore& store = engine.Get<SaveStore>();
    ASSERT_TRUE(store.OpenFile(path_).opened);
    for (int i = 0; i < 5; ++i) store.SetInt("k" + std::to_string(i), i);
    store.Save();
    store.DeleteAll();
    store.SetBool("FIRST_TIME_PLAYER", false);  // written after the delete-all: kept
    store.Save();
    store.SetInt("gone", 1);
    store.Save();
    store.DeleteKey("gone");
    store.Save();
  }
  EXPECT_EQ(RowsOnDisk(), 1);
  Engine engine;
  SaveStore& store = engine.Get<SaveStore>();
  ASSERT_TRUE(store.OpenFile(path_).opened);
  EXPECT_FALSE(store.HasKey("k0"));
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_FALSE(store.GetBool("FIRST_TIME_PLAYER", true));
}

TEST_F(SaveStoreFile, PendingChangesAreSavedOnRealTimeAndWhenTheStoreGoes) {
  {
    Engine engine;
    SaveStore& store = engine.Get<SaveStore>();
    ASSERT_TRUE(store.OpenFile(path_).opened);
    store.SetAutoSaveInterval(0.5f);
    engine.SetTimeScale(0.0f);  // a paused game still saves: the interval is real time
    store.SetInt("a", 1);
    engine.StepFrames(20, 0.02f);  // 0.4 s
    EXPECT_EQ(RowsOnDisk(), 0);
    engine.StepFrames(6, 0.02f);
    EXPECT_EQ(RowsOnDisk(), 1);
    store.SetInt("b", 2);
  }
  EXPECT_EQ(RowsOnDisk(), 2) << "the pending write is saved when the store is destroyed";
}

// A file that is not a save is kept byte for byte under a fresh name and play starts from scratch.
TEST_F(SaveStoreFile, CorruptFilesAreMovedAsideNeverOverwritten) {
  // A real save with enough rows that cutting it in half loses pages.
  {
    Engine engine;
    SaveStore& store = engine.Get<SaveStore>();
    ASSERT_TRUE(store.OpenFile(path_).opened);
    for (int i = 0; i < 3000; ++i) store.SetInt("unlock_area_" + std::to_string(i) + "_PAIDCOST", i);
    store.Save();
  }
  const std::string valid = ReadBytes(path_);
  ASSERT_GT(valid.size(), 16384u);
  ASSERT_FALSE(fs::exists(path_ + "-wal")) << "closing checkpoints the log into the file";

  std::mt19937 rng(7);
  std::string garbage(9000, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  std::string torn_header = valid.substr(0, 60);
  std::string scrambled = valid;
  for (std::size_t i = 4096; i < scrambled.size(); i += 97) scrambled[i] = static_cast<char>(~scrambled[i]);
  // Bytes 18 and 19 of the header say 1 for a rollback-journal database (a copy made by another
  // tool); opening one in WAL mode would rewrite them.
  std::string scrambled_rollback = scrambled;
  scrambled_rollback[18] = scrambled_rollback[19] = 1;

  struct Case {
    const char* why;
    std::string bytes;
  };
  const Case cases[] = {
      {"random bytes: not a database at all", garbage},
      {"truncated to half: pages the header promises are missing", valid.substr(0, valid.size() / 2)},
      {"truncated inside the 100-byte header", torn_header},
      {"bit flips inside the b-tree pages", scrambled},
      {"bit flips in a rollback-journal database", scrambled_rollback},
      {"a text file", std::string("Current_Base_Level=3\n")},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ++n;
    WriteBytes(path_, c.bytes);
    DevLog::Clear();
    Engine engine;
    SaveStore& store = engine.Get<SaveStore>();
    const SaveOpenResult result = store.OpenFile(path_);
    const std::string aside = path_ + ".corrupt-" + std::to_string(n);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.moved_aside_to, aside) << "each corrupt file gets the next free name";
    EXPECT_EQ(ReadBytes(aside), c.bytes) << "kept unchanged";
    EXPECT_NE(result.message.find(path_ + "'"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(aside), std::string::npos) << result.message;
    EXPECT_TRUE(DevLog::Contains("was kept as '" + aside + "' and a fresh save was started"));
    EXPECT_FALSE(store.HasKey("unlock_area_1_PAIDCOST"));
    store.SetInt("Current_Base_Level", n);
    store.Save();
    EXPECT_EQ(RowsOnDisk(), 1) << "the fresh save works";
  }
  for (int i = 1; i <= n; ++i) EXPECT_TRUE(fs::exists(path_ + ".corrupt-" + std::to_string(i)));
}

// Rows another program wrote badly into a sound file: those keys read as their defaults, the rest
// of the save is kept and the file stays where it is.
TEST_F(SaveStoreFile, UnreadableRowsReadAsDefaultsWithoutLosingTheRest) {
  {
    Engine engine;
    SaveStore& store = engine.Get<SaveStore>();
    ASSERT_TRUE(store.OpenFile(path_).opened);
    store.SetInt("Current_Base_Level", 4);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO kv VALUES('text_as_int', 1, 'seven'), ('bool_of_five', 0, 5), "
                         "('unknown_type', 9, 1), ('too_big', 1, 5000000000)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Engine engine;
  SaveStore& store = engine.Get<SaveStore>();
  const SaveOpenResult result = store.OpenFile(path_);
  EXPECT_TRUE(result.opened);
  EXPECT_TRUE(result.moved_aside_to.empty());
  EXPECT_EQ(store.GetInt("Current_Base_Level", 1), 4);
  for (const char* key : {"text_as_int", "bool_of_five", "unknown_type", "too_big"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_TRUE(DevLog::Contains(std::string("key '") + key + "' holds a value this game cannot read"))
        << key;
  }
}

// The write-ahead log of a corrupt file belongs to it: it moves along, or SQLite would replay it
// into the fresh file.
TEST_F(SaveStoreFile, CorruptFilesLogMovesAlongWithIt) {
  WriteBytes(path_,
             "definitely not sqlite, but longer than one hundred bytes so the header is read in full......");
  WriteBytes(path_ + "-wal", "old log");
  WriteBytes(path_ + ".corrupt-1", "an earlier rescue");
  {
    Engine engine;
    const SaveOpenResult result = engine.Get<SaveStore>().OpenFile(path_);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.moved_aside_to, path_ + ".corrupt-2");
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), "an earlier rescue");
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-2-wal"), "old log");
  }
}

// A save emptied by a damaged disk while its log still holds the latest progress: SQLite would
// throw such a log away on opening, so the pair is kept aside instead.
TEST_F(SaveStoreFile, AnEmptiedFileWithItsLogIsMovedAsideWithIt) {
  {
    Engine engine;
    SaveStore& store = engine.Get<SaveStore>();
    ASSERT_TRUE(store.OpenFile(path_).opened);
    store.SetInt("Current_Base_Level", 4);
  }
  WriteBytes(path_ + "-wal", "the log of the last saves");
  WriteBytes(path_, "");
  Engine engine;
  const SaveOpenResult result = engine.Get<SaveStore>().OpenFile(path_);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.moved_aside_to, path_ + ".corrupt-1");
  EXPECT_EQ(ReadBytes(path_ + ".corrupt-1-wal"), "the log of the last saves");
  EXPECT_NE(result.message.find("empty"), std::string::npos) << result.message;
}

// A new save starts as an empty file: that is no damage.
TEST_F(SaveStoreFile, AnEmptyFileAloneIsANewSave) {
  WriteBytes(path_, "");
  Engine engine;
  const SaveOpenResult result = engine.Get<SaveStore>().OpenFile(path_);
  EXPECT_TRUE(result.opened);
  EXPECT_TRUE(result.moved_aside_to.empty()) << result.message;
}

// Permissions are the system's doing, not damage: moving the save aside would start the player
// again at the first base once the permissions are put right.
TEST_F(SaveStoreFile, AnUnreadableFileIsLeftWhereItIs) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file: no unreadable file to test with";
  Engine first;
  first.Get<SaveStore>().OpenFile(path_);
  first.Get<SaveStore>().SetInt("a", 1);
  first.Get<SaveStore>().UseMemory();
  const std::string bytes = ReadBytes(path_);
  fs::permissions(path_, fs::perms::none);
  Engine engine;
  const SaveOpenResult result = engine.Get<SaveStore>().OpenFile(path_);
  EXPECT_FALSE(result.opened) << result.message;
  EXPECT_TRUE(result.moved_aside_to.empty());
  EXPECT_NE(result.message.find("it is left as it is"), std::string::npos) << result.message;
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(path_), bytes);
}

TEST_F(SaveStoreFile, AFolderThatCannotHoldTheFileLeavesAnInMemoryStore) {
  const std::string blocked = (dir_ / "plain-file").string();
  WriteBytes(blocked, "x");
  Engine engine;
  SaveStore& store = engine.Get<SaveStore>();
  const SaveOpenResult result = store.OpenFile(blocked + "/save.sqlite");
  EXPECT_FALSE(result.opened);
  EXPECT_TRUE(result.moved_aside_to.empty());
  EXPECT_NE(result.message.find("cannot be created"), std::string::npos) << result.message;
  EXPECT_FALSE(store.IsFileBacked());
  store.SetInt("a", 1);  // play goes on in memory
  store.Save();
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_EQ(ReadBytes(blocked), "x");
}

TEST_F(SaveStoreFile, AFolderGivenAsTheSaveFileIsLeftAlone) {
  const fs::path folder = dir_ / "saves";
  fs::create_directories(folder);
  WriteBytes((folder / "keep.txt").string(), "mine");
  Engine engine;
  SaveStore& store = engine.Get<SaveStore>();
  const SaveOpenResult result = store.OpenFile(folder.string());
  EXPECT_FALSE(result.opened);
  EXPECT_TRUE(result.moved_aside_to.empty());
  EXPECT_NE(result.message.find("is a folder"), std::string::npos) << result.message;
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(folder.string() + ".corrupt-1"));
  EXPECT_EQ(ReadBytes((folder / "keep.txt").string()), "mine");
}

void SetOrUnset(const char* name, const char* value) {
  if (value) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

TEST_F(SaveStoreFile, TheCommandsOptionsPointTheServicesAtTheirFiles) {
  const std::string remote = (dir_ / "remote.json").string();
  WriteBytes(remote, R"({"BANKNOTE_VALUE": "7"})");
  Engine engine;
  ServiceOptions options;
  options.save_path = path_;
  options.remote_config_path = remote;
  options.analytics_log_path = (dir_ / "events.jsonl").string();
  const ServiceSetupReport report = ConfigureServices(engine, options);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(engine.Get<SaveStore>().FilePath(), path_);
  EXPECT_EQ(engine.Get<RemoteConfig>().GetInt("BANKNOTE_VALUE", 5), 7);

  Engine broken;
  options.remote_config_path = (dir_ / "missing.json").string();
  options.save_in_memory = true;
  const ServiceSetupReport bad = ConfigureServices(broken, options);
  ASSERT_EQ(bad.problems.size(), 1u);
  EXPECT_NE(bad.problems[0].find("missing.json"), std::string::npos);
  EXPECT_FALSE(broken.Get<SaveStore>().IsFileBacked());
}

TEST(SaveStorePath, DefaultPathFollowsTheXdgRules) {
  const char* old_xdg = std::getenv("XDG_DATA_HOME");
  const char* old_home = std::getenv("HOME");
  const std::string saved_xdg = old_xdg ? old_xdg : "";
  const std::string saved_home = old_home ? old_home : "";
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/p", "/data/garrison/save.sqlite"},
      {nullptr, "/home/p", "/home/p/.local/share/garrison/save.sqlite"},
      {"relative/dir", "/home/p", "/home/p/.local/share/garrison/save.sqlite"},  // relative: ignored
      {"", "/home/p", "/home/p/.local/share/garrison/save.sqlite"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SetOrUnset("XDG_DATA_HOME", c.xdg);
    SetOrUnset("HOME", c.home);
    EXPECT_EQ(SaveStore::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  SetOrUnset("XDG_DATA_HOME", old_xdg ? saved_xdg.c_str() : nullptr);
  SetOrUnset("HOME", old_home ? saved_home.c_str() : nullptr);
}

// The crash promise. A child process writes every key with its save counter and saves, again and
// again, telling the parent through a pipe after each save has returned. The parent kills it with
// SIGKILL at a random moment (often in the middle of a save), then checks the file: intact, and
// every key holds the same counter, which is the last acknowledged one or the one after it (a save
// that committed before its acknowledgement was written).
TEST_F(SaveStoreFile, SigkillAtAnyMomentKeepsEveryKeyAtASavedValue) {
  constexpr int kRounds = 50;
  constexpr int kKeys = 40;
  auto key = [](int i) { return i == 0 ? kWeaponKey : "key_" + std::to_string(i); };
  std::mt19937 rng(20261229);
  int on_disk = 0;  // the counter the file held after the previous round
  int rounds_killed_mid_run = 0;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      Engine engine;
      SaveStore& store = engine.Get<SaveStore>();
      store.SetAutoSaveInterval(0.0f);
      if (!store.OpenFile(path_).opened) ::_exit(3);
      int counter = store.GetInt("counter", 0);
      for (;;) {
        ++counter;
        store.SetInt("counter", counter);
        for (int i = 0; i < kKeys; ++i) store.SetInt(key(i), counter);
        store.SetFloat("half", static_cast<float>(counter) * 0.5f);
        store.SetBool("odd", counter % 2 == 1);
        store.Save();
        if (::write(fds[1], &counter, sizeof counter) != sizeof counter) ::_exit(4);
      }
    }
    ::close(fds[1]);
    // Let it run for a random number of saves, then kill it somewhere inside the next ones.
    const int saves_before_kill = std::uniform_int_distribution<int>(0, 12)(rng);
    int acked = on_disk;
    int value = 0;
    for (int i = 0; i < saves_before_kill && ::read(fds[0], &value, sizeof value) == sizeof value; ++i)
      acked = value;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500)(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
    rounds_killed_mid_run += saves_before_kill > 0 ? 1 : 0;
    while (::read(fds[0], &value, sizeof value) == sizeof value) acked = value;  // acks still in the pipe
    ::close(fds[0]);

    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
      sqlite3_stmt* stmt = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr), SQLITE_OK);
      ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
      EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok");
      sqlite3_finalize(stmt);
      sqlite3_close(db);
    }
    Engine engine;
    SaveStore& store = engine.Get<SaveStore>();
    const SaveOpenResult opened = store.OpenFile(path_);
    ASSERT_TRUE(opened.opened);
    ASSERT_TRUE(opened.moved_aside_to.empty()) << opened.message;
    const int counter = store.GetInt("counter", 0);
    EXPECT_TRUE(counter == acked || counter == acked + 1)
        << "counter " << counter << ", acknowledged " << acked;
    for (int i = 0; i < kKeys; ++i) ASSERT_EQ(store.GetInt(key(i), -1), counter) << key(i);
    EXPECT_EQ(store.GetFloat("half", -1.0f), static_cast<float>(counter) * 0.5f);
    if (counter > 0) {
      EXPECT_EQ(store.GetBool("odd", counter % 2 == 0), counter % 2 == 1);
    }
    on_disk = counter;
  }
  EXPECT_GT(on_disk, kRounds) << "the child made progress";
  EXPECT_GT(rounds_killed_mid_run, kRounds / 2);
}

}  // namespace
}  // namespace garrison
