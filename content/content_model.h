#pragma once
// Templates and scenes as read from their data files, before any entity exists.
//
// A template file holds one entity tree:
//   { "kind": "template", "id": "exit_door",
//     "root": { "name": "Exit Door",
//               "components": [ { "component": "PreviousBaseExitDoorController", "WallObject": "Exit Wall" } ],
//               "children": [ { "name": "Exit Wall", "active": false } ] } }
// A scene file holds the top-level entities of one scene:
//   { "kind": "scene", "index": 3, "name": "World 1", "entities": [ ... ] }
// An entity is an instance of a template when it names one; it may then override fields of the
// components inside the instance:
//   { "template": "base", "name": "Base 2", "position": [50, 0, 0],
//     "overrides": [ { "entity": "", "component": "BaseLevelProvider", "BaseLevel": 2 } ] }
//
// Entity paths ("Base 1/Player Spawn Point") are relative to the document they are written in:
// the template's root in a template file (the root itself is ""), the scene's top level in a
// scene file. The order of entities and components in a file is their creation order.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/kind_registry.h"
#include "platform/json.h"

namespace garrison::content {

// One component of an entity with its authored fields (the JSON object, "component" included).
struct ComponentEntry {
  const core::ComponentKind* kind = nullptr;
  const JsonValue* fields = nullptr;
};

// Fields of a component inside a template instance, written where the instance is placed.
struct OverrideEntry {
  std::string entity;  // path inside the instance ("" for its root)
  const core::ComponentKind* kind = nullptr;
  const JsonValue* fields = nullptr;  // "entity" and "component" included
};

struct EntityNode {
  std::string name;
  std::optional<std::string> template_id;
  std::optional<glm::vec3> position;
  std::optional<glm::vec3> rotation;  // Euler angles in degrees
  std::optional<glm::vec3> scale;
  bool active = true;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::vector<ComponentEntry> components;
  std::vector<OverrideEntry> overrides;
  std::vector<EntityNode> children;
};

struct EntityTemplate {
  std::string id;
  std::string file;
  EntityNode root;
};

struct SceneData {
  int index = 0;
  std::string name;
  std::string file;
  std::vector<EntityNode> entities;
};

}  // namespace garrison::content
