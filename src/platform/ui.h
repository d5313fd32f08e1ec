#pragma once
// Screen-space user-interface primitives. Headless they are plain state: the game writes it, tests
// and the autopilot read it, the viewer draws it.
//
// Layout: a Canvas is the root of a tree of RectTransforms; each rectangle is placed inside its
// parent's rectangle by anchors (fractions of the parent), a pivot (fraction of itself), an anchored
// position (canvas units from the anchor point to the pivot) and a size delta. Canvas units are
// screen pixels divided by the canvas's scale factor; the origin is the bottom-left corner.

#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>

#include "platform/action_list.h"
#include "platform/callback_list.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/entity.h"
#include "platform/renderers.h"

namespace garrison {

class Camera;

enum class CanvasRenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
std::span<const EnumEntry> EnumEntries(CanvasRenderMode);

class Canvas : public Component {
 public:
  CanvasRenderMode render_mode = CanvasRenderMode::ScreenSpaceOverlay;
  float scale_factor = 1.0f;  // screen pixels per canvas unit
  // ScreenSpaceCamera: the camera that draws the canvas, and how far in front of it the canvas lies.
  Handle<Camera> world_camera;
  float plane_distance = 100.0f;
  int sorting_order = 0;

  // Content: "RenderMode", "ScaleFactor", "WorldCamera", "PlaneDistance", "SortingOrder".
  void Describe(FieldVisitor& v) override;

  // The canvas's size in canvas units (the screen divided by the scale factor).
  glm::vec2 Size() const;
  // Canvas units to screen pixels and back.
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * SafeScale(); }
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / SafeScale(); }
  float SafeScale() const { return scale_factor > 0.0f ? scale_factor : 1.0f; }
};

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
  }
};

class RectTransform : public Component {
 public:
  glm::vec2 anchor_min{0.5f, 0.5f};
  glm::vec2 anchor_max{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchored_position{0.0f};
  glm::vec2 size_delta{100.0f, 100.0f};

  // Content: "AnchorMin", "AnchorMax", "Pivot", "AnchoredPosition", "SizeDelta".
  void Describe(FieldVisitor& v) override;

  // The canvas this rectangle belongs to (on this entity or the nearest parent), or none.
  Canvas* GetCanvas() const;
  // The parent rectangle: the nearest parent's RectTransform, or for a canvas root the whole
  // canvas; none outside a canvas.
  RectTransform* ParentRect() const;
  // This rectangle in canvas units; a rectangle outside any canvas is laid out in an empty parent.
  UiRect Rect() const;
  // The rectangle this one takes inside `parent` (what Rect finds above it), for walks that hand
  // each parent's rectangle down instead of looking it up again for every child.
  UiRect RectIn(const UiRect& parent) const;
  float Width() const { return Rect().size.x; }
  float Height() const { return Rect().size.y; }
  // Keeps the anchors and the pivot, changes size_delta so the width / height becomes `size`.
  void SetWidth(float width);
  void SetHeight(float height);
  // Fills the parent (anchors 0..1, no offsets).
  void Stretch();
  // The pivot in canvas units and in screen pixels.
  glm::vec2 CanvasPosition() const;
  glm::vec2 ScreenPosition() const;
  // Where the pivot lies in the world: for an overlay canvas the screen pixel (x, y, 0); for a
  // camera canvas the point on the canvas plane in front of its camera.
  glm::vec3 WorldPosition() const;
  // Whether a screen point lies inside the rectangle.
  bool ContainsScreenPoint(glm::vec2 screen) const;
};

// Fill methods of a filled image (numbers as the content stores them).
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
enum class ImageType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
std::span<const EnumEntry> EnumEntries(FillMethod);
std::span<const EnumEntry> EnumEntries(ImageType);

class Image : public Component {
 public:
  Color color = Color::White();
  std::string sprite;  // sprite id in the content's atlas; empty draws a plain rectangle
  ImageType type = ImageType::Simple;
  FillMethod fill_method = FillMethod::Horizontal;
  int fill_origin = 0;
  bool fill_clockwise = true;
  bool raycast_target = true;  // catches touches
  MaterialRef material;        // none: the default user-interface material

  // Content: "Color", "Sprite", "Type", "FillMethod", "FillOrigin", "FillClockwise", "FillAmount",
  // "RaycastTarget".
  void Describe(FieldVisitor& v) override;

  float FillAmount() const { return fill_amount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);

 private:
  float fill_amount_ = 1.0f;
};

// A text label. Inline sprite tags such as "<sprite=0>" stay in the string; the viewer draws them.
class Text : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float font_size = 36.0f;

  // Content: "Text", "Color", "FontSize".
  void Describe(FieldVisitor& v) override;
};

// A clickable button. The autopilot and tests click it with Click(); the viewer hit-tests the
// pointer against its rectangle and calls the pointer calls below.
class Button : public Component {
 public:
  bool interactable = true;
  // The authored reaction to a click, run after the code-side subscribers of OnClick.
  ActionList on_click_actions;

  // Raised by Click (only when interactable).
  CallbackList<> OnClick;

  // Content: "Interactable", "OnClick" (an action list); action lists may call "Click".
  void Describe(FieldVisitor& v) override;

  // Raised when a finger goes down / up on the button, interactable or not (press feedback).
  CallbackList<> OnPointerDown;
  CallbackList<> OnPointerUp;

  // Interactable itself, and no canvas group above it blocks interaction.
  bool IsInteractable() const;
  // Raises OnClick when the button is interactable and active and enabled; else nothing.
  void Click();
  // A whole tap: pointer down, pointer up, click.
  void Tap();
  void PointerDown();
  void PointerUp();
};

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks_raycasts = true;
  bool ignore_parent_groups = false;

  // Content: "Alpha", "Interactable", "BlocksRaycasts", "IgnoreParentGroups".
  void Describe(FieldVisitor& v) override;

  // The product of the alphas of the active groups on an entity and its parents.
  static float EffectiveAlpha(const Entity& entity);
  // False when an active group on the entity or its parents is not interactable.
  static bool AllowsInteraction(const Entity& entity);
};

enum class GradientDirection : int { Vertical = 0, Horizontal = 1 };
std::span<const EnumEntry> EnumEntries(GradientDirection);

// A two-colour linear gradient over the entity's graphic: colour1 at the top (or left), colour2 at
// the bottom (or right).
class Gradient : public Component {
 public:
  Color color1 = Color::White();
  Color color2 = Color::Black();
  GradientDirection direction = GradientDirection::Vertical;

  // Content: "Color1", "Color2", "Direction".
  void Describe(FieldVisitor& v) override;

  // The colour at `t` from colour1 (0) to colour2 (1); t is clamped to 0..1.
  Color Evaluate(float t) const { return Color::Lerp(color1, color2, t); }
};

}  // namespace garrison
