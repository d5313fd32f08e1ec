#pragma once
// Shows or hides its entity by a remote switch.

#include "platform/describe.h"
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

  void Describe(FieldVisitor& v) override {
    v.Field("RemoteKeyString", RemoteKeyString);
    v.Field("Default", Default);
    v.Field("StartOnAwake", StartOnAwake);
    v.Operation("TryActivate", &RemoteObjectEnabler::TryActivate);
  }

  void OnCreated() override;
};

}  // namespace garrison::core
