#pragma once
// Data assets: reference values, game events and the tuning records of later systems. They are
// created once for the whole run by the content loader, filled from the data files, and shared by
// id; components hold plain pointers to them, which stay valid for as long as the registry lives
// (the engine's lifetime, when reached as engine.Get<AssetRegistry>()). The save store, not the
// asset, carries state across restarts.
//
//   auto& assets = engine.Get<core::AssetRegistry>();
//   core::IntRef* level = assets.Create<core::IntRef>("current_base_level");   // loader
//   core::IntRef* same = assets.Find<core::IntRef>("current_base_level");      // builders

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/asset.h"
#include "platform/engine.h"

namespace garrison::core {

using garrison::Asset;

class AssetRegistry : public EngineService {
 public:
  AssetRegistry() = default;
  explicit AssetRegistry(Engine&) {}

  // A new default-constructed asset of type T under `id`; nullptr when the id is already taken
  // (the loader reports the duplicate with its file and field).
  template <class T>
  requires std::is_base_of_v<Asset, T> T* Create(std::string id) {
    auto asset = std::make_unique<T>();
    T* raw = asset.get();
    return Register(std::move(id), std::move(asset)) ? raw : nullptr;
  }
  // Takes ownership; false (and the asset is dropped) when the id is taken or empty.
  bool Register(std::string id, std::unique_ptr<Asset> asset);

  // The shared instance, or nullptr when there is no asset with that id or it is another type.
  template <class T>
  T* Find(std::string_view id) const {
    return dynamic_cast<T*>(FindAny(id));
  }
  Asset* FindAny(std::string_view id) const;
  bool Contains(std::string_view id) const { return FindAny(id) != nullptr; }

  // Every asset of type T (or derived from it), in order of registration.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    for (const auto& asset : order_) {
      if (auto* typed = dynamic_cast<T*>(asset.get())) out.push_back(typed);
    }
    return out;
  }
  std::vector<std::string> Ids() const;
  std::size_t Size() const { return order_.size(); }

 private:
  std::vector<std::unique_ptr<Asset>> order_;
  std::map<std::string, Asset*, std::less<>> by_id_;
};

}  // namespace garrison::core
