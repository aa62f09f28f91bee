/*
 * Turns a feedback template into a pooled object on a canvas and returns its feedback component,
 * or null when the canvas, the object or the component is missing. Create picks the template and
 * falls back to Canvas() before it calls Spawn.
 */
#include "game/ui/screens/feedback/FeedbackSystem.h"

#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "game/ui/screens/windows/StaticMainCanvas.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Systems::Feedback {

eng::Canvas* FeedbackSystem::Canvas() {
  if (!canvas)
    if (auto* windows = Velk::GetSystem<Windows::WindowSystem>())
      if (auto* main = windows->Get<Windows::MainUIWindows::StaticMainCanvas>()) canvas = main->Canvas();
  return canvas.get();
}

IFeedback* FeedbackSystem::Spawn(const Windows::WindowTemplate& feedbackTemplate, eng::Canvas* onCanvas) {
  if (!onCanvas) {
    eng::Log::Error(NO_CANVAS_MESSAGE);
    return nullptr;
  }
  eng::GameObject* root = eng::ObjectPool::Spawn(&feedbackTemplate, feedbackTemplate.prefab(), onCanvas->transform());
  if (!root) return nullptr;
  auto* feedback = root->GetComponent<BaseFeedback>();
  if (!feedback) {
    eng::Log::Error("Feedback template \"" + feedbackTemplate.prefab().name + "\" has no feedback on its root");
    // Handed back to the pool, or an object nobody holds would stay on the canvas.
    eng::ObjectPool::Despawn(root);
    return nullptr;
  }
  root->transform().SetAsLastSibling();
  return feedback;
}

}  // namespace VelkGames::Systems::Feedback
