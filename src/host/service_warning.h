#pragma once
// Warnings of the platform services. They always go to the development log (tests read it); the
// ones a player or operator must see even in a store build (a save file moved aside) are also
// printed through spdlog.

#include <string_view>

namespace garrison {

enum class WarningAudience {
  Developer,  // development log only (echoed on stderr when the command turns echo on)
  User,       // also printed on stderr in every build
};

void ServiceWarning(std::string_view text, WarningAudience audience = WarningAudience::Developer);

}  // namespace garrison
