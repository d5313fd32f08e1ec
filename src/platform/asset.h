#pragma once
// A data asset: a shared, authored object (a reference value, an event, a tuning record) that
// lives for the whole run and is found by its id. The game's asset registry owns them; this base
// only carries the id, so that engine-level code (field descriptions, the viewer) can name one.

#include <string>

namespace garrison {

class FieldVisitor;

class Asset {
 public:
  Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;
  virtual ~Asset() = default;

  // The id it is registered under; empty for an asset made outside a registry (tests).
  const std::string& AssetId() const { return asset_id_; }
  // Names the asset's authored fields (see platform/describe.h).
  virtual void Describe(FieldVisitor&) {}

 protected:
  // Only the registry that takes ownership names an asset.
  void SetAssetId(std::string id) { asset_id_ = std::move(id); }

 private:
  friend class AssetIdWriter;
  std::string asset_id_;
};

// The one door through which an asset registry writes an id.
class AssetIdWriter {
 public:
  static void Write(Asset& asset, std::string id) { asset.SetAssetId(std::move(id)); }
};

}  // namespace garrison
