/*
 * Checks how a line renderer stores its points, refuses bad indices and counts, turns local points
 * into world points, and blends width and colour from start to end. The point count sets the valid
 * index range, so it has to be set, directly or through SetPositions, before single points are
 * written.
 */
#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using namespace eng;

TEST_F(RenderTest, LineRendererKeepsItsPoints) {
  auto* line = GameObject::Create("rope")->AddComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 0);
  line->setPositionCount(3);
  line->SetPosition(0, {1, 2, 3});
  line->SetPosition(2, {-1, 0, 0});
  EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3));
  EXPECT_EQ(line->GetPosition(1), Vector3(0)) << "new points start at the origin";
  // Shrinking cuts from the end: (-1, 0, 0) at index 2 goes and the first two points stay.
  line->setPositionCount(2);
  EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{1, 2, 3}, {0, 0, 0}}));
  // Replaces the whole list and its count, so no setPositionCount is needed first.
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  EXPECT_EQ(line->positionCount(), 4);
}

TEST_F(RenderTest, LineRendererRefusesIndicesOutsideItsPoints) {
  eng::testing::LogRecorder log;
  auto* line = GameObject::Create("rope")->AddComponent<LineRenderer>();
  line->setPositionCount(2);
  // With two points, 2 is the first index past the end; a refused write neither changes a point
  // nor grows the list.
  line->SetPosition(2, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}}));
  // A bad read logs an error and falls back to the origin.
  EXPECT_EQ(line->GetPosition(5), Vector3(0));
  EXPECT_TRUE(log.Has(LogType::Error, "SetPosition index 2 is outside 0..1"));
  EXPECT_TRUE(log.Has(LogType::Error, "GetPosition index 5"));
  // A negative count is refused, not clamped to 0, so both points survive.
  line->setPositionCount(-3);
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_TRUE(log.Has(LogType::Warning, "negative"));
}

TEST_F(RenderTest, LineRendererLocalPointsFollowItsTransform) {
  GameObject* go = GameObject::Create("rope");
  go->transform().setPosition({10, 0, 0});
  go->transform().setLocalScale(Vector3(2));
  auto* line = go->AddComponent<LineRenderer>();
  line->SetPositions({{1, 1, 0}});
  EXPECT_EQ(line->GetWorldPosition(0), Vector3(1, 1, 0)) << "world space by default";
  line->setUseWorldSpace(false);
  // Scale first, then position: x = 1 * 2 + 10 = 12 and y = 1 * 2 + 0 = 2.
  EXPECT_EQ(line->GetWorldPosition(0), Vector3(12, 2, 0));
}

TEST_F(RenderTest, LineRendererBlendsWidthAndColourAlongTheLine) {
  auto* line = GameObject::Create("rope")->AddComponent<LineRenderer>();
  line->setStartWidth(0.2f);
  line->setEndWidth(0.6f);
  line->setStartColor(Color(1, 0, 0, 1));
  line->setEndColor(Color(0, 0, 1, 0));
  // 0.2 + (0.6 - 0.2) * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.4f);
  EXPECT_EQ(line->ColorAt(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
  // A position past the end is clamped to 1 and gives the end colour.
  EXPECT_EQ(line->ColorAt(2), line->endColor());
}
