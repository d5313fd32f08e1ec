/*
 * Draws the debug window anew each frame from the engine's current state, and writes an edit back
 * in the frame it is made. A click in the entity tree sets selected_, which the inspector drawn
 * after it reads, so a new choice shows at once. The inspector hands each component a FieldEditor
 * through Describe, and the component calls back with its fields, which become widgets or lines of
 * text. The remote values and save keys are tables for reading only.
 */
#include "viewer/debug_panel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <glm/gtc/type_ptr.hpp>

#include "core/remote_manager.h"
#include "platform/math.h"
#include "platform/remote_config.h"
#include "platform/save_store.h"
#include "session/game_kinds.h"
#include "viewer/field_rows.h"

namespace garrison::viewer {
namespace {

// Edits the fields a component describes, with a widget for each plain value; references,
// action lists and the like are shown as text.
class FieldEditor final : public FieldVisitor {
 protected:
  void VisitBool(std::string_view name, bool& value) override { ImGui::Checkbox(Label(name), &value); }
  void VisitInt(std::string_view name, int& value, Range range) override {
    // The range is applied only on an edit, so a value already outside it is shown unchanged until
    // someone touches it.
    if (ImGui::InputInt(Label(name), &value))
      value = static_cast<int>(std::clamp<double>(value, range.min, range.max));
  }
  void VisitFloat(std::string_view name, float& value, Range range) override {
    if (ImGui::DragFloat(Label(name), &value, 0.05f)) {
      value = static_cast<float>(std::clamp<double>(value, range.min, range.max));
    }
  }
  void VisitText(std::string_view name, std::string& value) override {
    ImGui::InputText(Label(name), &value);
  }
  void VisitVec2(std::string_view name, glm::vec2& value) override {
    ImGui::DragFloat2(Label(name), glm::value_ptr(value), 0.05f);
  }
  void VisitVec3(std::string_view name, glm::vec3& value) override {
    ImGui::DragFloat3(Label(name), glm::value_ptr(value), 0.05f);
  }
  // ColorEdit4 reads and writes four floats starting at r, so Color must keep r, g, b and a next
  // to each other in that order.
  void VisitColor(std::string_view name, Color& value) override { ImGui::ColorEdit4(Label(name), &value.r); }
  void VisitEnum(std::string_view name, const EnumField& field) override {
    // ImGui wants text that ends in a zero byte, which a string_view does not promise, so the
    // names are copied into strings.
    const std::string current(field.Name());
    if (ImGui::BeginCombo(Label(name), current.c_str())) {
      for (const EnumEntry& entry : field.entries) {
        const std::string entry_name(entry.name);
        if (ImGui::Selectable(entry_name.c_str(), entry.value == field.value)) field.Set(entry.value);
      }
      ImGui::EndCombo();
    }
  }
  void VisitAsset(std::string_view name, const AssetField& field) override {
    AsText(name, [&](FieldText& text) { text.VisitAsset(name, field); });
  }
  void VisitEntity(std::string_view name, Handle<Entity>& value) override {
    AsText(name, [&](FieldText& text) { text.VisitEntity(name, value); });
  }
  void VisitComponent(std::string_view name, const ComponentField& field) override {
    AsText(name, [&](FieldText& text) { text.VisitComponent(name, field); });
  }
  void VisitActions(std::string_view name, ActionList& value) override {
    AsText(name, [&](FieldText& text) { text.VisitActions(name, value); });
  }
  void VisitList(std::string_view name, ListField& list) override {
    // The label is copied because Label returns a pointer into label_, which the elements' own
    // labels overwrite.
    const std::string label = std::string(Label(name)) + " (" + std::to_string(list.Size()) + ")";
    if (ImGui::TreeNode(label.c_str())) {
      for (std::size_t i = 0; i < list.Size(); ++i) {
        // ImGui tells widgets apart by their labels, and the elements of a list can repeat the
        // same field names, so the index is pushed to keep them distinct.
        ImGui::PushID(static_cast<int>(i));
        // Label falls back on this for an element without a name: the third one shows as [2].
        element_ = i;
        list.VisitElement(i, *this);
        ImGui::PopID();
      }
      ImGui::TreePop();
    }
  }

