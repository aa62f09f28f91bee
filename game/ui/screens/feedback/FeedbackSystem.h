#pragma once
// Spawns feedback bubbles from the object pool onto a canvas (the static main canvas unless
// told otherwise), above what is already there. Configure the bubble with its setters and
// show it; it returns to the pool by itself when its life ends.
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "game/framework/BaseSystem.h"
#include "game/ui/screens/feedback/Feedbacks.h"
#include "game/ui/windows/WindowTemplate.h"

namespace VelkGames::Systems::Feedback {

class FeedbackSystem final : public BaseSystem<FeedbackSystem> {
 public:
  static constexpr const char* MISSING_TEMPLATE_MESSAGE =
      "Feedback prefab can not be found on feedbackPrefabs List. Please add prefab to list on FeedbackService!";
  static constexpr const char* NO_CANVAS_MESSAGE =
      "Feedback can not be shown: there is no canvas to hold it (no static main canvas either)";

  // Set before the system starts and not changed once bubbles are spawned from it.
  std::vector<Windows::WindowTemplate> feedbackPrefabs;

  // The static main canvas's canvas, found on first use and kept.
  eng::Canvas* Canvas();

  // A bubble of class T on `canvas` (or Canvas()), from `feedbackTemplate` (or the first
  // template of T); none, with the error, when there is no such template.
  template <class T>
  T* Create(eng::Canvas* onCanvas = nullptr, const Windows::WindowTemplate* feedbackTemplate = nullptr) {
    if (!feedbackTemplate)
      for (const Windows::WindowTemplate& candidate : feedbackPrefabs)
        if (candidate.Makes<T>()) {
          feedbackTemplate = &candidate;
          break;
        }
    if (!onCanvas) onCanvas = Canvas();
    if (!feedbackTemplate) {
      eng::Log::Error(MISSING_TEMPLATE_MESSAGE);
      return nullptr;
    }
    return dynamic_cast<T*>(Spawn(*feedbackTemplate, onCanvas));
  }

 private:
  IFeedback* Spawn(const Windows::WindowTemplate& feedbackTemplate, eng::Canvas* onCanvas);

  eng::Ref<eng::Canvas> canvas;
};

}  // namespace VelkGames::Systems::Feedback
