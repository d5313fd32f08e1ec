#pragma once
// Warnings of the platform services. They always go to the development log (tests read it); the
// ones a player or operator must see even in a store build (a save file moved aside) are also
// shown to the user, once, on standard error or wherever the command points them.

#include <functional>
#include <string_view>

namespace garrison {

enum class WarningAudience {
  Developer,  // development log only (echoed on stderr when the command turns echo on)
  User,       // shown to the user in every build, whatever the echo
};

void ServiceWarning(std::string_view text, WarningAudience audience = WarningAudience::Developer);

// Where user warnings are shown. The default writes "garrison: warning: <text>" on standard error.
using UserWarningSink = std::function<void(std::string_view text)>;
// Replaces the sink and returns the one before; an empty sink means the default.
UserWarningSink SetUserWarningSink(UserWarningSink sink);

}  // namespace garrison
