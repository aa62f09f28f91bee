/*
 * Checks how the rate-us level is read from JSON and how that level decides when a review flow
 * runs. The fixture boots the game, adds a handler and gives it a scripted review service, so each
 * step of a flow waits until the test answers it. A request reaches the handler as an event or
 * through a direct call. The flow then asks for a review operation, waits for its answer, launches
 * with the info it got and waits again. Frames must run between these steps, because a flow moves
 * on only as the engine does.
 */
#include <gtest/gtest.h>

#include "game/publishing/RateUsHandler.h"
#include "game/publishing/RemoteConfigurationSystem.h"
#include "tests/game/publishing/PublishingTestSupport.h"

namespace publishing_test {
namespace {

using VelkGames::RateUs::IReviewService;
using VelkGames::RateUs::RateUsHandler;
using VelkGames::RateUs::RequestRateUsEvent;
using VelkGames::RateUs::ReviewErrorCode;
using VelkGames::RateUs::ReviewOperation;
using VelkGames::Systems::RemoteConfiguration::RemoteConfigurationSystem;
using VelkGames::Systems::RemoteConfiguration::RemoteValues;

// A review service whose answers the test gives when it likes.
class ScriptedReviews final : public IReviewService {
 public:
  // Each list keeps its own reference to an operation, so `use_count` shows whether a flow still
  // holds it.
  std::vector<std::shared_ptr<ReviewOperation>> requests, launches;
  std::vector<std::string> launchedWith;
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
    // The flow gets a copy of the pointer just stored, so an answer written through the list
    // reaches the operation it waits on.
    return requests.emplace_back(std::make_shared<ReviewOperation>());
  }
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::string& info) override {
    launchedWith.push_back(info);
    return launches.emplace_back(std::make_shared<ReviewOperation>());
  }
};

// Only fills in the operation; the flow notices in a later frame, so run frames before checking
// what came of it.
void Answer(ReviewOperation& op, ReviewErrorCode error, std::string info = {}) {
  op.error = error;
  op.reviewInfo = std::move(info);
  op.done = true;
}

struct JsonCase {
  const char* text;
  int rateUsLevel;
  bool warned;
};