 private:
  const char* Label(std::string_view name) {
    label_ = name.empty() ? "[" + std::to_string(element_) + "]" : std::string(name);
    return label_.c_str();
  }
  template <class Show>
  void AsText(std::string_view name, Show show) {
    std::vector<FieldRow> rows;
    FieldText text(rows);
    show(text);
    // The name comes from Label and not from the row, since a new FieldText would number each
    // nameless value [0].
    for (const FieldRow& row : rows) ImGui::Text("%s: %s", Label(name), row.value.c_str());
  }

  std::string label_;
  std::size_t element_ = 0;
};

const char* SaveTypeName(SavedEntry::Type type) {
  switch (type) {
    case SavedEntry::Type::Bool:
      return "bool";
    case SavedEntry::Type::Int:
      return "int";
    case SavedEntry::Type::Float:
      return "float";
  }
  return "?";
}

template <class T>
std::string TunedText(const T& value) {
  // bool has to be tested first, because it counts as arithmetic too and would print as 1 or 0.
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_arithmetic_v<T>) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
  } else {
    std::string list;
    // Anything else is taken to be a range of numbers, joined without spaces: the integers 5, 10
    // and 20 give "5,10,20".
    for (const auto& item : value) list += (list.empty() ? "" : ",") + std::to_string(item);
    return list;
  }
}

void RemoteValues(Engine& engine) {
  ImGui::Text("source: %s", engine.Get<RemoteConfig>().SourceName().c_str());
  if (ImGui::BeginTable("tuned", 3,
                        ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_Resizable)) {
    ImGui::TableSetupColumn("value");
    ImGui::TableSetupColumn("key");
    ImGui::TableSetupColumn("now");
    ImGui::TableHeadersRow();
// GARRISON_REMOTE_TUNED_VALUES expands this macro once per value in its list, so a value added
// there gets its row here as well.
#define GARRISON_VIEWER_TUNED_ROW(Type, Name, initial, key, fetch_default) \
  ImGui::TableNextRow();                                                   \
  ImGui::TableNextColumn();                                                \
  ImGui::TextUnformatted(#Name);                                           \
  ImGui::TableNextColumn();                                                \
  ImGui::TextUnformatted(key);                                             \
  ImGui::TableNextColumn();                                                \
  ImGui::TextUnformatted(TunedText(core::RemoteManager::Name()).c_str());
    GARRISON_REMOTE_TUNED_VALUES(GARRISON_VIEWER_TUNED_ROW)
#undef GARRISON_VIEWER_TUNED_ROW
    ImGui::EndTable();
  }
}

void SaveKeys(Engine& engine) {
  SaveStore& store = engine.Get<SaveStore>();
  ImGui::Text("%s%s", store.IsFileBacked() ? store.FilePath().c_str() : "in memory",
              store.HasUnsavedChanges() ? " (changes not saved yet)" : "");
  if (ImGui::BeginTable("save", 3,
                        ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_Resizable)) {
    ImGui::TableSetupColumn("key");
    ImGui::TableSetupColumn("value");
    ImGui::TableSetupColumn("meaning");
    ImGui::TableHeadersRow();
    for (const SavedEntry& entry : store.Entries()) {
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(entry.key.c_str());
      ImGui::TableNextColumn();
      // Only floats are read from float_value; bools and ints both come from int_value, so a bool
      // shows as a number with its type behind it.
      if (entry.type == SavedEntry::Type::Float) {
        ImGui::Text("%g (%s)", static_cast<double>(entry.float_value), SaveTypeName(entry.type));
      } else {
        ImGui::Text("%d (%s)", entry.int_value, SaveTypeName(entry.type));
      }
      ImGui::TableNextColumn();
      const core::SaveKeyInfo* info = session::GameKinds().SaveKeyOf(entry.key);
      ImGui::TextUnformatted(info != nullptr ? info->meaning.c_str() : "(not registered by any kind)");
    }
    ImGui::EndTable();
  }
}

}  // namespace

