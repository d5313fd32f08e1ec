#pragma once
// The persistent key-value store: bool, int and float values by string key. Writes are kept in
// memory until Save().
//
// May-save off (clearing the player's data): writes and single deletes are dropped, so what a
// leaving scene saves on its way out cannot bring old progress back, and nothing reaches the disk.
// DeleteAll still empties the store; it reaches the file at the first save once may-save is on.
//
// Reached by game code as engine.Get<SaveStore>(); without configuration it is an in-memory store
// (tests); the garrison command opens the save file.
//
// The file is SQLite in WAL mode. Promises:
//   - Each Save() is one transaction: after a crash or SIGKILL at any moment every key holds the
//     value of the last completed save or of the one before it, never a mix inside one save.
//   - Keys are bound parameters: any text is a key ("LAST_ACTİVE_WEAPON" with its U+0130 too).
//   - A file SQLite finds damaged (not a database, malformed, failing the integrity check) is
//     never overwritten: it is renamed to "<file>.corrupt-<n>" (the first free n), a warning names
//     both paths, and play goes on with a fresh store.
//   - A file that cannot be used for any other reason (a full disk, an I/O error, permissions, an
//     SQLite database of another program) is left exactly as it is and OpenFile fails, saying why.
//   - A key read as another type than it was written with reads as the default (with a warning).
// While a file is open, pending changes are also saved every AutoSaveInterval() seconds of real
// time and when the store is destroyed (the application quits), as a player expects of progress.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace garrison {

struct SaveOpenResult {
  bool opened = false;         // the file backs the store now
  std::string moved_aside_to;  // where a corrupt or unreadable file was kept; empty when none
  std::string message;         // the warning given, empty when all went well
};

// One saved key with its value, as the store holds it.
struct SavedEntry {
  enum class Type { Bool, Int, Float };
  std::string key;
  Type type = Type::Int;
  int int_value = 0;  // bool (0 or 1) and int
  float float_value = 0.0f;
};

class SaveStore : public EngineService {
 public:
  explicit SaveStore(Engine& engine);  // in-memory until OpenFile
  ~SaveStore() override;

  bool GetBool(const std::string& key, bool default_value = false) const;
  int GetInt(const std::string& key, int default_value = 0) const;
  float GetFloat(const std::string& key, float default_value = 0.0f) const;
  void SetBool(const std::string& key, bool value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  bool HasKey(const std::string& key) const;
  // Every key with its value, in key order (the state hash, the viewer's save panel).
  std::vector<SavedEntry> Entries() const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes every change since the last save in one transaction (when may-save is on).
  void Save();
  // Off: Set* and DeleteKey do nothing and Save writes nothing; DeleteAll still works (pending).
  bool MaySave() const;
  void SetMaySave(bool may_save);

  // Configuration (the garrison command) ------------------------------------------------------
  // The save file of a normal run: $XDG_DATA_HOME/garrison/save.sqlite, else
  // $HOME/.local/share/garrison/save.sqlite; empty when neither variable is set.
  static std::string DefaultPath();
  // Replaces the store's contents with the file's (created, with its folder, when missing).
  // Unsaved changes of the previous backing are dropped. On failure the store is in memory.
  SaveOpenResult OpenFile(const std::string& path);
  // Back to a fresh in-memory store (pending changes of an open file are saved first).
  void UseMemory();
  const std::string& FilePath() const;  // empty while in memory
  bool IsFileBacked() const;
  bool HasUnsavedChanges() const;
  // Seconds of real time between automatic saves of pending changes; 0 turns them off.
  float AutoSaveInterval() const;
  void SetAutoSaveInterval(float seconds);

  void Advance(float scaled_delta, float unscaled_delta) override;
  // Quitting saves what is pending (components save their keys in OnApplicationQuit first).
  void ApplicationQuit() override { Save(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace garrison
