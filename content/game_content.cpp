/*
 * Reads the JSON files under the content folder into templates, scenes and assets, checks them,
 * and gives the engine callbacks that build them. Load drives a Loader through steps that rely on
 * each other: reading stores the documents and creates unfilled assets, filling sets asset fields
 * once all the ids are known, and checking compares templates and scenes with their expanded
 * trees. Nodes and pending assets point into the parsed JSON, so the content keeps those
 * documents. Mistakes go into the error list without stopping the load, so one run can report many
 * of them.
 */
#include "game_content.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "entity_builder.h"

namespace garrison::content {

// The pointer leads into the template list and would dangle if the list grew. The loader therefore
// expands templates only after it has read the last file.
const EntityTemplate* GameContent::Template(std::string_view id) const {
  for (const EntityTemplate& t : templates_) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

// ReadScene also calls this to refuse a second scene with the same index before storing it, so at
// most one scene can match.
const SceneData* GameContent::Scene(int index) const {
  for (const SceneData& scene : scenes_) {
    if (scene.index == index) return &scene;
  }
  return nullptr;
}

// The callbacks capture this object and references to list elements. The content must therefore
// stay alive, with both lists unchanged, for as long as the engine may build from them.
void GameContent::RegisterWith(Engine& engine) const {
  for (const EntityTemplate& t : templates_) {
    engine.RegisterTemplate(t.id, [this, &t](Entity& root) { EntityBuilder(root.GetEngine(), *this).FillTemplate(t, root); });
  }
  for (const SceneData& scene : scenes_) {
    engine.RegisterScene(scene.index, scene.name,
                         [this, &scene](Engine& e, garrison::Scene&) { EntityBuilder(e, *this).BuildScene(scene); });
  }
}

namespace {

// Highest layer ReadNode accepts; with the lower bound of 0 that makes 32 layers.
constexpr int MAX_LAYER = 31;

// Every *.json below the directory, in a fixed order so that loading (and its messages) never
// depends on the file system's listing order.
std::vector<std::string> DataFiles(const std::string& directory, ContentErrors& errors) {
  std::vector<std::string> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(directory, ec)) {
    errors.Add({directory, "", "", "the content folder does not exist"});
    return files;
  }
  // The error-code overloads report a listing failure through `ec` instead of throwing. Such a
  // failure ends the walk and is reported below, while files already found are still returned and
  // read.
  for (auto it = std::filesystem::recursive_directory_iterator(directory, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path().string());
  }
  if (ec) errors.Add({directory, "", "", "the content folder cannot be listed: " + ec.message()});
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// The steps of one load, in order: parse every file, create the assets, fill them, then check the
// templates and scenes against the kinds, the assets and one another.
class GameContent::Loader {
 public:
  Loader(GameContent& content, ContentErrors& errors) : content_(content), errors_(errors) {}

  void ReadFile(const std::string& file) {
    content_.files_.push_back(file);
    JsonParseResult parsed = ParseJsonFile(file);
    if (!parsed.ok) {
      // Keeps only the text after the first ": ", since the file is already given separately in
      // the entry.
      errors_.Add({file, "", "", parsed.error.substr(parsed.error.find(": ") + 2)});
      return;
    }
    // Each document has its own heap allocation, so pointers into its JSON stay valid when the
    // list of documents grows.
    content_.documents_.push_back(std::make_unique<JsonValue>(std::move(parsed.value)));
    const JsonValue& document = *content_.documents_.back();
    const JsonValue* kind_value = document.Find("kind");
    if (!document.IsObject() || kind_value == nullptr || !kind_value->IsString()) {
      errors_.Add({file, "", "kind", "missing the kind of the file (one of: " + KnownKinds() + ")"});
      return;
    }
    const std::string& kind = kind_value->AsString();
    // These two names are tested before the registered asset kinds, so an asset kind called
    // "template" or "scene" would never be reached.
    if (kind == "template") return ReadTemplate(file, document);
    if (kind == "scene") return ReadScene(file, document);
    const core::AssetKind* asset_kind = content_.kinds_->FindAsset(kind);
    if (asset_kind == nullptr) {
      errors_.Add({file, "", "kind", "unknown kind \"" + kind + "\" (one of: " + KnownKinds() + ")"});
      return;
    }
    CreateAssets(file, document, *asset_kind);
  }

  // Asset fields may name other assets, so they are filled once every asset exists.
  void FillAssets() {
    ReadContext context = content_.Context(errors_);
    static const ExpandedNode kNoEntities;
    // Assets belong to no entity tree. An empty scene as scope puts the reader in checking mode
    // while leaving no entity for a path to name.
    const PathScope no_entities{.authored = &kNoEntities, .authored_is_scene = true};
    for (const PendingAsset& pending : assets_) {
      FieldReader reader(*pending.fields, context, &no_entities, {pending.file, "asset", pending.asset->AssetId()});
      reader.Read(*pending.asset, {"id"});
    }
  }

  void CheckTemplatesAndScenes() {
    for (const EntityTemplate& t : content_.templates_) {
      const ExpandedNode* root = ExpandTemplate(t.id);
      // The template is known to exist here, so null means it contains itself, which
      // ExpandTemplate has already reported.
      if (root == nullptr) continue;
      const PathScope scope{.authored = root};
      CheckNode(t.root, *root, scope, {t.file, "template", t.id}, t.root.name);
    }
    for (const SceneData& scene : content_.scenes_) {
      // A nameless node stands for the scene's top level. Its children are added in the order of
      // scene.entities, so index i pairs an entity with its expanded form below.
      ExpandedNode top;
      for (const EntityNode& node : scene.entities) top.children.push_back(Expand(node));
      const PathScope scope{.authored = &top, .authored_is_scene = true};
      for (std::size_t i = 0; i < scene.entities.size(); ++i) {
        CheckNode(scene.entities[i], top.children[i], scope, {scene.file, "scene", scene.name},
                  scene.entities[i].name);
      }
    }
  }

 private:
  // An asset that is registered but not yet filled. The registry owns the asset and the content's
  // documents own the JSON, so both pointers are borrowed.
  struct PendingAsset {
    std::string file;
    Asset* asset;
    const JsonValue* fields;
  };

  std::string KnownKinds() const { return "template, scene, " + content_.kinds_->AssetNames(); }

  void CreateAssets(const std::string& file, const JsonValue& document, const core::AssetKind& kind) {
    ReadDataFile(document, file, kind.name, errors_, references_, [&](const std::string& id, ObjectReader& reader) {
      std::unique_ptr<Asset> asset = kind.make();
      Asset* raw = asset.get();
      // Ids are shared by all asset kinds. A refused asset is not queued, so FillAssets never
      // touches the pointer to it.
      if (!content_.assets_->Register(id, std::move(asset))) {
        reader.Error("id", "another asset (" + kind.name + " or another kind) has the same id");
        return;
      }
      assets_.push_back({file, raw, &reader.Json()});
      MarkAllRead(reader);
    });
  }

  // The data-file walker refuses members nobody read; the field reader judges them instead.
  static void MarkAllRead(ObjectReader& reader) {
    for (const auto& [name, value] : reader.Json().Members()) reader.Skip(name);
  }

  void ReadTemplate(const std::string& file, const JsonValue& document) {
    ObjectReader top(document, file, "", "", errors_);
    top.SetOwner("template");
    top.String("kind");
    top.String("about", "");
    EntityTemplate t;
    t.id = top.String("id");
    t.file = file;
    ObjectReader root = top.Object("root");
    // Reads the same root object through a second reader that knows the template's id, so that
    // mistakes inside the tree are reported under it.
    ObjectReader located(root.Json(), file, t.id, "root", errors_);
    located.SetOwner("template");
    ReadNode(located, t.root, /*template_root=*/true);
    top.Finish();
    if (t.id.empty()) return;
    // Files arrive sorted by path, so of two templates with one id the first path is kept and the
    // later one is refused.
    if (!content_.template_ids_.insert(t.id).second) {
      errors_.Add({file, t.id, "id", "another template has the same id", "template"});
      return;
    }
    content_.templates_.push_back(std::move(t));
  }

  void ReadScene(const std::string& file, const JsonValue& document) {
    ObjectReader top(document, file, "", "", errors_);
    top.SetOwner("scene");
    top.String("kind");
    top.String("about", "");
    SceneData scene;
    scene.file = file;
    scene.index = top.AtLeast("index", top.Int("index"), 0);
    scene.name = top.String("name");
    // A second reader over the same document, made once the name is known, so that mistakes in the
    // entities are reported under the scene's name.
    ObjectReader located(document, file, scene.name, "", errors_);
    located.SetOwner("scene");
    for (ObjectReader& entity : located.Objects("entities")) {
      scene.entities.emplace_back();
      ReadNode(entity, scene.entities.back(), false);
    }
    // The other reader has taken the entities, so this one must be told to pass over them before
    // Finish looks for unread members.
    top.Skip("entities");
    top.Finish();
    if (content_.Scene(scene.index) != nullptr) {
      top.Error("index", "another scene has the index " + std::to_string(scene.index));
      return;
    }
    content_.scenes_.push_back(std::move(scene));
  }

  // Fills `node` from one JSON entity and calls itself for the children. Most optional members are
  // assigned only when present, leaving the node's own defaults otherwise. Component and override
  // fields are not judged here.
  void ReadNode(ObjectReader& r, EntityNode& node, bool template_root) {
    if (r.Has("template")) node.template_id = r.String("template");
    // A plain entity must give a name. An instance may leave it out and then keeps the name of its
    // template's root, as Expand does.
    node.name = node.template_id ? r.String("name", "") : r.String("name");
    if (template_root && (r.Has("position") || r.Has("rotation"))) {
      r.Error(r.Has("position") ? "position" : "rotation",
              "a template's root is placed where the template is instantiated");
    }
    if (r.Has("position")) node.position = r.Vec3("position");
    if (r.Has("rotation")) node.rotation = r.Vec3("rotation");
    if (r.Has("scale")) node.scale = r.Vec3("scale");
    node.active = r.Bool("active", true);
    if (r.Has("tag")) node.tag = r.String("tag");
    if (r.Has("layer")) node.layer = r.AtMost("layer", r.AtLeast("layer", r.Int("layer"), 0), MAX_LAYER);
    if (r.Has("components")) {
      for (ObjectReader& entry : r.Objects("components")) {
        const std::string kind_name = entry.String("component");
        const core::ComponentKind* kind = content_.kinds_->FindComponent(kind_name);
        if (kind == nullptr && !kind_name.empty()) {
          entry.Error("component", "unknown component kind \"" + kind_name + "\"");
          continue;
        }
        // Only the kind is settled now. The fields wait for CheckNode, because they may name
        // assets or templates from files not read yet.
        if (kind != nullptr) node.components.push_back({kind, &entry.Json()});
      }
    }
    if (r.Has("overrides")) {
      // The entries are still read after this error, so their own mistakes are reported in the
      // same run.
      if (!node.template_id) r.Error("overrides", "only an instance of a template has overrides");
      for (ObjectReader& entry : r.Objects("overrides")) {
        OverrideEntry override;
        // A missing path becomes "", which means the root of the instance.
        override.entity = entry.String("entity", "");
        const std::string kind_name = entry.String("component");
        override.kind = content_.kinds_->FindComponent(kind_name);
        override.fields = &entry.Json();
        if (override.kind == nullptr && !kind_name.empty())
          entry.Error("component", "unknown component kind \"" + kind_name + "\"");
        if (override.kind != nullptr) node.overrides.push_back(override);
      }
    }
    if (r.Has("children")) {
      for (ObjectReader& child : r.Objects("children")) {
        node.children.emplace_back();
        // The reference to the new child stays valid during the call, because the recursion adds
        // to that child's own list and not to this one.
        ReadNode(child, node.children.back(), false);
      }
    }
    r.Finish();
  }

  // The authored tree of a template with its instances expanded; null when it does not exist or
  // contains itself (both reported once).
  const ExpandedNode* ExpandTemplate(const std::string& id) {
    // Each template is expanded once and then served from the map. A stored null marks one that
    // contains itself, so the cycle is not reported again.
    if (const auto found = expanded_.find(id); found != expanded_.end()) return found->second.get();
    const EntityTemplate* t = content_.Template(id);
    if (t == nullptr) return nullptr;
    // `expanding_` holds the ids now being expanded, outermost first, so meeting one again is a
    // cycle. If a contains b and b contains a, expanding a reaches a again with the list [a, b]
    // and reports "a > b > a". Then a is stored as null, while b is stored without the part a
    // would have added.
    if (std::find(expanding_.begin(), expanding_.end(), id) != expanding_.end()) {
      std::string chain;
      for (const std::string& step : expanding_) chain += step + " > ";
      errors_.Add({t->file, id, "", "the template contains itself (" + chain + id + ")", "template"});
      expanded_[id] = nullptr;
      return nullptr;
    }
    expanding_.push_back(id);
    auto node = std::make_unique<ExpandedNode>(Expand(t->root));
    expanding_.pop_back();
    if (expanded_.contains(id)) return expanded_[id].get();  // a cycle found below: already null
    return (expanded_[id] = std::move(node)).get();
  }

  // Starts from a copy of the template's expanded root, then applies the node's name and appends
  // its components and children. CheckNode counts on the template's children coming first. A
  // template that cannot be expanded contributes nothing.
  ExpandedNode Expand(const EntityNode& node) {
    ExpandedNode out;
    if (node.template_id) {
      if (const ExpandedNode* t = ExpandTemplate(*node.template_id)) out = *t;
    }
    if (!node.name.empty()) out.name = node.name;
    for (const ComponentEntry& entry : node.components) out.kinds.push_back(entry.kind);
    for (const EntityNode& child : node.children) out.children.push_back(Expand(child));
    return out;
  }

  // Checks the fields of every component entry and override of `node` (whose expanded form is
  // `expanded`) with the paths of the document it is written in.
  void CheckNode(const EntityNode& node, const ExpandedNode& expanded, const PathScope& scope,
                 const FieldLocation& document, const std::string& path) {
    ReadContext context = content_.Context(errors_);
    std::size_t template_children = 0;
    if (node.template_id) {
      const ExpandedNode* t = ExpandTemplate(*node.template_id);
      // Only an unknown id is reported here; null for a template that does exist is a cycle,
      // reported during expansion.
      if (t == nullptr && !content_.Template(*node.template_id)) {
        errors_.Add({document.file, document.owner_id, "template",
                     "no template has the id \"" + *node.template_id + "\"", document.owner, path});
      }
      template_children = t ? t->children.size() : 0;
    }
    for (const ComponentEntry& entry : node.components) {
      // The loose component only receives the values while they are checked and is then discarded;
      // what remains is the errors.
      std::unique_ptr<Component> loose = entry.kind->make_detached();
      FieldLocation where = document;
      where.entity = path;
      where.component = entry.kind->name;
      FieldReader(*entry.fields, context, &scope, where).Read(*loose, {"component"});
    }
    // Used only to find the entity an override targets inside the instance. Entity paths in the
    // override's fields are still checked with `scope`, the document that contains the override.
    const PathScope instance{.authored = &expanded};
    for (const OverrideEntry& override : node.overrides) {
      FieldLocation where = document;
      where.entity = path;
      where.component = override.kind->name;
      const ExpandedNode* target = instance.ResolveAuthored(override.entity);
      if (target == nullptr) {
        errors_.Add({where.file, where.owner_id, "entity",
                     "no entity at the path \"" + override.entity + "\" inside the instance", where.owner, path,
                     where.component});
        continue;
      }
      // An override changes a component that is already there and cannot add one. The instance's
      // own components count too, since Expand merged them into the same list.
      if (std::find(target->kinds.begin(), target->kinds.end(), override.kind) == target->kinds.end()) {
        errors_.Add({where.file, where.owner_id, "component",
                     "the entity \"" + override.entity + "\" of the instance has no " + override.kind->name,
                     where.owner, path, where.component});
        continue;
      }
      where.entity = override.entity.empty() ? path : path + "/" + override.entity;
      std::unique_ptr<Component> loose = override.kind->make_detached();
      FieldReader(*override.fields, context, &scope, where).Read(*loose, {"entity", "component"});
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      // Own children follow the template's in the expanded list: with three template children, the
      // second own child (i = 1) is at index 4. The test below stops the loop before it could
      // index past the end.
      const std::size_t at = template_children + i;
      if (at >= expanded.children.size()) break;
      CheckNode(node.children[i], expanded.children[at], scope, document,
                path + "/" + expanded.children[at].name);
    }
  }

  GameContent& content_;
  ContentErrors& errors_;
  ContentReferences references_;
  std::vector<PendingAsset> assets_;
  // Finished trees by template id. Each has its own allocation, so pointers handed out by
  // ExpandTemplate survive later insertions.
  std::map<std::string, std::unique_ptr<ExpandedNode>> expanded_;
  std::vector<std::string> expanding_;
};

// The result keeps plain pointers to `kinds` and `assets`, so both must outlive it. It is returned
// even after mistakes, and the caller has to look at `errors` before using it. All files are read
// before anything is filled or checked, so a file may refer to one that sorts after it.
std::unique_ptr<GameContent> GameContent::Load(const std::string& directory, const core::KindRegistry& kinds,
                                               core::AssetRegistry& assets, ContentErrors& errors) {
  auto content = std::make_unique<GameContent>();
  content->kinds_ = &kinds;
  content->assets_ = &assets;
  Loader loader(*content, errors);
  for (const std::string& file : DataFiles(directory, errors)) loader.ReadFile(file);
  loader.FillAssets();
  loader.CheckTemplatesAndScenes();
  return content;
}

}  // namespace garrison::content
