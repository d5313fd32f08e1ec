/*
 * Stores component kinds, asset kinds and save keys in three vectors and finds them by linear
 * search, in order of registration. Component and asset names are checked for duplicates before
 * being stored; save keys are not, so their order can decide a lookup. The find methods return
 * pointers into the vectors, which a later registration of the same sort may invalidate.
 */
#include "core/kind_registry.h"

#include <cstdio>
#include <cstdlib>

namespace garrison::core {
namespace {

// Two kinds under one name are a programming mistake of a registration unit: stop at once, with
// the name, rather than let content silently reach the wrong kind.
[[noreturn]] void DuplicateKind(const char* what, const std::string& name) {
  std::fprintf(stderr, "garrison: the %s kind \"%s\" is registered twice\n", what, name.c_str());
  std::abort();
}

template <class Kind>
const Kind* FindByName(const std::vector<Kind>& kinds, std::string_view name) {
  for (const Kind& kind : kinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

template <class Kind>
const Kind* FindByType(const std::vector<Kind>& kinds, const std::type_info& type) {
  for (const Kind& kind : kinds) {
    // Compares the type_info objects rather than their addresses, which the language does not
    // promise to be unique per type. A derived type does not match its base.
    if (*kind.type == type) return &kind;
  }
  return nullptr;
}

template <class Kind>
std::string Names(const std::vector<Kind>& kinds) {
  std::string names;
  // The separator is left out while the text is still empty, so kinds A and B give "A, B" and an
  // empty registry gives "".
  for (const Kind& kind : kinds) names += (names.empty() ? "" : ", ") + kind.name;
  return names;
}

}  // namespace

void KindRegistry::AddComponentKind(ComponentKind kind) {
  // The check has to come before the move, which would leave kind.name unspecified.
  if (FindComponent(kind.name)) DuplicateKind("component", kind.name);
  components_.push_back(std::move(kind));
}

void KindRegistry::AddAssetKind(AssetKind kind) {
  if (FindAsset(kind.name)) DuplicateKind("asset", kind.name);
  assets_.push_back(std::move(kind));
}

void KindRegistry::AddSaveKey(std::string key, SaveValueType type, std::string meaning, bool prefix) {
  save_keys_.push_back({std::move(key), prefix, type, std::move(meaning)});
}

void KindRegistry::AddSaveKeySuffix(std::string suffix, SaveValueType type, std::string meaning) {
  save_keys_.push_back({std::move(suffix), false, type, std::move(meaning), /*suffix=*/true});
}

const ComponentKind* KindRegistry::FindComponent(std::string_view name) const {
  return FindByName(components_, name);
}
const AssetKind* KindRegistry::FindAsset(std::string_view name) const {
  return FindByName(assets_, name);
}
const ComponentKind* KindRegistry::ComponentOfType(const std::type_info& type) const {
  return FindByType(components_, type);
}
const AssetKind* KindRegistry::AssetOfType(const std::type_info& type) const {
  return FindByType(assets_, type);
}

// The first matching entry wins, so when a key fits several, the one registered earliest describes
// it.
const SaveKeyInfo* KindRegistry::SaveKeyOf(std::string_view key) const {
  for (const SaveKeyInfo& info : save_keys_) {
    // A prefix also matches a key equal to it, but a suffix needs something in front: "_Level"
    // matches "Gate_Level" and not "_Level" alone.
    const bool matches = info.prefix   ? key.starts_with(info.key)
                         : info.suffix ? key.ends_with(info.key) && key.size() > info.key.size()
                                       : key == info.key;
    if (matches) return &info;
  }
  return nullptr;
}

std::string KindRegistry::ComponentNames() const {
  return Names(components_);
}
std::string KindRegistry::AssetNames() const {
  return Names(assets_);
}

}  // namespace garrison::core
