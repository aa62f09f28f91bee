#pragma once
// What the score keeper announces: every addition, a new best score, and a reset.
#include <memory>

#include "game/app/Scores.h"
#include "game/framework/events/Event.h"

namespace VelkGames::Systems::Score::Events {

class ScoreAddedEvent : public EventSystem::Event<ScoreAddedEvent> {
 public:
  static std::shared_ptr<ScoreAddedEvent> Create(const Scores& scores) { return std::make_shared<ScoreAddedEvent>(scores); }
  explicit ScoreAddedEvent(const Scores& scores) : Scores(scores) {}
  Score::Scores Scores;
};

// Sent right after the ScoreAddedEvent of the addition that took the score above the best
// score held before it.
class ScoreNewBestEvent : public EventSystem::Event<ScoreNewBestEvent> {
 public:
  static std::shared_ptr<ScoreNewBestEvent> Create(const Scores& scores) { return std::make_shared<ScoreNewBestEvent>(scores); }
  explicit ScoreNewBestEvent(const Scores& scores) : Scores(scores) {}
  Score::Scores Scores;
};

class ScoreResetEvent : public EventSystem::Event<ScoreResetEvent> {
 public:
  static std::shared_ptr<ScoreResetEvent> Create() { return std::make_shared<ScoreResetEvent>(); }
};

}  // namespace VelkGames::Systems::Score::Events
