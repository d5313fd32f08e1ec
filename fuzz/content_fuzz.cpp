// A data file (assets, a template or a scene) as the content loader meets it in the content folder: any bytes are read or
// reported, and the report stays bounded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/asset_registry.h"
#include "game_content.h"
#include "platform/engine.h"
#include "session/game_kinds.h"

namespace {

// The content folder of this process, holding the one fuzzed file; removed when the fuzzer exits.
struct Folder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("garrison-content-fuzz-" + std::to_string(::getpid()));
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  std::ofstream(folder.path / "fuzzed.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  garrison::Engine engine;
  garrison::content::ContentErrors errors;
  garrison::content::GameContent::Load(folder.path.string(), garrison::session::GameKinds(),
                                       engine.Get<garrison::core::AssetRegistry>(), errors);
  (void)errors.Report();
  return 0;
}