TEST(TryGetJsonTest, GivesTheRecordOrTheFallbackAndWarnsAboutBadText) {
  eng::Log::SetFilterLogType(eng::LogType::Log);  // warnings reach the recorder
  const JsonCase cases[] = {
      {"", 9, false},
      {"{\"RateUsLevel\": 5}", 5, false},
      {"{\"Other\": 1}", 9, false},  // fields it does not name keep the fallback's
      {"not json", 9, true},
      {"{\"RateUsLevel\": \"five\"}", 9, true},
      {"[1, 2]", 9, true},
      {"{\"RateUsLevel\": 5", 9, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new recorder for each case keeps one case's warning from counting for the next.
    spine_test::LogRecorder log;
    RemoteValues fallback;
    // 9 is not the built-in level, which is 2, so a result of 9 can only have come from this
    // fallback.
    fallback.RateUsLevel = 9;
    EXPECT_EQ(RemoteConfigurationSystem::TryGetJson(c.text, fallback).RateUsLevel, c.rateUsLevel);
    EXPECT_EQ(log.HasPrefix(eng::LogType::Warning, "Remote configuration: JSON text is not usable ("), c.warned)
        << log.Dump();
  }
}

class RateUsTest : public PublishingTest {
 protected:
  // The file has to be in the folder before the boot. With null none is written, and the built-in
  // level 2 holds.
  void BootWithRateUs(const std::string* configFile = nullptr) {
    if (configFile) WriteText(folder.path() / RemoteConfigurationSystem::FILE_NAME, *configFile);
    Boot();
    remote = Velk::GetSystem<RemoteConfigurationSystem>();
    auto* object = eng::GameObject::Create("RateUs");
    handler = object->AddComponent<RateUsHandler>();
    handler->reviewService = reviews;
  }
  // The level goes in before the event, because the handler compares it when the request arrives.
  void RequestAtHighest(int highest) {
    Velk::FindRegistered<VelkGames::Systems::Levels::LevelSystem>()->SetLevelIndex(highest);
    RequestRateUsEvent::Create()->Send();
  }
  std::shared_ptr<ScriptedReviews> reviews = std::make_shared<ScriptedReviews>();
  RemoteConfigurationSystem* remote = nullptr;
  RateUsHandler* handler = nullptr;
};

TEST_F(RateUsTest, OnlyTheLevelAfterTheRateUsLevelStartsAFlow) {
  BootWithRateUs();
  ASSERT_EQ(remote->RateUsLevel(), 2);
  // With the rate-us level at 2 only 3 fits; 4 and 10 show that being further on does not count.
  for (int highest : {1, 2, 4, 10}) RequestAtHighest(highest);
  engine.RunFrames(2);
  EXPECT_TRUE(reviews->requests.empty());
  RequestAtHighest(3);
  RequestAtHighest(3);  // two requests, two flows: the service decides about dialogs
  engine.RunFrames(1);
  EXPECT_EQ(reviews->requests.size(), 2u);

  // The handler reads the level anew for each request: at 6, a highest level of 7 starts the third
  // flow.
  remote->RateUsLevel(6);
  RequestAtHighest(7);
  engine.RunFrames(1);
  EXPECT_EQ(reviews->requests.size(), 3u);
}

TEST_F(RateUsTest, TheRateUsLevelComesFromTheDataFolder) {
  const std::string good = "{\"RateUsLevel\": 4}";
  BootWithRateUs(&good);
  EXPECT_EQ(remote->RateUsLevel(), 4);
}

TEST_F(RateUsTest, ABrokenConfigurationFileKeepsTheBuiltInLevelAndSaysSo) {
  const std::string broken = "{\"RateUsLevel\": ";
  BootWithRateUs(&broken);
  EXPECT_EQ(remote->RateUsLevel(), 2);
  EXPECT_TRUE(log.HasPrefix(eng::LogType::Warning, "Remote configuration: remote_config.json is not usable (")) << log.Dump();
}

TEST_F(RateUsTest, TryToShowRunsTheFlowAndLogsAFailedStep) {
  BootWithRateUs();
  handler->TryToShow();
  engine.RunFrames(2);
  ASSERT_EQ(reviews->requests.size(), 1u);
  EXPECT_TRUE(reviews->launches.empty());  // waits for the request's answer
  Answer(*reviews->requests[0], ReviewErrorCode::NoError, "token-1");
  engine.RunFrames(2);
  ASSERT_EQ(reviews->launchedWith, (std::vector<std::string>{"token-1"}));
  Answer(*reviews->launches[0], ReviewErrorCode::LaunchRefused);
  engine.RunFrames(2);
  EXPECT_TRUE(log.Has(eng::LogType::Error, "Error while getting launch flow: LaunchRefused")) << log.Dump();

  handler->TryToShow();
  engine.RunFrames(1);
  Answer(*reviews->requests[1], ReviewErrorCode::NetworkError);
  engine.RunFrames(2);
  EXPECT_TRUE(log.Has(eng::LogType::Error, "Error while getting review flow: NetworkError")) << log.Dump();
  EXPECT_EQ(reviews->launches.size(), 1u);  // no launch after a failed request, and no retry
  // The ended flows let go of every operation they waited on, once.
  for (const auto& op : {reviews->requests[0], reviews->requests[1], reviews->launches[0]})
    EXPECT_EQ(op.use_count(), 2);  // the list's and this loop's
}

TEST_F(RateUsTest, AFlowStoppedWithItsObjectLetsGoOfItsOperation) {
  BootWithRateUs();
  handler->TryToShow();
  engine.RunFrames(1);
  ASSERT_EQ(reviews->requests.size(), 1u);
  EXPECT_GT(reviews->requests[0].use_count(), 1);  // the waiting flow holds it too
  // No frame runs between this and the check, so the flow has to let go during the destruction
  // itself.
  eng::DestroyImmediate(handler->gameObject());
  EXPECT_EQ(reviews->requests[0].use_count(), 1);
}

TEST_F(RateUsTest, ADisabledHandlerIgnoresRequests) {
  BootWithRateUs();
  handler->gameObject()->SetActive(false);
  // 3 would start a flow on an active handler, so only the switched-off object explains the empty
  // list.
  RequestAtHighest(3);
  engine.RunFrames(1);
  EXPECT_TRUE(reviews->requests.empty());
}

}  // namespace
}  // namespace publishing_test
