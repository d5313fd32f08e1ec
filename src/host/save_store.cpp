// The save store on SQLite.
//
// Values live in an in-memory map; the set of keys changed since the last save (and whether
// everything was deleted) is what Save() writes, in one IMMEDIATE transaction. The file runs in
// WAL mode with synchronous=FULL: a SIGKILL or a power cut at any point leaves either the old or
// the new transaction, and SQLite's recovery on the next open never sees half of one.
//
// Opening checks the file (integrity_check, the table's shape, each row's type) before anything is
// written to it. A file SQLite finds damaged is renamed, never rewritten, so a player's progress can
// still be rescued by hand. Anything else that goes wrong (a full disk, an I/O error, a file that is
// some other program's database) leaves the file where it is, exactly as it was.

#include "platform/save_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/service_warning.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

enum class ValueType : int { Bool = 0, Int = 1, Float = 2 };

struct Value {
  ValueType type = ValueType::Int;
  int int_value = 0;  // bool and int
  float float_value = 0.0f;
};

const char* TypeName(ValueType type) {
  switch (type) {
    case ValueType::Bool:
      return "bool";
    case ValueType::Int:
      return "int";
    case ValueType::Float:
      return "float";
  }
  return "?";
}

// Owns a prepared statement.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }
};

// A failure while opening: the SQLite code decides whether the file is to blame.
struct OpenError {
  int code = SQLITE_OK;
  std::string what;
};

