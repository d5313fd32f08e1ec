#pragma once
// The persistent key-value store: bool, int and float values by string key. Writes are kept in
// memory until Save(); nothing reaches the disk while may-save is off.
//
// Reached by game code as engine.Get<SaveStore>(); without configuration it is an in-memory store
// (tests); the garrison command opens the save file.

#include <memory>
#include <string>

#include "platform/engine.h"

namespace garrison {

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
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes every change since the last save in one transaction (when may-save is on).
  void Save();
  bool MaySave() const;
  void SetMaySave(bool may_save);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace garrison
