/*
 * Picks a display colour for an entity or for a bare name. ShapeColor tries the materials of the
 * visible renderers, then looks for a known word in the entity's name and up through its parents,
 * and ends with a hue hashed from the entity's own name. Nothing is kept between calls, so the
 * functions can be called in any order.
 */
#include "viewer/shape_colors.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/renderers.h"

namespace garrison::viewer {
namespace {

struct WordColor {
  std::string_view word;  // lower case
  Color color;
};

// The first word found wins, so "boss" is checked before "enemy" and "player" before the rest.
constexpr WordColor WORD_COLORS[] = {
    {"player", {0.15f, 0.45f, 1.0f, 1.0f}}, {"boss", {0.55f, 0.0f, 0.25f, 1.0f}},
    {"enemy", {0.9f, 0.15f, 0.15f, 1.0f}},  {"wall", {0.55f, 0.55f, 0.6f, 1.0f}},
    {"fence", {0.55f, 0.55f, 0.6f, 1.0f}},  {"gate", {0.45f, 0.35f, 0.25f, 1.0f}},
    {"door", {0.45f, 0.35f, 0.25f, 1.0f}},  {"unlock", {1.0f, 0.85f, 0.2f, 1.0f}},
    {"area", {1.0f, 0.85f, 0.2f, 1.0f}},    {"turret", {0.1f, 0.7f, 0.7f, 1.0f}},
    {"bullet", {1.0f, 0.6f, 0.1f, 1.0f}},   {"projectile", {1.0f, 0.6f, 0.1f, 1.0f}},
    {"rocket", {1.0f, 0.5f, 0.1f, 1.0f}},   {"banknote", {0.25f, 0.8f, 0.35f, 1.0f}},
    {"money", {0.25f, 0.8f, 0.35f, 1.0f}},  {"gem", {0.85f, 0.3f, 0.9f, 1.0f}},
    {"ammo", {0.6f, 0.6f, 0.2f, 1.0f}},     {"stack", {0.75f, 0.6f, 0.4f, 1.0f}},
    {"pile", {0.75f, 0.6f, 0.4f, 1.0f}},    {"civilian", {0.95f, 0.75f, 0.6f, 1.0f}},
    {"worker", {0.95f, 0.65f, 0.3f, 1.0f}}, {"soldier", {0.35f, 0.55f, 0.25f, 1.0f}},
    {"ground", {0.3f, 0.36f, 0.28f, 1.0f}}, {"floor", {0.3f, 0.36f, 0.28f, 1.0f}},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Matches anywhere in the name, in any letter case. Table order decides, not the position in the
// name: "Gate Wall" gets the wall's grey because "wall" stands before "gate" in the table.
const WordColor* KnownWord(std::string_view name) {
  const std::string lower = Lower(name);
  for (const WordColor& entry : WORD_COLORS) {
    if (lower.find(entry.word) != std::string::npos) return &entry;
  }
  return nullptr;
}

}  // namespace

bool HasKnownWord(std::string_view name) {
  return KnownWord(name) != nullptr;
}

Color NameColor(std::string_view name) {
  if (const WordColor* known = KnownWord(name)) return known->color;
  // FNV-1a: a stable hue per name, so a thing keeps its colour from one run to the next.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  // The remainder runs from 0 to 359, so the hue stays below 1: a remainder of 90 gives 0.25. Only
  // the hue varies.
  return Color::HSVToRGB(static_cast<float>(hash % 360u) / 360.0f, 0.35f, 0.75f);
}

Color ShapeColor(const Entity& entity) {
  for (const Renderer* renderer : entity.GetComponents<Renderer>()) {
    // A visible renderer without a material is passed over too, and the next one may still decide.
    if (!renderer->IsVisible()) continue;
    if (const MaterialRef material = renderer->SharedMaterial()) return material->color;
  }
  // A part ("Barrel") takes the colour of the thing it belongs to ("Turret 2").
  for (const Entity* e = &entity; e != nullptr; e = e->Parent()) {
    // The entity itself is tried first, so the nearest name with a known word wins over those
    // further up.
    if (HasKnownWord(e->Name())) return NameColor(e->Name());
  }
  return NameColor(entity.Name());
}

Color Shade(Color color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// Scales the alpha already there instead of replacing it: 0.8 with a factor of 0.5 becomes 0.4.
Color WithAlpha(Color color, float alpha) {
  color.a *= alpha;
  return color;
}

}  // namespace garrison::viewer
