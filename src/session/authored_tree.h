#pragma once
// A scene as its data describes it, with every template instance expanded and every override in
// place, before any entity exists: what checks of the whole content read (which base holds which
// areas, what each area costs, which boss guards which base).
//
// Fields stay JSON. A component keeps each object that gave it fields, in the order the builder
// applies them (the template's values, then each override), so the last one naming a field wins
// exactly as it will when the entities are built. Entity paths inside a field are relative to the
// document it was written in; each field source remembers the full path of that document's root.

#include <string>
#include <string_view>
#include <vector>

#include "content_model.h"
#include "game_content.h"
#include "platform/json.h"

namespace garrison::session {

struct AuthoredFields {
  const JsonValue* fields = nullptr;
  std::string document_root;  // full path of the entity that the fields' entity paths start from
};

struct AuthoredComponent {
  std::string kind;
  std::vector<AuthoredFields> sources;  // in the order they apply

  // The value the built component will get for `name`, with the root its paths start from; null
  // when no source names it (the kind's default holds).
  const JsonValue* Field(std::string_view name, std::string* document_root = nullptr) const;
};

struct AuthoredEntity {
  std::string name;
  std::string path;  // from the scene's top level, "World 1/Base 2/Turret Slot 1"
  std::vector<AuthoredComponent> components;
  std::vector<AuthoredEntity> children;

  const AuthoredComponent* Component(std::string_view kind) const;
  // The descendant at `relative` ("" is this entity), or null.
  const AuthoredEntity* Find(std::string_view relative) const;
  // Every component of `kind` on this entity and below, in creation order.
  void Collect(std::string_view kind,
               std::vector<std::pair<const AuthoredEntity*, const AuthoredComponent*>>& out) const;
  bool HoldsAnyComponent() const;
};

// The top-level entities of `scene`, expanded.
std::vector<AuthoredEntity> ExpandScene(const content::SceneData& scene, const content::GameContent& content);

// The entity at the full `path` among `tops`, or null.
const AuthoredEntity* FindAuthored(const std::vector<AuthoredEntity>& tops, std::string_view path);

// `path` as written in a document whose root is `document_root`, made full.
std::string FullPath(const std::string& document_root, const std::string& path);

}  // namespace garrison::session