void DebugPanel::Draw(Engine& engine, PlaySpeed& speed, const std::string& progress, float x, float width,
                      float height) {
  // Set without a condition, position and size apply on every frame, so the panel follows the x,
  // width and height it is given.
  ImGui::SetNextWindowPos({x, 0.0f});
  ImGui::SetNextWindowSize({width, height});
  ImGui::Begin("Garrison", nullptr,
               ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
  ImGui::TextWrapped("%s", progress.c_str());
  ImGui::Text("frame %llu, game time %.1f s", static_cast<unsigned long long>(engine.FrameCount()),
              engine.GameTime());

  if (ImGui::Button(speed.Paused() ? "Resume (P)" : "Pause (P)")) speed.TogglePause();
  for (int i = 0; i < 3; ++i) {
    ImGui::SameLine();
    const std::string label = std::to_string(PlaySpeed::SPEEDS[i]) + "x (" + std::to_string(i + 1) + ")";
    if (ImGui::RadioButton(label.c_str(), !speed.Paused() && speed.Multiplier() == PlaySpeed::SPEEDS[i])) {
      speed.SetMultiplier(PlaySpeed::SPEEDS[i]);
    }
  }
  float time_scale = engine.TimeScale();
  if (ImGui::SliderFloat("game time scale", &time_scale, 0.0f, 4.0f)) engine.SetTimeScale(time_scale);
  ImGui::TextDisabled("WASD / arrows: joystick, mouse: touch");

  if (ImGui::CollapsingHeader("Entities", ImGuiTreeNodeFlags_DefaultOpen)) {
    // The tree gets its own scrolling area of 30% of the panel's height, which keeps a long one
    // from pushing the inspector out of view. EndChild must be called whatever BeginChild returns,
    // as End must for Begin.
    ImGui::BeginChild("tree", {0.0f, height * 0.3f}, true);
    for (Entity* root : engine.RootEntities()) EntityTree(*root);
    ImGui::EndChild();
  }
  if (ImGui::CollapsingHeader("Inspector", ImGuiTreeNodeFlags_DefaultOpen)) {
    if (Entity* entity = selected_.Get()) {
      Inspector(*entity);
    } else {
      ImGui::TextDisabled("choose an entity in the tree");
    }
  }
  if (ImGui::CollapsingHeader("Remote values")) RemoteValues(engine);
  if (ImGui::CollapsingHeader("Save keys")) SaveKeys(engine);
  ImGui::End();
}

void DebugPanel::EntityTree(Entity& entity) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  // A leaf still reports itself as open, so it goes through the TreePop below like the others.
  if (entity.ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.Get() == &entity) flags |= ImGuiTreeNodeFlags_Selected;
  if (!entity.ActiveInHierarchy())
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  // The entity's address is the ID, so siblings with the same name open and close separately.
  const bool open = ImGui::TreeNodeEx(static_cast<void*>(&entity), flags, "%s", entity.Name().c_str());
  // This test must give the same answer as the one before the node, or ImGui's style stack goes
  // out of balance.
  if (!entity.ActiveInHierarchy()) ImGui::PopStyleColor();
  // IsItemClicked asks about the last item drawn, so this has to come before the children are.
  if (ImGui::IsItemClicked()) selected_ = &entity;
  if (open) {
    for (Entity* child : entity.Children()) EntityTree(*child);
    ImGui::TreePop();
  }
}

void DebugPanel::Inspector(Entity& entity) {
  // The entity's address goes into the IDs, so that widget state such as an open node or a
  // half-typed number does not pass to the next entity chosen.
  ImGui::PushID(static_cast<void*>(&entity));
  ImGui::TextWrapped("%s", EntityPath(entity).c_str());
  bool active = entity.ActiveSelf();
  if (ImGui::Checkbox("active", &active)) entity.SetActive(active);
  ImGui::SameLine();
  ImGui::Text("tag \"%s\", layer %d", entity.Tag().c_str(), entity.Layer());
  glm::vec3 position = entity.LocalPosition();
  if (ImGui::DragFloat3("position", glm::value_ptr(position), 0.05f)) entity.SetLocalPosition(position);
  glm::vec3 angles = entity.LocalEulerAngles();
  if (ImGui::DragFloat3("rotation", glm::value_ptr(angles), 0.5f)) entity.SetLocalEulerAngles(angles);
  glm::vec3 scale = entity.LocalScale();
  if (ImGui::DragFloat3("scale", glm::value_ptr(scale), 0.01f)) entity.SetLocalScale(scale);
  int index = 0;
  for (const std::unique_ptr<Component>& component : entity.Components()) {
    ImGui::PushID(index++);
    const std::string kind = KindName(*component);
    if (ImGui::TreeNodeEx(kind.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      bool enabled = component->Enabled();
      if (ImGui::Checkbox("enabled", &enabled)) component->SetEnabled(enabled);
      // A new editor per frame loses nothing: ImGui keeps the state of an edit by widget ID, and
      // the values live in the component.
      FieldEditor editor;
      component->Describe(editor);
      ImGui::TreePop();
    }
    ImGui::PopID();
  }
  ImGui::PopID();
}

}  // namespace garrison::viewer
