// The game-state machine: start-up, the moves the game makes, delays, the saved history and
// the ready state's first-level step.
#include <gmock/gmock.h>

#include <limits>

#include "game/flow/levels/LevelSystem.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/flow/states/GameStateList.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/ui/mainwindows/GameFailedWindow.h"
#include "game/ui/mainwindows/GamePlayWindow.h"
#include "game/ui/mainwindows/GameWonWindow.h"
#include "game/ui/mainwindows/MainMenuWindow.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace flow_test {
namespace {

using ::testing::ElementsAre;
using namespace VelkGames::Systems::GameStates;
using namespace VelkGames::Systems::GameStates::Events;
using namespace VelkGames::Systems::Windows::MainUIWindows;
using VelkGames::TypeStack;
using VelkGames::MatchGame::Commons::GameEndData;
using VelkGames::MatchGame::Commons::GameEndType;
using VelkGames::Systems::Levels::LevelSystem;
using VelkGames::Systems::Levels::Events::LevelLoadedEvent;

// Saved histories hold states as these dotted type names, so the tests compare and seed plain
// strings.
const std::string kWonStateName = "VelkGames.Systems.GameStates.GameWonState";
const std::string kInitialStateName = "VelkGames.Systems.GameStates.GameInitialState";

// The recorders are members, so they are listening before StartMachine boots the scene and catch
// the event sent during start-up. The base constructor has already emptied the journal by then.
class GameStateSystemTest : public FlowTest {
 protected:
  // The machine with the game's state list and the four screens it opens.
  void StartMachine(bool useHistory = false, std::function<void(GameStateSystem&)> configure = {}) {
    // The list and the history flag are set inside the boot scene's fill, before the machine wakes
    // and picks its first state. configure runs after the list is made, so it can alter or remove
    // states.
    Boot([useHistory, configure] {
      auto* made = eng::GameObject::Create("GameStateSystem")->AddComponent<GameStateSystem>();
      made->gameStates = MakeGameStateList();
      made->useHistoryForInitialState = useHistory;
      if (configure) configure(*made);
      AddWindowSystem<MainMenuWindow, GamePlayWindow, GameWonWindow, GameFailedWindow>();
    });
    machine = Velk::FindRegistered<GameStateSystem>();
    ASSERT_NE(machine, nullptr);
    engine.Frame();  // windows register with the window system when they start
  }

  // Must come before StartMachine, since the save file is read while booting. The last name is the
  // top of the stack, the state a resumed game starts in. The 4 wins show that counters are loaded
  // too.
  void SeedHistory(const std::vector<std::string>& bottomToTop) {
    SeedSaveFile({{"Velk.Game.History", TypeStack(bottomToTop)}, {"Velk.Game.GamesWon", std::int32_t{4}}});
  }

  // An active object alone is not enough: the window must also be appearing or visible. A window
  // that was never made gives false rather than a crash.
  template <class W>
  bool Showing() {
    W* window = Velk::GetSystem<WindowSystem>()->Get<W>();
    return window && window->gameObject()->activeInHierarchy() && (window->IsAppearing() || window->IsVisible());
  }

  // Sends the event directly with a null level, so the machine can be moved to ready without a
  // level system or a board.
  void LevelLoaded() { LevelLoadedEvent::Create(nullptr)->Send(); }

