#pragma once
// The attribution service: events tracked by a six-character event token (the tokens are build
// settings). A token that is not exactly six ASCII letters or digits is refused with a warning and
// nothing is sent, as the real service would drop it. An empty token means "no event": nothing is
// sent and nothing is said.
//
// Reached by game code as engine.Get<Attribution>().

#include <string>

#include "platform/engine.h"

namespace garrison {

class Attribution : public EngineService {
 public:
  static constexpr std::size_t kTokenLength = 6;

  explicit Attribution(Engine& engine) : engine_(engine) {}

  // Returns whether the event was sent.
  bool TrackEvent(const std::string& token);
  static bool IsValidToken(const std::string& token);

 private:
  Engine& engine_;
};

}  // namespace garrison
