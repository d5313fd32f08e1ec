#pragma once
// Builds the entities of an authored scene or template: creates the whole tree inactive, adds each
// entity's components in file order, fills their fields (a template's own values first, then the
// overrides written where it is placed, paths resolved against the entities just made, action
// lists bound to typed calls), and only then switches the entities on, so that every hook sees
// its fields set and every reference filled.

#include <string>
#include <vector>

#include "content_model.h"
#include "field_reader.h"
#include "game_content.h"
#include "platform/engine.h"

namespace garrison::content {

class EntityBuilder {
 public:
  EntityBuilder(Engine& engine, const GameContent& content) : engine_(engine), content_(content) {}

  // Fills `root`, made inactive and placed by the engine, from a template; the engine activates it.
  void FillTemplate(const EntityTemplate& authored, Entity& root);
  // Creates the top-level entities of a scene and activates them in file order.
  void BuildScene(const SceneData& scene);

 private:
  struct PendingFields {
    Component* component;
    const JsonValue* fields;
    PathScope scope;  // where the paths of the document that wrote the fields lead
    FieldLocation where;
    bool is_override;
  };

  void Fill(const EntityNode& node, Entity& entity, const PathScope& scope, const FieldLocation& document,
            const std::string& path);
  void FillFields();

  Engine& engine_;
  const GameContent& content_;
  std::vector<Entity*> tops_;  // a scene's top-level entities
  std::vector<PendingFields> pending_;
  std::vector<std::pair<Entity*, bool>> inner_active_;  // every entity below the top, with its flag
};

}  // namespace garrison::content