// Only a file SQLite itself calls damaged is moved aside for a fresh save. An I/O error, a full
// disk, a lock or missing permissions say nothing about the save inside: moving a good save aside
// for them would start the player again at the first base.
bool FileIsDamaged(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The table a save keeps its values in, as CREATE TABLE gives it.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

struct SaveStore::Impl {
  explicit Impl(Engine& e) : engine(e) {}

  Engine& engine;
  std::unordered_map<std::string, Value> values;
  std::unordered_set<std::string> changed;  // keys set or deleted since the last save
  bool delete_all_pending = false;
  bool may_save = true;
  float auto_save_interval = 1.0f;
  float auto_save_timer = 0.0f;
  bool reported_save_failure = false;
  mutable std::unordered_set<std::string> reported_type_mismatch;

  sqlite3* db = nullptr;
  std::string path;
  Statement upsert, remove, remove_all;

  ~Impl() { Close(); }

  void Close() {
    sqlite3_finalize(upsert.stmt);
    sqlite3_finalize(remove.stmt);
    sqlite3_finalize(remove_all.stmt);
    upsert.stmt = remove.stmt = remove_all.stmt = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
    path.clear();
  }

  bool Pending() const { return delete_all_pending || !changed.empty(); }

  const Value* Find(const std::string& key, ValueType wanted) const {
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    if (it->second.type != wanted) {
      if (reported_type_mismatch.insert(key).second) {
        ServiceWarning("save store: key '" + key + "' was saved as " + TypeName(it->second.type) +
                       " and read as " + TypeName(wanted) + "; the default is returned");
      }
      return nullptr;
    }
    return &it->second;
  }

  void Set(const std::string& key, Value value) {
    if (!may_save) return;
    values[key] = value;
    changed.insert(key);
    reported_type_mismatch.erase(key);
  }

  // Runs one statement without results; returns the SQLite code.
  int Exec(const char* sql, std::string* error = nullptr) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (error && message) *error = message;
    sqlite3_free(message);
    return rc;
  }

  bool Prepare(const char* sql, Statement& out, OpenError& error) {
    int rc = sqlite3_prepare_v2(db, sql, -1, &out.stmt, nullptr);
    if (rc != SQLITE_OK) {
      error = {rc, sqlite3_errmsg(db)};
      return false;
    }
    return true;
  }

  // Opens and checks the file, loading its rows into `loaded`. The store is untouched on failure.
  bool TryOpen(const std::string& file, std::unordered_map<std::string, Value>& loaded, OpenError& error) {
    // A file without the SQLite header is refused before SQLite sees it: SQLite would otherwise
    // tidy up (delete) a write-ahead log lying beside it, and that log is part of what we keep.
    std::error_code ec, wal_ec;
    const auto size = fs::file_size(file, ec);
    // SQLite never leaves an empty file beside a log of its own, and would delete that log.
    if (!ec && size == 0 && fs::file_size(file + "-wal", wal_ec) > 0 && !wal_ec) {
      error = {SQLITE_NOTADB, "the file is empty but its write-ahead log is not"};
      return false;
    }
    if (!ec && size > 0) {
      static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
      char head[sizeof kHeader] = {};
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        error = {SQLITE_CANTOPEN, "the file cannot be read"};
        return false;
      }
      in.read(head, sizeof head);
      if (size < 100 || !in || std::memcmp(head, kHeader, sizeof kHeader) != 0) {
        error = {SQLITE_NOTADB, "file is not a database"};
        return false;
      }
    }
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      error = {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
      return false;
    }
    sqlite3_extended_result_codes(db, 1);
    // Until the file has passed the checks, closing must not write a checkpoint into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_db_readonly(db, "main") == 1) {
      error = {SQLITE_READONLY, "the file is read-only"};
      return false;
    }
    {
      // The full check, not quick_check: only it finds rows out of key order, into which later
      // saves would write duplicate keys. A save is small enough for it.
      Statement check;
      if (!Prepare("PRAGMA integrity_check", check, error)) return false;
      rc = sqlite3_step(check.stmt);
      if (rc != SQLITE_ROW) {
        error = {rc, sqlite3_errmsg(db)};
        return false;
      }
      const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
      if (!verdict || std::string(verdict) != "ok") {
        // The check lists every damaged page; the first finding says enough.
        std::string finding = verdict ? verdict : "no answer";
        if (finding.rfind("*** in database main ***\n", 0) == 0) finding.erase(0, 25);
        finding = finding.substr(0, finding.find('\n'));
        error = {SQLITE_CORRUPT, "integrity check: " + finding};
        return false;
      }
    }
    // Only a file that passed every check is switched to WAL: on a rollback-journal file the
    // switch rewrites the header, and a damaged or foreign file is to be kept as it is.
    bool has_table = false;
    if (!CheckShape(has_table, error)) return false;
    std::string message;
    rc = Exec("PRAGMA journal_mode=WAL", &message);
    if (rc != SQLITE_OK) {
      error = {rc, message};
      return false;
    }
    rc = Exec("PRAGMA synchronous=FULL", &message);
    if (rc != SQLITE_OK) {
      error = {rc, message};
      return false;
    }
    rc = has_table ? SQLITE_OK : Exec(kCreateTable, &message);
    if (rc != SQLITE_OK) {
      error = {rc, message};
      return false;
    }
    Statement rows;
    if (!Prepare("SELECT key, type, value FROM kv", rows, error)) return false;
    while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.stmt, 0));
      std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(rows.stmt, 0)));
      if (!ReadRow(rows.stmt, loaded[key])) {
        loaded.erase(key);
        ServiceWarning("save file '" + file + "': key '" + key +
                       "' holds a value this game cannot read; it reads as its default");
      }
    }
    if (rc != SQLITE_DONE) {
      error = {rc, sqlite3_errmsg(db)};
      return false;
    }
    if (!Prepare("INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                 upsert, error) ||
        !Prepare("DELETE FROM kv WHERE key = ?1", remove, error) ||
        !Prepare("DELETE FROM kv", remove_all, error)) {
      return false;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
  }

  // Whether the file is a save (`has_table`) or a new, empty database; anything else is some
  // other program's database, perhaps the user's own given by mistake, and is refused untouched.
  bool CheckShape(bool& has_table, OpenError& error) {
    Statement objects;
    if (!Prepare("SELECT count(*) FROM sqlite_schema", objects, error)) return false;
    int rc = sqlite3_step(objects.stmt);
    if (rc != SQLITE_ROW) {
      error = {rc, sqlite3_errmsg(db)};
      return false;
    }
    const bool empty = sqlite3_column_int(objects.stmt, 0) == 0;
    Statement columns;
    if (!Prepare("SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", columns, error)) return false;
    std::string shape;
    while ((rc = sqlite3_step(columns.stmt)) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.stmt, 0));
      shape += std::string(name ? name : "") + (sqlite3_column_int(columns.stmt, 1) == 1 ? "*" : "") + " ";
    }
    if (rc != SQLITE_DONE) {
      error = {rc, sqlite3_errmsg(db)};
      return false;
    }
    has_table = !shape.empty();
    if (empty || shape == "key* type value ") return true;
    error = {SQLITE_ERROR, has_table ? "an SQLite database whose table kv is not that of a Garrison save"
                                     : "an SQLite database without the table kv of a Garrison save"};
    return false;
  }

  static bool ReadRow(sqlite3_stmt* row, Value& out) {
    const sqlite3_int64 type = sqlite3_column_int64(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == static_cast<int>(ValueType::Bool) || type == static_cast<int>(ValueType::Int)) {
      if (storage != SQLITE_INTEGER) return false;
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
      if (type == static_cast<int>(ValueType::Bool) && v != 0 && v != 1) return false;
      out.type = static_cast<ValueType>(type);
      out.int_value = static_cast<int>(v);
      return true;
    }
    if (type == static_cast<int>(ValueType::Float)) {
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
      const double v = sqlite3_column_double(row, 2);
      if (std::isnan(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
      out.type = ValueType::Float;
      out.float_value = static_cast<float>(v);
      return true;
    }
    return false;
  }

  // Renames the file and its WAL companions to the first free "<file>.corrupt-<n>".
  static bool MoveAside(const std::string& file, std::string& aside, std::string& why) {
    static constexpr const char* kCompanions[] = {"-wal", "-shm"};
    for (int n = 1; n < 10000; ++n) {
      const std::string candidate = file + ".corrupt-" + std::to_string(n);
      bool taken = Exists(candidate);
      for (const char* suffix : kCompanions) taken = taken || Exists(candidate + suffix);
      if (taken) continue;
      std::error_code ec;
      fs::rename(file, candidate, ec);
      if (ec) {
        why = ec.message();
        return false;
      }
      for (const char* suffix : kCompanions) {
        if (Exists(file + suffix)) fs::rename(file + suffix, candidate + suffix, ec);
      }
      aside = candidate;
      return true;
    }
    why = "no free name";
    return false;
  }

  // On failure `error` holds SQLite's first complaint ("database or disk is full"), not what the
  // rollback after it said.
  bool WriteChanges(std::string& error) {
    if (Exec("BEGIN IMMEDIATE", &error) != SQLITE_OK) return false;
    bool ok = true;
    if (delete_all_pending) ok = Step(remove_all.stmt, error);
    // In key order, the rows are visited as the table's b-tree holds them: a large save touches
    // each page once instead of jumping around.
    std::vector<const std::string*> order;
    order.reserve(changed.size());
    for (const std::string& key : changed) order.push_back(&key);
    std::sort(order.begin(), order.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    for (auto it = order.begin(); ok && it != order.end(); ++it) {
      const std::string& key = **it;
      auto found = values.find(key);
      sqlite3_stmt* stmt = found == values.end() ? remove.stmt : upsert.stmt;
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (found != values.end()) {
        const Value& v = found->second;
        sqlite3_bind_int(stmt, 2, static_cast<int>(v.type));
        if (v.type == ValueType::Float) {
          sqlite3_bind_double(stmt, 3, static_cast<double>(v.float_value));
        } else {
          sqlite3_bind_int(stmt, 3, v.int_value);
        }
      }
      ok = Step(stmt, error);
    }
    if (ok && Exec("COMMIT", &error) == SQLITE_OK) return true;
    Exec("ROLLBACK");
    return false;
  }

  bool Step(sqlite3_stmt* stmt, std::string& error) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
  }
};

SaveStore::SaveStore(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

SaveStore::~SaveStore() {
  if (impl_->db) Save();
}

bool SaveStore::GetBool(const std::string& key, bool default_value) const {
  const Value* v = impl_->Find(key, ValueType::Bool);
  return v ? v->int_value != 0 : default_value;
}

int SaveStore::GetInt(const std::string& key, int default_value) const {
  const Value* v = impl_->Find(key, ValueType::Int);
  return v ? v->int_value : default_value;
}

float SaveStore::GetFloat(const std::string& key, float default_value) const {
  const Value* v = impl_->Find(key, ValueType::Float);
  return v ? v->float_value : default_value;
}

void SaveStore::SetBool(const std::string& key, bool value) {
  impl_->Set(key, {ValueType::Bool, value ? 1 : 0, 0.0f});
}

void SaveStore::SetInt(const std::string& key, int value) {
  impl_->Set(key, {ValueType::Int, value, 0.0f});
}

void SaveStore::SetFloat(const std::string& key, float value) {
  if (!impl_->may_save) return;
  if (!std::isfinite(value)) {
    ServiceWarning("save store: key '" + key +
                   "' was given a float that is not finite; the write is ignored");
    return;
  }
  impl_->Set(key, {ValueType::Float, 0, value});
}

bool SaveStore::HasKey(const std::string& key) const {
  return impl_->values.count(key) != 0;
}

std::vector<SavedEntry> SaveStore::Entries() const {
  std::vector<SavedEntry> entries;
  entries.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) {
    entries.push_back({key, static_cast<SavedEntry::Type>(value.type), value.int_value, value.float_value});
  }
  std::sort(entries.begin(), entries.end(), [](const SavedEntry& a, const SavedEntry& b) { return a.key < b.key; });
  return entries;
}

void SaveStore::DeleteKey(const std::string& key) {
  if (!impl_->may_save) return;
  impl_->values.erase(key);
  impl_->changed.insert(key);
}

void SaveStore::DeleteAll() {
  impl_->values.clear();
  impl_->changed.clear();
  impl_->delete_all_pending = true;
}

void SaveStore::Save() {
  Impl& s = *impl_;
  if (!s.may_save || !s.Pending()) return;
  s.auto_save_timer = 0.0f;
  if (!s.db) {  // in memory: a save only settles the pending changes
    s.changed.clear();
    s.delete_all_pending = false;
    return;
  }
  std::string error;
  if (s.WriteChanges(error)) {
    s.changed.clear();
    s.delete_all_pending = false;
    s.reported_save_failure = false;
    return;
  }
  // Kept pending: the next save tries again. Said once, not on every retry.
  if (!s.reported_save_failure) {
    s.reported_save_failure = true;
    ServiceWarning("save file '" + s.path + "' could not be written (" +
                       (error.empty() ? std::string("no reason given") : error) +
                       "); progress is kept in memory and saved again later",
                   WarningAudience::User);
  }
}

bool SaveStore::MaySave() const {
  return impl_->may_save;
}

void SaveStore::SetMaySave(bool may_save) {
  impl_->may_save = may_save;
}

std::string SaveStore::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules: a relative XDG_DATA_HOME is invalid and to be ignored.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "garrison" / "save.sqlite").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0')
    return (fs::path(home) / ".local" / "share" / "garrison" / "save.sqlite").string();
  return {};
}

