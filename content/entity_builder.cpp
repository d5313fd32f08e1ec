/*
 * Works in three passes over one tree: create entities and components, read their fields, then set
 * the active flags. Fill walks the authored nodes recursively and only queues the fields, because
 * a path may name an entity that is created later. The queue is read in order, so whatever is
 * queued later overwrites what came before. The entity lists are not emptied afterwards, so one
 * builder object serves one build.
 */
#include "entity_builder.h"

#include "platform/dev_log.h"

namespace garrison::content {

// The root itself stays inactive here; only the entities below it get their flags.
void EntityBuilder::FillTemplate(const EntityTemplate& authored, Entity& root) {
  const PathScope scope{.built_root = &root};
  Fill(authored.root, root, scope, {authored.file, "template", authored.id}, authored.root.name);
  FillFields();
  for (auto& [entity, active] : inner_active_) entity->SetActive(active);
}

void EntityBuilder::BuildScene(const SceneData& scene) {
  // Holds the address of tops_, not a copy, so paths read in FillFields also see the entities
  // added by later turns of the loop.
  const PathScope scope{.built_tops = &tops_};
  const FieldLocation document{scene.file, "scene", scene.name};
  for (const EntityNode& node : scene.entities) {
    Entity& top = engine_.CreateEntity(node.name, nullptr, false);
    tops_.push_back(&top);
    Fill(node, top, scope, document, node.name);
  }
  FillFields();
  for (auto& [entity, active] : inner_active_) entity->SetActive(active);
  // The index pairs each entity with its node, which holds because tops_ was empty at the start
  // and grew by one per node.
  for (std::size_t i = 0; i < tops_.size(); ++i) tops_[i]->SetActive(scene.entities[i].active);
}

void EntityBuilder::Fill(const EntityNode& node, Entity& entity, const PathScope& scope,
                         const FieldLocation& document, const std::string& path) {
  // Rooted at this entity. It serves the template's own paths and finds the targets of overrides,
  // while the node's own fields use the scope of the document they are written in.
  const PathScope instance{.built_root = &entity};
  const EntityTemplate* authored = node.template_id ? content_.Template(*node.template_id) : nullptr;
  // The template goes first, so that the name, position and other properties set below replace the
  // template's. A template whose root names another template unfolds the same way.
  if (authored != nullptr)
    Fill(authored->root, entity, instance, {authored->file, "template", authored->id}, path);

  if (!node.name.empty()) entity.SetName(node.name);
  if (node.position) entity.SetLocalPosition(*node.position);
  if (node.rotation) entity.SetLocalEulerAngles(*node.rotation);
  if (node.scale) entity.SetLocalScale(*node.scale);
  if (node.tag) entity.SetTag(*node.tag);
  if (node.layer) entity.SetLayer(*node.layer);

  for (const ComponentEntry& entry : node.components) {
    FieldLocation where = document;
    where.entity = path;
    where.component = entry.kind->name;
    pending_.push_back({&entry.kind->add(entity), entry.fields, scope, where, false});
  }
  for (const EntityNode& child : node.children) {
    Entity& made = engine_.CreateEntity(child.name, &entity, false);
    // The flag comes from the node that places the child; the active flag of a template's root is
    // not consulted.
    inner_active_.emplace_back(&made, child.active);
    Fill(child, made, scope, document, path + "/" + child.name);
  }
  // After the template's own entries, so that the instance's values win.
  for (const OverrideEntry& override : node.overrides) {
    FieldLocation where = document;
    where.entity = override.entity.empty() ? path : path + "/" + override.entity;
    where.component = override.kind->name;
    // Needs the children of both the template and this node to exist, hence its place at the end.
    Entity* target = instance.ResolveBuilt(override.entity);
    Component* component = target ? override.kind->find(*target) : nullptr;
    if (component == nullptr) {
      DevLog::Error(where.file + ": no " + where.component + " at \"" + where.entity + "\" to override");
      continue;
    }
    // The outer scope is deliberate: the target lies inside the instance, but paths in the
    // override's values belong to the document that wrote them.
    pending_.push_back({component, override.fields, scope, where, true});
  }
}

// The content was checked when it was loaded, so a problem here is a fault of the builder itself;
// it is reported, and the field keeps its default.
void EntityBuilder::FillFields() {
  ContentErrors errors;
  ReadContext context = content_.Context(errors);
  for (const PendingFields& pending : pending_) {
    FieldReader reader(*pending.fields, context, &pending.scope, pending.where);
    if (pending.is_override) {
      // An override carries its target path in "entity", so that name must be exempt from the
      // unknown-field check as well.
      reader.Read(*pending.component, {"entity", "component"});
    } else {
      reader.Read(*pending.component, {"component"});
    }
  }
  for (const ContentError& error : errors.All()) DevLog::Error(error.Text());
  pending_.clear();
}

}  // namespace garrison::content
