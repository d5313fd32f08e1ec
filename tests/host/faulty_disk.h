#pragma once
// A disk that fails on demand, for tests of the save store: while one of these lives, SQLite's
// default file system is wrapped so that reads or writes return the chosen error (a full disk, a
// failing disk) without filling or breaking a real one.
//
// The wrapper opens each file with the real file system, then swaps in a copy of its method table
// whose read and write first look at the fault switches. The real file system has a few tables
// (the database file locks, its journals do not): each gets its own copy.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdlib>

namespace garrison::testing {

class FaultyDisk {
 public:
  FaultyDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    faulty_ = *real_;
    faulty_.zName = "garrison-faulty-disk";
    faulty_.pAppData = this;
    faulty_.xOpen = &Open;
    Current() = this;
    EXPECT_EQ(sqlite3_vfs_register(&faulty_, 1), SQLITE_OK);
  }
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&faulty_);
    Current() = nullptr;
  }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // SQLITE_OK: the operation works; anything else is what it returns.
  void FailReads(int code) { read_error_ = code; }
  void FailWrites(int code) { write_error_ = code; }

 private:
  static FaultyDisk*& Current() {
    static FaultyDisk* current = nullptr;
    return current;
  }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
    auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
    const int rc = disk->real_->xOpen(disk->real_, name, file, flags, out_flags);
    if (rc != SQLITE_OK || file->pMethods == nullptr) return rc;
    for (Wrapped& wrapped : disk->tables_) {
      if (wrapped.real == nullptr) {
        wrapped.real = file->pMethods;
        wrapped.faulty = *file->pMethods;
        wrapped.faulty.xRead = &Read;
        wrapped.faulty.xWrite = &Write;
      }
      if (wrapped.real == file->pMethods) {
        file->pMethods = &wrapped.faulty;
        return rc;
      }
    }
    ADD_FAILURE() << "more method tables than expected; " << name << " is not wrapped";
    return rc;
  }
  // The real table behind a file's faulty one.
  static const sqlite3_io_methods& Real(sqlite3_file* file) {
    for (const Wrapped& wrapped : Current()->tables_) {
      if (&wrapped.faulty == file->pMethods) return *wrapped.real;
    }
    std::abort();  // only wrapped files reach Read and Write
  }
  static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    const int fault = Current()->read_error_;
    return fault != SQLITE_OK ? fault : Real(file).xRead(file, buffer, amount, offset);
  }
  static int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    const int fault = Current()->write_error_;
    return fault != SQLITE_OK ? fault : Real(file).xWrite(file, buffer, amount, offset);
  }

  struct Wrapped {
    const sqlite3_io_methods* real = nullptr;
    sqlite3_io_methods faulty{};
  };
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs faulty_{};
  std::array<Wrapped, 4> tables_{};
  int read_error_ = SQLITE_OK;
  int write_error_ = SQLITE_OK;
};

}  // namespace garrison::testing
