/*
 * Reduces the state of a running game to one 64-bit number, so that two states can be compared
 * cheaply. Game::StateHash feeds a single StateHasher with the active scene's index, the entity
 * trees, the registered assets and the saved entries, in that order. FieldHasher writes described
 * fields into the same hasher, so plain values and visited fields form one stream. The hash
 * depends on the order of that stream: moving a feed or walking a collection differently changes
 * the result.
 */
#include "session/state_hash.h"

#include <bit>

#include "core/asset_registry.h"
#include "core/ref_value.h"
#include "platform/describe.h"
#include "platform/save_store.h"
#include "session/game.h"

namespace garrison::session {

// XOR comes before the multiplication, which is what makes this FNV-1a and not FNV-1. Callers pass
// bytes of a known layout, as padding or pointers would make the result vary between runs.
void StateHasher::Bytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash_ ^= bytes[i];
    hash_ *= 0x100000001b3ULL;
  }
}

// The length marks where a text ends. Without it "ab" then "c" would feed the same bytes as "a"
// then "bc".
void StateHasher::Text(std::string_view text) {
  Bytes(text.data(), text.size());
  Int(static_cast<std::int64_t>(text.size()));
}

void StateHasher::Int(std::int64_t value) {
  // Byte by byte, lowest first, so the hash does not depend on the machine's byte order.
  for (int i = 0; i < 8; ++i) {
    // The cast to unsigned makes the shift well defined for negative values. 258 feeds 2, 1 and
    // six zeros; -1 feeds eight 0xff bytes.
    const auto byte = static_cast<unsigned char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xffU);
    Bytes(&byte, 1);
  }
}

void StateHasher::Float(float value) {
  // The 32 bits are widened without sign extension, so 1.0f goes in as 0x3f800000 followed by four
  // zero bytes.
  Int(std::bit_cast<std::uint32_t>(value));
}

void StateHasher::Vec(const glm::vec3& v) {
  for (int i = 0; i < 3; ++i) Float(v[i]);
}

// Components are read by name, so glm's storage order has no influence. The quaternions q and -q
// describe the same rotation but hash differently.
void StateHasher::Quat(const glm::quat& q) {
  Float(q.w);
  Float(q.x);
  Float(q.y);
  Float(q.z);
}

namespace {

// Hashes every described field: its name, then its value (references by what they name: an
// asset by id, an entity by name, since object ids are not part of the game).
class FieldHasher final : public FieldVisitor {
 public:
  explicit FieldHasher(StateHasher& hasher) : hasher_(hasher) {}

 protected:
  void VisitBool(std::string_view name, bool& value) override {
    hasher_.Text(name);
    hasher_.Int(value ? 1 : 0);
  }
  void VisitInt(std::string_view name, int& value, Range) override {
    hasher_.Text(name);
    hasher_.Int(value);
  }
  void VisitFloat(std::string_view name, float& value, Range) override {
    hasher_.Text(name);
    hasher_.Float(value);
  }
  void VisitDouble(std::string_view name, double& value, Range) override {
    hasher_.Text(name);
    hasher_.Int(std::bit_cast<std::int64_t>(value));
  }
  // A record adds its name and then sends its own fields through this same visitor, nested records
  // included.
  void VisitRecord(std::string_view name, const RecordField& record) override {
    hasher_.Text(name);
    record.Describe(*this);
  }
  void VisitText(std::string_view name, std::string& value) override {
    hasher_.Text(name);
    hasher_.Text(value);
  }
  void VisitVec2(std::string_view name, glm::vec2& value) override {
    hasher_.Text(name);
    hasher_.Float(value.x);
    hasher_.Float(value.y);
  }
  void VisitVec3(std::string_view name, glm::vec3& value) override {
    hasher_.Text(name);
    hasher_.Vec(value);
  }
  void VisitColor(std::string_view name, Color& value) override {
    hasher_.Text(name);
    hasher_.Float(value.r);
    hasher_.Float(value.g);
    hasher_.Float(value.b);
    hasher_.Float(value.a);
  }
  void VisitEnum(std::string_view name, const EnumField& field) override {
    hasher_.Text(name);
    hasher_.Int(field.value);
  }
  void VisitAsset(std::string_view name, const AssetField& field) override {
    hasher_.Text(name);
    // A missing reference still feeds a marker, so clearing a field changes the hash instead of
    // leaving a gap.
    hasher_.Text(field.current ? std::string_view(field.current->AssetId()) : std::string_view("<none>"));
  }
  void VisitEntity(std::string_view name, Handle<Entity>& value) override {
    hasher_.Text(name);
    const Entity* entity = value.Get();
    hasher_.Text(entity ? std::string_view(entity->Name()) : std::string_view("<empty>"));
  }
  void VisitComponent(std::string_view name, const ComponentField& field) override {
    hasher_.Text(name);
    hasher_.Text(field.current ? std::string_view(field.current->GetEntity().Name()) : std::string_view("<empty>"));
  }
  // Just the number of actions goes in; what the actions do has no effect on the hash.
  void VisitActions(std::string_view name, ActionList& value) override {
    hasher_.Text(name);
    hasher_.Int(static_cast<std::int64_t>(value.Size()));
  }
  void VisitList(std::string_view name, ListField& list) override {
    hasher_.Text(name);
    // The size goes before the elements, so an element cannot pass for a field that follows the
    // list.
    hasher_.Int(static_cast<std::int64_t>(list.Size()));
    for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
  }