  GameStateSystem* machine = nullptr;
  EventRecorder<GameInitialEvent> initial{"initial"};
  EventRecorder<GameReadyEvent> ready{"ready"};
  EventRecorder<GamePlayingEvent> playing{"playing"};
  EventRecorder<GamePausedEvent> paused{"paused"};
  EventRecorder<GameWonEvent> won{"won"};
  EventRecorder<GameFailedEvent> failed{"failed"};
  EventRecorder<GamePlayingEndEvent> playingEnd{"playing end"};
};

// The first state goes through the normal entry: it is active, stands alone in the history, and
// its event carries the very object the machine holds as current.
TEST_F(GameStateSystemTest, AFirstRunStartsInTheInitialStateWithTheMainMenu) {
  StartMachine();
  EXPECT_TRUE(machine->IsGameInitialState());
  EXPECT_TRUE(machine->CurrentGameState()->IsStateActive());
  EXPECT_THAT(machine->GameStateHistory().entries(), ElementsAre(kInitialStateName));
  EXPECT_THAT(Journal(), ElementsAre("initial"));
  EXPECT_EQ(initial.last()->GameInitialState(), machine->CurrentGameState());
  EXPECT_TRUE(Showing<MainMenuWindow>());
  EXPECT_TRUE(machine->IsNewUser());
  EXPECT_EQ(machine->GameEndData(), nullptr);
}

// Resuming enters the saved state itself, with no initial event first, and does not push its name
// a second time.
TEST_F(GameStateSystemTest, ASavedWonStateIsResumedWhenTheHistoryIsUsed) {
  SeedHistory({kWonStateName});
  StartMachine(true);
  EXPECT_TRUE(machine->IsGameWon());
  EXPECT_THAT(Journal(), ElementsAre("won"));
  EXPECT_TRUE(Showing<GameWonWindow>());
  EXPECT_THAT(machine->GameStateHistory().entries(), ElementsAre(kWonStateName));
  EXPECT_EQ(machine->GamesWon(), 4);
}

// The old entry stays at the bottom and the initial state is pushed above it. Only the new top is
// entered, so the won window stays closed.
TEST_F(GameStateSystemTest, ASavedStateIsKeptUnderANewInitialEntryWhenTheHistoryIsNotUsed) {
  SeedHistory({kWonStateName});
  StartMachine(false);
  EXPECT_TRUE(machine->IsGameInitialState());
  EXPECT_THAT(machine->GameStateHistory().entries(), ElementsAre(kWonStateName, kInitialStateName));
  EXPECT_THAT(Journal(), ElementsAre("initial"));
  EXPECT_FALSE(Showing<GameWonWindow>());
}

// A saved name that matches no state in the list is not fatal: it is logged as a warning and the
// machine falls back to the initial state.
TEST_F(GameStateSystemTest, ASavedStateTheGameNoLongerKnowsStartsFromTheInitialState) {
  SeedHistory({"VelkGames.Systems.GameStates.GameBonusState"});
  StartMachine(true);
  EXPECT_TRUE(machine->IsGameInitialState());
  EXPECT_THAT(Journal(), ElementsAre("initial"));
  EXPECT_TRUE(log.HasPrefix(eng::LogType::Warning, "The saved game state 'VelkGames.Systems.GameStates.GameBonusState'"));
}

TEST_F(GameStateSystemTest, ALevelPlayedToItsEndGoesThroughReadyPlayingAndWon) {
  StartMachine();
  LevelLoaded();
  // The menu is closed over several frames, so it gets three before it is checked.
  engine.RunFrames(3);
  EXPECT_FALSE(Showing<MainMenuWindow>());
  machine->StartGame();
  engine.Frame();
  EXPECT_TRUE(Showing<GamePlayWindow>());
  machine->WinGame(GameEndData(GameEndType::Won));
  engine.Frame();
  EXPECT_THAT(Journal(), ElementsAre("initial", "ready", "playing", "playing end", "won"));
  EXPECT_TRUE(machine->IsGameWon());
  EXPECT_TRUE(Showing<GameWonWindow>());
  ASSERT_NE(machine->GameEndData(), nullptr);
  EXPECT_EQ(machine->GameEndData()->GameEndType, GameEndType::Won);
  EXPECT_EQ(machine->GamesStarted(), 1);
  EXPECT_EQ(machine->GamesWon(), 1);
  // The state has already changed, but the play window's object is switched off only once it has
  // finished closing.
  engine.RunFrames(3);
  EXPECT_FALSE(Velk::GetSystem<WindowSystem>()->Get<GamePlayWindow>()->gameObject()->activeSelf());
}

// No frame runs between these calls: without a delay each move completes inside its own call. The
// frame afterwards is for the window.
TEST_F(GameStateSystemTest, AFailureKeepsItsEndTypeAndCountsOnce) {
  StartMachine();
  LevelLoaded();
  machine->StartGame();
  machine->FailGame(GameEndData(GameEndType::FailedOutOfTime));
  engine.Frame();
  EXPECT_TRUE(machine->IsGameFailed());
  EXPECT_TRUE(Showing<GameFailedWindow>());
  EXPECT_EQ(machine->GameEndData()->GameEndType, GameEndType::FailedOutOfTime);
  EXPECT_EQ(machine->GamesFailed(), 1);
}

// A second load leaves and re-enters the same state, so ready is sent twice. The last check makes
// sure the state ends up active rather than ended.
TEST_F(GameStateSystemTest, ALevelLoadedWhileReadyRestartsTheReadyState) {
  StartMachine();
  LevelLoaded();
  LevelLoaded();
  EXPECT_EQ(ready.count(), 2);
  EXPECT_THAT(Journal(), ElementsAre("initial", "ready", "ready"));
  EXPECT_TRUE(machine->CurrentGameState()->IsStateActive());
}

// The counter goes up with each call, the state only on the first: 2 games started, 1 playing
// event.
TEST_F(GameStateSystemTest, StartingWhilePlayingCountsTheGameButMovesNothing) {
  StartMachine();
  LevelLoaded();
  machine->StartGame();
  machine->StartGame();
  EXPECT_EQ(machine->GamesStarted(), 2);
  EXPECT_EQ(playing.count(), 1);
}

// Pausing is a full move, so the playing state ends before paused is sent, and resuming enters it
// afresh with a second playing event.
TEST_F(GameStateSystemTest, PausingAndResumingEndsAndRestartsThePlayingState) {
  StartMachine();
  LevelLoaded();
  machine->StartGame();
  machine->PauseGame();
  EXPECT_TRUE(machine->IsGamePaused());
  machine->ResumeGame();
  EXPECT_TRUE(machine->IsGamePlaying());
  EXPECT_THAT(Journal(), ElementsAre("initial", "ready", "playing", "playing end", "paused", "playing"));
}

TEST_F(GameStateSystemTest, AStateWithADelayIsLeftThatMuchGameTimeLater) {
  StartMachine(false, [](GameStateSystem& m) {
    for (auto& state : m.gameStates) {
      // typeid through a reference to the base gives the state's real type, which is how the
      // playing state is picked out.
      const BaseGameState& kind = *state;
      if (typeid(kind) == typeid(GamePlayingState)) state->delayForNextState = 0.5f;
    }
  });
  LevelLoaded();
  machine->StartGame();
  const double askedAt = eng::Time::time();
  machine->WinGame(GameEndData(GameEndType::Won));
  // The win is counted and its end data stored at the call. Only the move waits for the delay.
  EXPECT_EQ(machine->GamesWon(), 1);
  ASSERT_NE(machine->GameEndData(), nullptr);
  EXPECT_TRUE(machine->IsGamePlaying());
  // At 60 frames a second the 0.5 s delay is 30 frames. The bounds allow up to two frames more,
  // and the 120-frame limit ends the wait after 2 s if the move never comes.
  ASSERT_TRUE(engine.RunUntil([&] { return machine->IsGameWon(); }, 120));
  EXPECT_GE(eng::Time::time() - askedAt, 0.5);
  EXPECT_LT(eng::Time::time() - askedAt, 0.5 + 2.0 / 60.0);
  EXPECT_EQ(won.count(), 1);
}

TEST_F(GameStateSystemTest, MovesAskedForBetweenTheHalvesOfAMoveAreIgnored) {
  StartMachine();
  // Asks for a failure while the playing state is ending on the way to won, when the old state has
  // been left and the new one not yet entered.
  struct FailOnPlayingEnd {
    GameStateSystem* machine;
    void On(const GamePlayingEndEvent&) { machine->FailGame(GameEndData(GameEndType::FailedOutOfSpace)); }
  } failer{machine};
  VelkGames::Systems::EventSystem::EventManager::RegisterHandler<GamePlayingEndEvent>(&failer, &FailOnPlayingEnd::On);
  LevelLoaded();
  machine->StartGame();
  machine->WinGame(GameEndData(GameEndType::Won));
  // The handler is registered by the address of a local, so it has to be removed before the test
  // returns.
  VelkGames::Systems::EventSystem::EventManager::UnregisterHandler<GamePlayingEndEvent>(&failer, &FailOnPlayingEnd::On);
  EXPECT_TRUE(machine->IsGameWon());
  EXPECT_EQ(failed.count(), 0);
  EXPECT_EQ(machine->GamesFailed(), 1);  // counted, though its move was ignored
}

TEST_F(GameStateSystemTest, CountersLoadedAtTheirLargestValueStayThere) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // One more on 2147483647 would overflow a signed 32-bit integer, so a counter at its limit must
  // hold its value.
  SeedSaveFile({{"Velk.Game.GamesStarted", kMax}, {"Velk.Game.GamesWon", kMax}, {"Velk.Game.GamesFailed", kMax}});
  StartMachine();
  machine->StartGame();
  machine->WinGame(GameEndData(GameEndType::Won));
  machine->FailGame(GameEndData(GameEndType::FailedOutOfSpace));
  EXPECT_EQ(machine->GamesStarted(), kMax);
  EXPECT_EQ(machine->GamesWon(), kMax);
  EXPECT_EQ(machine->GamesFailed(), kMax);
}