SaveOpenResult SaveStore::OpenFile(const std::string& path) {
  Impl& s = *impl_;
  s.Close();
  s.values.clear();
  s.changed.clear();
  s.delete_all_pending = false;
  s.reported_type_mismatch.clear();
  s.reported_save_failure = false;

  SaveOpenResult result;
  if (path.empty()) {
    result.message = "save store: no save file given; progress of this session will not be saved";
    ServiceWarning(result.message, WarningAudience::User);
    return result;
  }
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    // A folder is not a damaged save: leave it and everything in it alone.
    result.message =
        "save file '" + path + "' is a folder, not a file; progress of this session will not be saved";
    ServiceWarning(result.message, WarningAudience::User);
    return result;
  }
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::unordered_map<std::string, Value> loaded;
  OpenError error;
  const bool existed = Exists(path);
  if (s.TryOpen(path, loaded, error)) {
    s.path = path;
    s.values = std::move(loaded);
    result.opened = true;
    return result;
  }
  s.Close();
  const std::string reason = error.what.empty() ? sqlite3_errstr(error.code) : error.what;
  if (!existed || !Exists(path)) {
    // Nothing to rescue: the folder cannot hold a new file.
    result.message = "save file '" + path + "' cannot be created (" + reason + ")";
    ServiceWarning(result.message, WarningAudience::User);
    return result;
  }
  if (!FileIsDamaged(error.code)) {
    // The disk or the system is to blame, or the file is not a save at all: it stays as it is.
    result.message = "save file '" + path + "' cannot be used (" + reason + "); it is left as it is";
    ServiceWarning(result.message, WarningAudience::User);
    return result;
  }
  std::string aside, why;
  if (!Impl::MoveAside(path, aside, why)) {
    result.message = "save file '" + path + "' is corrupt or unreadable (" + reason +
                     ") and could not be moved aside (" + why + "); it is left as it is";
    ServiceWarning(result.message, WarningAudience::User);
    return result;
  }
  result.moved_aside_to = aside;
  loaded.clear();
  if (s.TryOpen(path, loaded, error)) {
    s.path = path;
    result.opened = true;
    result.message = "save file '" + path + "' is corrupt or unreadable (" + reason + "); it was kept as '" +
                     aside + "' and a fresh save was started";
  } else {
    s.Close();
    result.message = "save file '" + path + "' is corrupt or unreadable (" + reason + "); it was kept as '" +
                     aside + "', but a fresh save could not be created (" + error.what + ")";
  }
  ServiceWarning(result.message, WarningAudience::User);
  return result;
}

void SaveStore::UseMemory() {
  if (impl_->db) Save();
  impl_->Close();
  impl_->values.clear();
  impl_->changed.clear();
  impl_->delete_all_pending = false;
}

const std::string& SaveStore::FilePath() const {
  return impl_->path;
}

bool SaveStore::IsFileBacked() const {
  return impl_->db != nullptr;
}

bool SaveStore::HasUnsavedChanges() const {
  return impl_->Pending();
}

float SaveStore::AutoSaveInterval() const {
  return impl_->auto_save_interval;
}

void SaveStore::SetAutoSaveInterval(float seconds) {
  impl_->auto_save_interval = seconds > 0.0f ? seconds : 0.0f;
}

void SaveStore::Advance(float /*scaled_delta*/, float unscaled_delta) {
  Impl& s = *impl_;
  if (!s.db || s.auto_save_interval <= 0.0f || !s.Pending()) return;
  s.auto_save_timer += unscaled_delta;
  if (s.auto_save_timer >= s.auto_save_interval) Save();
}

}  // namespace garrison
