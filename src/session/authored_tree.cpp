/*
 * Expands content nodes into a plain tree of names, paths and component field sources, then
 * answers lookups on it. ExpandScene builds each top-level entity and Expand fills it recursively;
 * overrides are added as further sources rather than merged, and Field settles which value wins
 * when asked. Component and entity pointers returned by the lookups point into the tree, so they
 * last only as long as it is kept unchanged.
 */
#include "session/authored_tree.h"

namespace garrison::session {
namespace {

// The first step of `path` and the rest after its slash.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view path) {
  // "Base 2/Turret Slot 1" gives "Base 2" and "Turret Slot 1"; a path without a slash gives itself
  // and an empty rest, which ends the descent in FindMutable.
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) return {path, {}};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

AuthoredEntity* FindMutable(AuthoredEntity& entity, std::string_view relative) {
  if (relative.empty()) return &entity;
  auto [step, rest] = SplitFirst(relative);
  for (AuthoredEntity& child : entity.children) {
    // The first child with a matching name decides the result; a later sibling of the same name is
    // not tried, even if the rest of the path fails below the first.
    if (child.name == step) return FindMutable(child, rest);
  }
  return nullptr;
}

// The name the built entity will carry: its own, else its template root's.
std::string NameOf(const content::EntityNode& node, const content::GameContent& content) {
  if (!node.name.empty() || !node.template_id) return node.name;
  const content::EntityTemplate* authored = content.Template(*node.template_id);
  return authored ? authored->root.name : node.name;
}

// Mirrors the entity builder's order: the template's tree first, then the node's own components,
// its children, and last its overrides (so that the instance's values win).
void Expand(const content::EntityNode& node, const content::GameContent& content,
            const std::string& document_root, AuthoredEntity& out) {
  // The template expands into the same entity, with that entity's path as document root. For an
  // instance at "World 1/Base 2", a template field naming "Turret Slot 1" therefore resolves to
  // "World 1/Base 2/Turret Slot 1".
  if (node.template_id) {
    if (const content::EntityTemplate* authored = content.Template(*node.template_id))
      Expand(authored->root, content, out.path, out);
  }
  for (const content::ComponentEntry& entry : node.components)
    out.components.push_back({entry.kind->name, {{entry.fields, document_root}}});
  for (const content::EntityNode& child : node.children) {
    // The reference stays valid during the recursion, which adds to made.children and not to
    // out.children.
    AuthoredEntity& made = out.children.emplace_back();
    made.name = NameOf(child, content);
    made.path = out.path + "/" + made.name;
    Expand(child, content, document_root, made);
  }
  for (const content::OverrideEntry& override : node.overrides) {
    AuthoredEntity* target = FindMutable(out, override.entity);
    if (target == nullptr) continue;  // the loader has reported it
    for (AuthoredComponent& component : target->components) {
      if (component.kind != override.kind->name) continue;
      // The override brings its own document's root, because its entity paths are written from
      // there and not from the template's root. Only the first component of the kind receives it.
      component.sources.push_back({override.fields, document_root});
      break;
    }
  }
}

}  // namespace

const JsonValue* AuthoredComponent::Field(std::string_view name, std::string* document_root) const {
  // Searched from the last source back, so the latest override naming the field wins. When none
  // names it, document_root is left untouched.
  for (auto source = sources.rbegin(); source != sources.rend(); ++source) {
    if (const JsonValue* value = source->fields->Find(name)) {
      if (document_root) *document_root = source->document_root;
      return value;
    }
  }
  return nullptr;
}

const AuthoredComponent* AuthoredEntity::Component(std::string_view kind) const {
  for (const AuthoredComponent& component : components) {
    if (component.kind == kind) return &component;
  }
  return nullptr;
}

const AuthoredEntity* AuthoredEntity::Find(std::string_view relative) const {
  // The cast lets one search serve both uses; FindMutable itself changes nothing, and the result
  // is const again.
  return FindMutable(const_cast<AuthoredEntity&>(*this), relative);
}

void AuthoredEntity::Collect(
    std::string_view kind,
    std::vector<std::pair<const AuthoredEntity*, const AuthoredComponent*>>& out) const {
  for (const AuthoredComponent& component : components) {
    if (component.kind == kind) out.emplace_back(this, &component);
  }
  for (const AuthoredEntity& child : children) child.Collect(kind, out);
}

bool AuthoredEntity::HoldsAnyComponent() const {
  if (!components.empty()) return true;
  for (const AuthoredEntity& child : children) {
    if (child.HoldsAnyComponent()) return true;
  }
  return false;
}

std::vector<AuthoredEntity> ExpandScene(const content::SceneData& scene,
                                        const content::GameContent& content) {
  std::vector<AuthoredEntity> tops;
  tops.reserve(scene.entities.size());
  for (const content::EntityNode& node : scene.entities) {
    AuthoredEntity& top = tops.emplace_back();
    top.name = NameOf(node, content);
    top.path = top.name;
    // A scene's own paths already start at its top level, so the document root is empty and
    // FullPath returns them unchanged.
    Expand(node, content, "", top);
  }
  return tops;
}

const AuthoredEntity* FindAuthored(const std::vector<AuthoredEntity>& tops, std::string_view path) {
  auto [step, rest] = SplitFirst(path);
  for (const AuthoredEntity& top : tops) {
    if (top.name == step) return top.Find(rest);
  }
  return nullptr;
}

std::string FullPath(const std::string& document_root, const std::string& path) {
  if (document_root.empty()) return path;
  // An empty path means the document's root entity itself, so no trailing slash is added.
  if (path.empty()) return document_root;
  return document_root + "/" + path;
}

}  // namespace garrison::session