TEST_F(GameStateSystemTest, TheSavedHistoryHoldsOnlyTheStateCurrentAtTheSave) {
  StartMachine();
  for (int i = 0; i < 3; ++i) {
    LevelLoaded();
    machine->StartGame();
    machine->FailGame(GameEndData(GameEndType::FailedOutOfSpace));
  }
  LevelLoaded();
  // One initial entry, three rounds of ready, playing and failed, then a last ready make 1 + 9 + 1
  // = 11 moves, so the history is well filled before the save.
  ASSERT_GE(machine->GameStateHistory().Count(), 10u);
  Velk::GetSystem<SaveSystem>()->SaveAll();
  // Saving trims the machine's live history as well as the stored copy, leaving the current state
  // alone in both.
  EXPECT_THAT(machine->GameStateHistory().entries(), ElementsAre("VelkGames.Systems.GameStates.GameReadyState"));
  const auto& stored = Velk::GetSystem<SaveSystem>()->saveData().at("Velk.Game.History");
  EXPECT_THAT(std::get<TypeStack>(stored).entries(), ElementsAre("VelkGames.Systems.GameStates.GameReadyState"));
}

TEST_F(GameStateSystemTest, AMoveToAStateMissingFromTheListRaisesAnErrorNamingIt) {
  StartMachine(false, [](GameStateSystem& m) {
    // The state is removed before the machine wakes, so the gap is met only when a move needs it.
    // The error then comes straight out of FailGame.
    std::erase_if(m.gameStates, [](auto& s) { return typeid(*s) == typeid(GameFailedState); });
  });
  LevelLoaded();
  try {
    machine->FailGame(GameEndData(GameEndType::FailedOutOfSpace));
    FAIL() << "no error raised";
  } catch (const MissingGameStateError& error) {
    EXPECT_STREQ(error.what(), "There is no state for VelkGames.Systems.GameStates.GameFailedState in the Game State List!");
  }
}

