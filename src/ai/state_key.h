#pragma once
// The key a unit's state is registered and requested under: a value of the unit kind's own state
// enumeration. Keys of two enumerations never compare equal, even with the same number, so a
// soldier's state 0 is never mistaken for an enemy's. The display name is the enumerator's name,
// given next to each enumeration by a function found by argument-dependent lookup:
//   std::string_view StateName(EnemyStates state);

#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace garrison::ai {

class StateKey {
 public:
  StateKey() = default;

  template <class E>
  requires std::is_enum_v<E>
  static StateKey Of(E state) { return StateKey(&typeid(E), static_cast<int>(state), StateName(state)); }

  bool IsNone() const { return enumeration_ == nullptr; }
  int Value() const { return value_; }
  std::string_view Name() const { return name_; }

  friend bool operator==(const StateKey& a, const StateKey& b) {
    if (a.enumeration_ == nullptr || b.enumeration_ == nullptr) return a.enumeration_ == b.enumeration_;
    return *a.enumeration_ == *b.enumeration_ && a.value_ == b.value_;
  }

 private:
  StateKey(const std::type_info* enumeration, int value, std::string_view name)
      : enumeration_(enumeration), value_(value), name_(name) {}

  const std::type_info* enumeration_ = nullptr;
  int value_ = 0;
  std::string_view name_;
};

}  // namespace garrison::ai
