#pragma once
// Base of components of which one instance survives scene loads. The first one created keeps its
// entity across loads; one created later (a reloaded scene's copy) destroys its own entity at the
// end of the frame and does nothing else. Derived kinds put their creation work in OnSingletonCreated, which
// only the surviving instance runs.

#include "core/deferred_destroy.h"
#include "platform/engine.h"

namespace garrison::core {

template <class T>
class KorvaneSingletonPersistent : public Component {
 public:
  static T* Instance() { return instance_.Get(); }
  static void SetInstance(T* value) { instance_ = Handle<T>(value); }

  void OnCreated() final {
    if (instance_ && instance_.Get() != this) {
      DestroyEntityAtEndOfFrame(*this);
      return;
    }
    instance_ = Handle<T>(static_cast<T*>(this));
    GetEngine().MarkSurvivesLoad(GetEntity());
    OnSingletonCreated();
  }

 protected:
  virtual void OnSingletonCreated() {}

 private:
  static inline Handle<T> instance_{};
};

}  // namespace garrison::core
