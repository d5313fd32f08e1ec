#pragma once
// The kinds the content may name: component kinds (by their type names, "ValueSetter"), data-asset
// kinds (by the "kind" of their files, "int_ref") and the save keys the game writes. Each
// subsystem adds its own in one registration unit (core_kinds.cpp, progression_kinds.cpp, ...);
// the content reader, the state hash and the viewer find them here.
//
//   void RegisterProgressionKinds(KindRegistry& kinds) {
//     kinds.AddComponent<LoadingScreen>("LoadingScreen");
//     kinds.AddSaveKey(CURRENT_BASE_LEVEL_SAVE_KEY, SaveValueType::Int, "the base the player is at");
//   }

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/asset_registry.h"
#include "platform/component.h"
#include "platform/entity.h"

namespace garrison::core {

struct ComponentKind {
  std::string name;
  const std::type_info* type = nullptr;
  Component& (*add)(Entity& entity) = nullptr;             // a new one on the entity, not yet awake
  Component* (*find)(const Entity& entity) = nullptr;      // the first of this kind on the entity
  std::unique_ptr<Component> (*make_detached)() = nullptr;  // a loose copy, for checking data
};

struct AssetKind {
  std::string name;
  const std::type_info* type = nullptr;
  std::unique_ptr<Asset> (*make)() = nullptr;
};

enum class SaveValueType { Bool, Int, Float };

struct SaveKeyInfo {
  std::string key;     // the whole key, or its fixed start when `prefix` is set
  bool prefix = false;  // a number or id follows (one key per base, per upgrade, ...)
  SaveValueType type = SaveValueType::Int;
  std::string meaning;
  bool suffix = false;  // `key` is the fixed end, after an authored part (UniqueSaveKey + "_Level")
};

class KindRegistry {
 public:
  template <class T>
    requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
  void AddComponent(std::string name) {
    AddComponentKind({std::move(name), &typeid(T), [](Entity& e) -> Component& { return e.AddComponent<T>(); },
                      [](const Entity& e) -> Component* { return e.GetComponent<T>(); },
                      []() -> std::unique_ptr<Component> { return std::make_unique<T>(); }});
  }
  template <class T>
    requires std::is_base_of_v<Asset, T> && std::is_default_constructible_v<T>
  void AddAsset(std::string name) {
    AddAssetKind({std::move(name), &typeid(T), []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); }});
  }
  void AddSaveKey(std::string key, SaveValueType type, std::string meaning, bool prefix = false);
  // Keys made of an authored part and this fixed end.
  void AddSaveKeySuffix(std::string suffix, SaveValueType type, std::string meaning);

  const ComponentKind* FindComponent(std::string_view name) const;
  const AssetKind* FindAsset(std::string_view name) const;
  // The registered kind of exactly this type, or null.
  const ComponentKind* ComponentOfType(const std::type_info& type) const;
  const AssetKind* AssetOfType(const std::type_info& type) const;

  const std::vector<ComponentKind>& Components() const { return components_; }
  const std::vector<AssetKind>& Assets() const { return assets_; }
  const std::vector<SaveKeyInfo>& SaveKeys() const { return save_keys_; }
  // The save key description a key belongs to, or null for a key nobody registered.
  const SaveKeyInfo* SaveKeyOf(std::string_view key) const;

  // "a, b, c" for messages.
  std::string ComponentNames() const;
  std::string AssetNames() const;

 private:
  void AddComponentKind(ComponentKind kind);
  void AddAssetKind(AssetKind kind);

  std::vector<ComponentKind> components_;
  std::vector<AssetKind> assets_;
  std::vector<SaveKeyInfo> save_keys_;
};

}  // namespace garrison::core
