#pragma once
// nlohmann's JSON tree for the services that read JSON from outside the game (remote
// configuration, build settings), held to the same nesting limit as every other JSON read.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace garrison {

// "nested deeper than 256 levels": the one wording of the limit, wherever it is hit.
std::string JsonTooDeepMessage();

// Parses `text` into `out`, or says where and what went wrong in `error`. The error never
// quotes the text itself: a settings file may hold a secret (the ad SDK key) at the very spot it
// breaks.
bool ParseLimitedJson(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace garrison
