/*
 * Keeps assets in an owning list, which fixes their order, beside a map from id to raw pointer for
 * lookups.
 */
#include "core/asset_registry.h"

namespace garrison::core {

bool AssetRegistry::Register(std::string id, std::unique_ptr<Asset> asset) {
  if (!asset || id.empty() || by_id_.contains(id)) return false;
  AssetIdWriter::Write(*asset, id);
  // The index takes the raw pointer before the next line moves the asset away and leaves it null.
  by_id_.emplace(std::move(id), asset.get());
  order_.push_back(std::move(asset));
  return true;
}

Asset* AssetRegistry::FindAny(std::string_view id) const {
  const auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

std::vector<std::string> AssetRegistry::Ids() const {
  std::vector<std::string> ids;
  ids.reserve(order_.size());
  for (const auto& asset : order_) ids.push_back(asset->AssetId());
  return ids;
}

}  // namespace garrison::core
