#pragma once
// Base of components of which one instance is wanted. The first read of Instance elects one: the
// first T found in the loaded scenes (others found then are destroyed, with an error), or a new
// entity named after T carrying a new T.
//
//   class ScreenEffects : public core::KorvaneSingleton<ScreenEffects> { ... };
//   ScreenEffects::Instance(engine).Flash();

#include <string>

#include "core/type_name.h"
#include "platform/dev_log.h"
#include "platform/engine.h"

namespace garrison::core {

template <class T>
class KorvaneSingleton : public Component {
 public:
  static T& Instance(Engine& engine) {
    if (T* current = instance.Get()) return *current;
    const std::vector<T*> found = engine.FindAll<T>();
    if (!found.empty()) {
      instance = Handle<T>(found.front());
      for (std::size_t i = 1; i < found.size(); ++i) engine.Destroy(*found[i]);
      if (found.size() > 1) DevLog::Error("There is more than one " + TypeName<T>() + " in the scene.");
    }
    if (!instance) instance = Handle<T>(&engine.CreateEntity(TypeName<T>()).template AddComponent<T>());
    return *instance.Get();
  }

 protected:
  // The T in use, or empty.
  static inline Handle<T> instance{};
};

}  // namespace garrison::core
