#pragma once
// Shows or hides its entity by a remote switch.

#include <string>

#include "platform/component.h"

namespace garrison::core {

class RemoteObjectEnabler : public Component {
 public:
  std::string RemoteKeyString;  // the remote key
  bool Default = false;         // the value when the key is missing
  bool StartOnAwake = false;    // apply when created

  // Sets the entity active or inactive from the remote switch (also callable from action lists).
  void TryActivate();

  void OnCreated() override;
};

}  // namespace garrison::core
