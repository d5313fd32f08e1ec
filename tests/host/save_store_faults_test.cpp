// How the save store judges a file it cannot use. Only a file SQLite finds damaged is moved aside
// for a fresh save; a failing or full disk and another program's database leave the file exactly
// as it was, so that no good save is ever set aside and the player started again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/content_fixture.h"
#include "host/faulty_disk.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/save_store.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;
using content::testing::ScratchFolder;
using testing::FaultyDisk;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The first answer of a pragma, as another program would see it.
std::string Pragma(const std::string& path, const char* pragma) {
  sqlite3* db = nullptr;
  std::string answer = "(cannot open)";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return answer;
}

void Execute(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A save with the given base level, closed (its log checkpointed into the file).
void WriteSave(const std::string& path, int level) {
  Engine engine;
  SaveStore& store = engine.Get<SaveStore>();
  ASSERT_TRUE(store.OpenFile(path).opened);
  store.SetInt("Current_Base_Level", level);
  for (const char* key : {"key_b", "key_c", "key_d"}) store.SetBool(key, true);
}

// Rows out of key order pass quick_check; later saves would then add a second row of one key.
TEST(SaveStoreFaults, AFileFailingTheFullIntegrityCheckIsMovedAside) {
  ScratchFolder folder;
  const std::string path = folder.Path("save.sqlite");
  WriteSave(path, 4);
  std::string bytes = ReadBytes(path);
  const auto at = bytes.find("key_b");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 4] = 'z';  // key_z now sorts before key_c in a page that promises key order
  WriteBytes(path, bytes);
  ASSERT_EQ(Pragma(path, "PRAGMA quick_check"), "ok") << "the damage quick_check does not see";
  ASSERT_NE(Pragma(path, "PRAGMA integrity_check"), "ok");

  Engine engine;
  const SaveOpenResult result = engine.Get<SaveStore>().OpenFile(path);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.moved_aside_to, path + ".corrupt-1") << result.message;
  EXPECT_EQ(ReadBytes(path + ".corrupt-1"), bytes) << "kept as it was";
  EXPECT_NE(result.message.find("integrity check"), std::string::npos) << result.message;
}

// Perhaps the user's own database, given by mistake: not adopted, not moved, not changed.
TEST(SaveStoreFaults, AnotherProgramsDatabaseIsRefusedUntouched) {
  struct Case {
    const char* why;
    const char* schema;
  };
  const Case cases[] = {
      {"a table kv of other columns", "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2)"},
      {"a table kv whose key is no primary key", "CREATE TABLE kv(key TEXT, type INTEGER, value)"},
      {"no table kv at all", "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    const std::string path = folder.Path("mine.sqlite");
    Execute(path, c.schema);  // a rollback-journal database, as most programs leave one
    const std::string before = ReadBytes(path);
    Engine engine;
    SaveStore& store = engine.Get<SaveStore>();
    DevLog::Clear();
    const SaveOpenResult result = store.OpenFile(path);
    EXPECT_FALSE(result.opened);
    EXPECT_FALSE(store.IsFileBacked());
    EXPECT_TRUE(result.moved_aside_to.empty());
    EXPECT_NE(result.message.find("an SQLite database"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("of a Garrison save"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("it is left as it is"), std::string::npos) << result.message;
    store.SetInt("Current_Base_Level", 2);
    store.Save();
    EXPECT_EQ(ReadBytes(path), before) << "byte for byte the user's file";
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    EXPECT_FALSE(fs::exists(path + "-wal"));
  }
}

// A disk that fails while the save is opened: the save is the disk's victim, not damaged.
TEST(SaveStoreFaults, AFailingDiskAtOpenLeavesAGoodSaveWhereItIs) {
  ScratchFolder folder;
  const std::string path = folder.Path("save.sqlite");
  WriteSave(path, 7);
  const std::string before = ReadBytes(path);
  FaultyDisk disk;
  {
    disk.FailReads(SQLITE_IOERR_READ);
    Engine engine;
    const SaveOpenResult result = engine.Get<SaveStore>().OpenFile(path);
    EXPECT_FALSE(result.opened);
    EXPECT_TRUE(result.moved_aside_to.empty()) << result.message;
    EXPECT_NE(result.message.find("(disk I/O error); it is left as it is"), std::string::npos)
        << result.message;
    EXPECT_EQ(result.message.find("corrupt"), std::string::npos) << result.message;
  }
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
  disk.FailReads(SQLITE_OK);  // the disk works again: the progress is all there
  Engine engine;
  ASSERT_TRUE(engine.Get<SaveStore>().OpenFile(path).opened);
  EXPECT_EQ(engine.Get<SaveStore>().GetInt("Current_Base_Level"), 7);
}

// The warning names what went wrong (the full disk), not what the rollback after it said.
TEST(SaveStoreFaults, AFullDiskAtSaveKeepsTheProgressAndSaysWhy) {
  ScratchFolder folder;
  const std::string path = folder.Path("save.sqlite");
  FaultyDisk disk;
  {
    Engine engine;
    SaveStore& store = engine.Get<SaveStore>();
    ASSERT_TRUE(store.OpenFile(path).opened);
    store.SetInt("Current_Base_Level", 3);
    store.Save();
    store.SetInt("Current_Base_Level", 4);
    disk.FailWrites(SQLITE_FULL);
    DevLog::Clear();
    store.Save();
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(DevLog::Contains("save file '" + path + "' could not be written (database or disk is full)"))
        << (DevLog::Lines().empty() ? "" : DevLog::Lines().back().text);
    disk.FailWrites(SQLITE_OK);
    store.Save();
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  Engine engine;
  ASSERT_TRUE(engine.Get<SaveStore>().OpenFile(path).opened);
  EXPECT_EQ(engine.Get<SaveStore>().GetInt("Current_Base_Level"), 4);
}

}  // namespace
}  // namespace garrison