TEST_F(GameStateSystemTest, TheReadyStateShowsTheFirstLevelTutorialAFrameLaterOnlyOnLevelOne) {
  struct Case {
    std::int32_t highestLevel;
    int shown;
  };
  StartMachine();
  eng::GameObject::Create("LevelSystem")->AddComponent<LevelSystem>();
  // Level one comes again after level two to show that the tutorial depends on the level at each
  // entry and is not used up by its first showing.
  for (const Case c : {Case{1, 1}, Case{2, 0}, Case{1, 1}}) {
    SCOPED_TRACE(c.highestLevel);
    int shown = 0;
    Velk::GetSystem<LevelSystem>()->SetLevelIndex(c.highestLevel);
    // Set anew on each pass and before LevelLoaded, because the callback refers to that pass's own
    // counter. One left from an earlier pass would write to a variable that no longer exists.
    std::static_pointer_cast<GameReadyState>(machine->TryGetGameState(typeid(GameReadyState)))
        ->showFirstLevelTutorial = [&shown] { ++shown; };
    LevelLoaded();
    EXPECT_EQ(shown, 0);
    engine.Frame();
    EXPECT_EQ(shown, c.shown);
    // Three further frames show that the tutorial runs once for each entry, not every frame.
    engine.RunFrames(3);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(GameStateSystemTest, LeavingTheReadyStateStopsEveryRoutineOfTheScheduler) {
  StartMachine();
  eng::GameObject::Create("LevelSystem")->AddComponent<LevelSystem>();
  int tutorials = 0;
  std::static_pointer_cast<GameReadyState>(machine->TryGetGameState(typeid(GameReadyState)))->showFirstLevelTutorial =
      [&tutorials] { ++tutorials; };
  bool otherRoutineEnded = false;
  // This routine has nothing to do with the ready state. The flag is passed as a parameter because
  // the coroutine keeps its parameters, whereas a capture would vanish with the temporary lambda.
  eng::RoutineScheduler::Run([](bool& ended) -> eng::Routine {
    co_await eng::Seconds{1};
    ended = true;
  }(otherRoutineEnded));
  LevelLoaded();
  machine->StartGame();  // before the ready state's one frame is over
  // 90 frames are 1.5 s, enough for the one-second wait to finish had the routine lived. The flag
  // stays false because leaving the ready state stopped it along with the tutorial.
  engine.RunFrames(90);
  EXPECT_EQ(tutorials, 0);
  EXPECT_FALSE(otherRoutineEnded);
}

}  // namespace
}  // namespace flow_test
