#pragma once
// The game subscribes to shared assets through the platform's callback list: by (object, member
// function), duplicates allowed, unsubscribing the most recent one. See platform/callback_list.h.

#include "platform/callback_list.h"

namespace garrison::core {

using garrison::CallbackKey;
using garrison::CallbackList;

}  // namespace garrison::core
