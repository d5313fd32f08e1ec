#pragma once
// Identity of engine objects (entities and components) and the handles that refer to them.
//
// Every object takes a slot in one process-wide table when it is constructed and gives it back
// when it is freed; the slot's generation then moves on. A handle stores the slot index and the
// generation it saw, so a handle to a freed object reads as empty instead of dangling, and a slot
// reused by a newer object is never mistaken for the old one.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/assert.h"

namespace garrison {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  friend bool operator==(ObjectId, ObjectId) = default;
};

class Object;

// The slot table. Single-threaded like the rest of the engine.
class ObjectRegistry {
 public:
  static ObjectRegistry& Instance();
  ObjectId Register(Object* object);
  void Unregister(ObjectId id);
  Object* Resolve(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  std::size_t LiveCount() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    std::uint32_t generation = 1;
    Object* object = nullptr;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

class Object {
 public:
  Object() : id_(ObjectRegistry::Instance().Register(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { ObjectRegistry::Instance().Unregister(id_); }
  ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
};

// A weak reference to an entity or component: empty once the object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : id_(object ? object->Id() : ObjectId{}) {}
  Handle(T& object) : id_(object.Id()) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : id_(other.Id()) {}

  T* Get() const { return static_cast<T*>(ObjectRegistry::Instance().Resolve(id_)); }
  // Reaching through an empty handle is a mistake in the caller: check it (or use Get) first.
  T* operator->() const {
    T* object = Get();
    GARRISON_ASSERT(object, "reached through an empty handle");
    return object;
  }
  T& operator*() const {
    T* object = Get();
    GARRISON_ASSERT(object, "dereferenced an empty handle");
    return *object;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }
  void Reset() { id_ = {}; }
  ObjectId Id() const { return id_; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

 private:
  ObjectId id_;
};

}  // namespace garrison
