#pragma once
// The Dear ImGui panel beside the game: speed and the game's time scale, the entity tree, an
// inspector that lists and edits every described field of the chosen entity's components live,
// the remote configuration's tuned values and the save keys with their meaning.

#include "platform/engine.h"
#include "viewer/keyboard_play.h"

namespace garrison::viewer {

class DebugPanel {
 public:
  // Draws the panel's window for this frame (between ImGui::NewFrame and ImGui::Render).
  void Draw(Engine& engine, PlaySpeed& speed, const std::string& progress, float x, float width,
            float height);

 private:
  void EntityTree(Entity& entity);
  void Inspector(Entity& entity);

  Handle<Entity> selected_;
};

}  // namespace garrison::viewer
