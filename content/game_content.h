#pragma once
// The authored content of a run: every data file under the content folder, read once at start and
// checked before the first frame. Files are told apart by their "kind": "template" and "scene"
// files hold entity trees (see content_model.h); every other kind names a data-asset kind of the
// registry, and its assets go into the engine's asset registry, shared by id:
//   { "kind": "int_ref", "assets": [ { "id": "current_base_level", "value": 1 } ] }
// Every field of an asset or component is read through the kind's own description, so content
// kinds need no reader of their own.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content_model.h"
#include "core/asset_registry.h"
#include "core/kind_registry.h"
#include "field_reader.h"
#include "json_reader.h"
#include "platform/engine.h"

namespace garrison::content {

class GameContent : public EngineService {
 public:
  // Reads every data file under `directory`: assets into `assets`, templates and scenes here.
  // Problems go to `errors`; the content is only usable when `errors` stays empty.
  static std::unique_ptr<GameContent> Load(const std::string& directory, const core::KindRegistry& kinds,
                                           core::AssetRegistry& assets, ContentErrors& errors);

  const std::vector<EntityTemplate>& Templates() const { return templates_; }
  const EntityTemplate* Template(std::string_view id) const;
  const std::vector<SceneData>& Scenes() const { return scenes_; }
  const SceneData* Scene(int index) const;
  const std::vector<std::string>& Files() const { return files_; }
  core::AssetRegistry& Assets() const { return *assets_; }
  const core::KindRegistry& Kinds() const { return *kinds_; }

  // Registers every template and scene with the engine, built from this content (which must
  // outlive the engine's use of them).
  void RegisterWith(Engine& engine) const;

  // For the builders: what field readers share.
  ReadContext Context(ContentErrors& errors) const {
    return {*kinds_, *assets_, catalogue_, template_ids_, errors, &save_keys_};
  }

 private:
  class Loader;
  const core::KindRegistry* kinds_ = nullptr;
  core::AssetRegistry* assets_ = nullptr;
  std::vector<std::unique_ptr<JsonValue>> documents_;  // the parsed files; entries point into them
  std::vector<EntityTemplate> templates_;
  std::set<std::string, std::less<>> template_ids_;
  std::vector<SceneData> scenes_;
  std::vector<std::string> files_;
  mutable KindCatalogue catalogue_;
  mutable SaveKeyOwners save_keys_;
};

}  // namespace garrison::content
