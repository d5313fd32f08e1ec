#include "game_content.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "content_kinds.h"
#include "core/asset_registry.h"

namespace garrison::content {

const WorldLayout* GameContent::World(int number) const {
  for (const WorldLayout& world : worlds_) {
    if (world.number == number) return &world;
  }
  return nullptr;
}

const PlayerTemplateSettings* GameContent::PlayerTemplate(const std::string& id) const {
  for (const PlayerTemplateSettings& player : players_) {
    if (player.id == id) return &player;
  }
  return nullptr;
}

namespace {

std::string KnownKinds() {
  std::string names;
  for (const ContentKind& kind : ContentKinds())
    names += (names.empty() ? "" : ", ") + std::string(kind.name);
  return names;
}

// Every *.json below the directory, in a fixed order so that loading (and its messages) never
// depends on the file system's listing order.
std::vector<std::string> DataFiles(const std::string& directory, ContentErrors& errors) {
  std::vector<std::string> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(directory, ec)) {
    errors.Add({directory, "", "", "the content folder does not exist"});
    return files;
  }
  for (auto it = std::filesystem::recursive_directory_iterator(directory, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path().string());
  }
  if (ec) errors.Add({directory, "", "", "the content folder cannot be listed: " + ec.message()});
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::unique_ptr<GameContent> GameContent::Load(const std::string& directory, core::AssetRegistry& assets,
                                               ContentErrors& errors) {
  auto content = std::make_unique<GameContent>();
  content->assets_ = &assets;
  ContentReferences references;

  for (const std::string& file : DataFiles(directory, errors)) {
    content->files_.push_back(file);
    const JsonParseResult parsed = ParseJsonFile(file);
    if (!parsed.ok) {
      errors.Add({file, "", "", parsed.error.substr(parsed.error.find(": ") + 2)});
      continue;
    }
    const JsonValue* kind_value = parsed.value.Find("kind");
    if (kind_value == nullptr || !kind_value->IsString()) {
      errors.Add({file, "", "kind", "missing the kind of the file's assets (one of: " + KnownKinds() + ")"});
      continue;
    }
    const ContentKind* kind = FindContentKind(kind_value->AsString());
    if (kind == nullptr) {
      errors.Add({file, "", "kind",
                  "unknown kind \"" + kind_value->AsString() + "\" (one of: " + KnownKinds() + ")"});
      continue;
    }
    ReadDataFile(
        parsed.value, file, kind->name, errors, references,
        [&](const std::string& id, ObjectReader& reader) { kind->read(id, reader, *content, assets); });
  }

  references.Check(
      [&](const std::string& kind_name, const std::string& id) {
        const ContentKind* kind = FindContentKind(kind_name);
        return kind != nullptr && kind->exists(id, *content, assets);
      },
      errors);

  // Whole-game rules: a boot asset, and worlds numbered 1, 2, ... without gaps (their scene
  // indices follow one another from 3).
  if (!content->boot_read_) errors.Add({directory, "", "", "no boot asset: the game cannot start"});
  std::sort(content->worlds_.begin(), content->worlds_.end(),
            [](const WorldLayout& a, const WorldLayout& b) { return a.number < b.number; });
  if (content->worlds_.empty())
    errors.Add({directory, "", "", "no world asset: the game has nothing to play"});
  for (std::size_t i = 0; i < content->worlds_.size(); ++i) {
    const WorldLayout& world = content->worlds_[i];
    if (world.number != static_cast<int>(i) + 1) {
      errors.Add({directory, world.id, "number",
                  "worlds are numbered from 1 without gaps; expected " + std::to_string(i + 1) + ", found " +
                      std::to_string(world.number)});
      break;
    }
  }
  return content;
}

}  // namespace garrison::content
