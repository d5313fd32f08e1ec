#pragma once
// A floor area that hands items to the takers standing in it, one per request.

#include <string>

#include "core/callback_list.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::economy {

class ResourceObject;
class StackArea;

class PickupArea : public Component {
 public:
  CallbackList<> OnGiveStack;  // an item was handed out

  // Called by a taker at the end of each of its cycles: one item into `stack`, if it has room.
  void RequestToArea(StackArea& stack);

 protected:
  // The item to hand out, or null when the area has none.
  virtual ResourceObject* GetResource() = 0;
  // An item the stack refused after all goes back where it came from.
  virtual void TakeBack(ResourceObject& item) = 0;
};

// Never runs out: every item is a fresh copy from the pool.
class EndlessPickupArea : public PickupArea {
 public:
  std::string ObjectToSpawn;  // the item template

  void Describe(FieldVisitor& v) override { v.TemplateField("ObjectToSpawn", ObjectToSpawn); }

 protected:
  ResourceObject* GetResource() override;
  void TakeBack(ResourceObject& item) override;
};

}  // namespace garrison::economy
