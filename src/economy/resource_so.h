#pragma once
// One resource type the player banks (money, gems, ammunition): what its inventory element is
// saved under, how it is shown, and which physical item stands for it in the world.

#include <string>

#include "platform/asset.h"
#include "platform/describe.h"

namespace garrison::economy {

class ResourceSo : public Asset {
 public:
  // Configuration -------------------------------------------------------------------------------
  std::string SaveKey;      // the element's key is "<owner entity name>_<SaveKey>"
  std::string Name;         // shown in panels
  std::string Icon;         // sprite id of the panel icon
  std::string Object;       // template id of the item spawned for this resource (banknote, gem, box)
  int TextSpriteIndex = 0;  // this resource's icon in the inline icon sheet: "<sprite=N>"
  int Value = 1;            // banked per item where the item's own value counts (gems)

  void Describe(FieldVisitor& v) override {
    v.SaveKeyField("SaveKey", SaveKey, "*_{}");
    v.Field("Name", Name);
    v.Field("Icon", Icon);
    v.TemplateField("Object", Object);
    v.Field("TextSpriteIndex", TextSpriteIndex, Range::AtLeast(0));
    v.Field("Value", Value, Range::AtLeast(0));
  }

  // "<sprite=N>" with this resource's icon, for amounts and prices.
  std::string SpriteTag() const { return "<sprite=" + std::to_string(TextSpriteIndex) + ">"; }
};

}  // namespace garrison::economy