 private:
  StateHasher& hasher_;
};

// Goes depth first: the entity's own state, its components, then its children. The two counts keep
// different trees apart: without the child count, A with child B followed by a root C would feed
// the same names as A with children B and C.
void HashEntity(StateHasher& hasher, FieldHasher& fields, const Entity& entity) {
  hasher.Text(entity.Name());
  hasher.Int(entity.ActiveSelf() ? 1 : 0);
  hasher.Vec(entity.LocalPosition());
  hasher.Quat(entity.LocalRotation());
  hasher.Vec(entity.LocalScale());
  hasher.Int(static_cast<std::int64_t>(entity.Components().size()));
  for (const auto& component : entity.Components()) {
    hasher.Int(component->Enabled() ? 1 : 0);
    component->Describe(fields);
  }
  hasher.Int(static_cast<std::int64_t>(entity.ChildCount()));
  for (const Entity* child : entity.Children()) HashEntity(hasher, fields, *child);
}

// A transform reference's value is an entity of the scene: hashed by its name and place.
void HashTransformRef(StateHasher& hasher, const core::TransformRef& ref) {
  const Entity* entity = ref.Value().Get();
  hasher.Text(entity ? std::string_view(entity->Name()) : std::string_view("<empty>"));
  if (entity) hasher.Vec(entity->Position());
}

}  // namespace

std::uint64_t Game::StateHash() {
  StateHasher hasher;
  // Holds a reference to hasher, which therefore has to be declared first and outlive it.
  FieldHasher fields(hasher);
  Engine& engine = *engine_;
  // -1 stands for no active scene, so that case differs from scene 0.
  hasher.Int(engine.ActiveScene() ? engine.ActiveScene()->Index() : -1);
  for (const Entity* root : engine.RootEntities()) HashEntity(hasher, fields, *root);
  for (Asset* asset : engine.Get<core::AssetRegistry>().All<Asset>()) {
    hasher.Text(asset->AssetId());
    asset->Describe(fields);
    // The entity a transform reference points at is fed in addition to the asset's described
    // fields.
    if (auto* transform = dynamic_cast<core::TransformRef*>(asset)) HashTransformRef(hasher, *transform);
  }
  for (const SavedEntry& entry : engine.Get<SaveStore>().Entries()) {
    hasher.Text(entry.key);
    // The type goes in before the value and also tells which member is read: float_value for
    // Float, int_value for the other types.
    hasher.Int(static_cast<int>(entry.type));
    if (entry.type == SavedEntry::Type::Float) {
      hasher.Float(entry.float_value);
    } else {
      hasher.Int(entry.int_value);
    }
  }
  return hasher.Value();
}

}  // namespace garrison::session
