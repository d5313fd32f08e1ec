#pragma once
// The table of content kinds: how each kind of data asset is read and how an id of that kind is
// looked up when another asset refers to it.

#include <string>
#include <vector>

#include "game_content.h"
#include "json_reader.h"

namespace garrison::content {

struct ContentKind {
  const char* name;  // the "kind" of a data file
  // Reads one asset (the reader is on it, "id" consumed) and keeps it.
  void (*read)(const std::string& id, ObjectReader& reader, GameContent& content,
               core::AssetRegistry& assets);
  // Whether an asset of this kind has the id (for the dangling-id check).
  bool (*exists)(const std::string& id, const GameContent& content, const core::AssetRegistry& assets);
};

const std::vector<ContentKind>& ContentKinds();
const ContentKind* FindContentKind(const std::string& name);

}  // namespace garrison::content
