#pragma once
// Loads the saved levels of the world's upgradables when the world scene is created, before the
// components that read their values.

#include <vector>

#include "economy/upgradable_so.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::economy {

class DataLoadManager : public Component {
 public:
  std::vector<UpgradableSo*> DataToBeLoaded;

  void Describe(FieldVisitor& v) override { v.Field("DataToBeLoaded", DataToBeLoaded); }

  void OnCreated() override {
    for (UpgradableSo* upgradable : DataToBeLoaded) {
      if (upgradable != nullptr) upgradable->Load(GetEngine());
    }
  }
};

}  // namespace garrison::economy
