// The board's meshes: every piece of a built board gets a renderer, pieces alike share one
// mesh on this board and the next, meshes stand where their pieces' colliders are, broken
// ice stops drawing, and a dressed board plays exactly as a bare one.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"
#include "game/puzzle/visuals/BoardShapeMeshes.h"
#include "game/puzzle/visuals/IceBreakFade.h"
#include "game/puzzle/visuals/LiftCue.h"
#include "game/puzzle/visuals/PlateDirectionMark.h"
#include "game/puzzle/blocks/Block.h"
#include "tests/game/puzzle/visuals/VisualsTestSupport.h"

namespace visuals_test {
namespace {

using Board::BoardShapeMeshes;

const char* KindName(VisualKind kind) {
  switch (kind) {
    case VisualKind::Board: return "board";
    case VisualKind::Plate: return "plate";
    case VisualKind::PlateHole: return "plate hole";
    case VisualKind::BoardHole: return "board hole";
    case VisualKind::UnavailableSign: return "unavailable sign";
    case VisualKind::ScrewHead: return "screw head";
    case VisualKind::IcePiece: return "ice piece";
    case VisualKind::IceBreak: return "ice break";
  }
  return "?";
}

// The plate visual of the plate named `name`.
BoardVisual* Plate(const eng::GameObject& root, const std::string& name) {
  for (BoardVisual* plate : VisualsOf(root, VisualKind::Plate))
    if (plate->gameObject()->name() == name) return plate;
  return nullptr;
}

// The ring of the hole that lies in the given plate.
BoardVisual* HoleIn(const BoardVisual& plate) {
  auto rings = plate.gameObject()->GetComponentsInChildren<BoardVisual>(true);
  auto ring = std::find_if(rings.begin(), rings.end(), [](BoardVisual* v) { return v->kind == VisualKind::PlateHole; });
  return ring == rings.end() ? nullptr : *ring;
}

class BoardDresserTest : public ::testing::Test {
 protected:
  // Frames of a sixtieth of a second, so short effects can be watched.
  Bot::HeadlessGame game{1.0 / 60.0};
  Board::BoardMeshCache cache;
  VelkGames::Tavron::Levels::LevelFile level = ParseBoard(kEveryPieceBoard);
};

TEST_F(BoardDresserTest, EveryPieceGetsARendererWithAMeshOfItsShapeAndItsColour) {
  Bot::BoardSession session(game, level);
  eng::GameObject& root = *game.board();
  const auto visuals = root.GetComponentsInChildren<BoardVisual>(true);
  EXPECT_EQ(Board::BoardDresser::Dress(root, cache), static_cast<int>(visuals.size()));

  std::set<VisualKind> kinds;
  for (const BoardVisual* visual : visuals) {
    kinds.insert(visual->kind);
    const eng::MeshRenderer* renderer = RendererOf(*visual);
    ASSERT_NE(renderer, nullptr) << KindName(visual->kind) << " " << visual->gameObject()->name();
    ASSERT_TRUE(renderer->mesh() && !renderer->mesh()->empty()) << KindName(visual->kind);
    // Holes and the unavailable mark have their colours baked in; everything else is tinted.
    const bool baked = !BoardShapeMeshes::TakesTint(visual->kind);
    EXPECT_EQ(renderer->color(), baked ? eng::Color::White() : visual->colour) << KindName(visual->kind);
  }
  EXPECT_EQ(kinds.size(), 8u) << "the board should hold a piece of every kind";
  EXPECT_EQ(Board::BoardDresser::Dress(root, cache), 0) << "a dressed board is left as it is";
}

TEST_F(BoardDresserTest, PiecesAlikeShareOneMeshOnThisBoardAndTheNext) {
  std::size_t builtForTheFirstBoard = 0;
  {
    Bot::BoardSession session(game, level);
    eng::GameObject& root = *game.board();
    Board::BoardDresser::Dress(root, cache);
    const BoardVisual *red = Plate(root, "red"), *blue = Plate(root, "blue"), *green = Plate(root, "green");
    ASSERT_TRUE(red && blue && green);
    EXPECT_EQ(RendererOf(*red)->mesh(), RendererOf(*blue)->mesh()) << "one outline, two colours, one mesh";
    EXPECT_NE(RendererOf(*red)->mesh(), RendererOf(*green)->mesh());
    // A plate's hole is rimmed in a shade of its plate, so red and blue holes differ.
    EXPECT_NE(RendererOf(*HoleIn(*red))->mesh(), RendererOf(*HoleIn(*blue))->mesh());

    for (VisualKind kind : {VisualKind::BoardHole, VisualKind::UnavailableSign}) {
      std::set<const eng::Mesh*> meshes;
      for (const BoardVisual* visual : VisualsOf(root, kind)) meshes.insert(RendererOf(*visual)->mesh().get());
      EXPECT_EQ(meshes.size(), 1u) << KindName(kind);
    }
    // Screws differ only by the angle of their slot: one mesh per angle.
    std::map<float, std::set<const eng::Mesh*>> screwsByAngle;
    for (const BoardVisual* screw : VisualsOf(root, VisualKind::ScrewHead))
      screwsByAngle[Board::BoardShape::Of(*screw).slotAngle].insert(RendererOf(*screw)->mesh().get());
    std::set<const eng::Mesh*> screwMeshes;
    for (const auto& [angle, meshes] : screwsByAngle) {
      EXPECT_EQ(meshes.size(), 1u) << "screws with slots at " << angle << " degrees";
      screwMeshes.insert(meshes.begin(), meshes.end());
    }
    EXPECT_EQ(screwMeshes.size(), screwsByAngle.size());
    // The pieces' and the plates' shadows'; a plate's direction mark is drawn for where it
    // lies on its plate, so it is made for that plate alone and never kept, and the lifted
    // screw's ring is the board's own.
    std::set<const eng::Mesh*> distinct;
    for (const eng::MeshRenderer* renderer : root.GetComponentsInChildren<eng::MeshRenderer>(true)) {
      const std::string& name = renderer->gameObject()->name();
      if (name != Board::PlateDirectionMark::OBJECT_NAME && name != Board::LiftCue::OBJECT_NAME)
        distinct.insert(renderer->mesh().get());
    }
    EXPECT_EQ(cache.size(), distinct.size());
    builtForTheFirstBoard = cache.built();
  }
  Bot::BoardSession again(game, level);
  Board::BoardDresser::Dress(*game.board(), cache);
  EXPECT_EQ(cache.built(), builtForTheFirstBoard) << "the same board again needs no new mesh";
}

TEST_F(BoardDresserTest, ShapesNoBoardUsesAreLetGo) {
  {
    Bot::BoardSession session(game, level);
    Board::BoardDresser::Dress(*game.board(), cache);
    cache.DropUnused();
    EXPECT_GT(cache.size(), 0u) << "the live board's meshes stay";
  }
  cache.DropUnused();
  EXPECT_EQ(cache.size(), 0u);
}

// Where each mesh lies along z in its object's space, against what the board's rules use:
// a plate's collider is centred on its object, a screw's head is seated on its mesh parent,
// the rings lie on their object's plane and the board's panel stays behind it.
TEST_F(BoardDresserTest, MeshesStandWhereTheirPiecesAre) {
  Bot::BoardSession session(game, level);
  eng::GameObject& root = *game.board();
  Board::BoardDresser::Dress(root, cache);
  struct Case {
    VisualKind kind;
    float nearest, farthest;  // z of the mesh's vertices
  };
  const float plate = VisualsOf(root, VisualKind::Plate).front()->thickness;
  const float ice = VisualsOf(root, VisualKind::IcePiece).front()->thickness;
  const Case cases[] = {
      {VisualKind::Board, 0, BoardShapeMeshes::BOARD_DEPTH},
      {VisualKind::Plate, -plate / 2, plate / 2},
      {VisualKind::IcePiece, -ice / 2, ice / 2},
      {VisualKind::PlateHole, 0, 0},
      {VisualKind::BoardHole, 0, 0},
      {VisualKind::ScrewHead, -BoardShapeMeshes::SCREW_HEAD_HEIGHT, BoardShapeMeshes::SHAFT_LENGTH},
  };
  for (const Case& c : cases) {
    const eng::Mesh& mesh = *RendererOf(*VisualsOf(root, c.kind).front())->mesh();
    auto [low, high] = std::minmax_element(mesh.vertices().begin(), mesh.vertices().end(),
                                           [](const eng::Vector3& a, const eng::Vector3& b) { return a.z < b.z; });
    EXPECT_NEAR(low->z, c.nearest, 1e-5f) << KindName(c.kind);
    EXPECT_NEAR(high->z, c.farthest, 1e-5f) << KindName(c.kind);
  }
  // The panel and its frame reach past the board's edge, under plates that lie along it.
  const BoardVisual& board = *VisualsOf(root, VisualKind::Board).front();
  float right = 0;
  for (const eng::Vector3& v : RendererOf(board)->mesh()->vertices()) right = std::max(right, v.x);
  float edge = 0;
  for (const eng::Vector2& p : board.outline) edge = std::max(edge, p.x);
  EXPECT_NEAR(right, edge + BoardShapeMeshes::BOARD_PADDING + BoardShapeMeshes::FRAME_WIDTH, 1e-4f);
}

// Under a perspective camera a screw head lines up with its hole only if both lie at one
// depth: every head sits on the face of its hole's ring, in a plate or in the board, and
// follows its screw into the next hole.
TEST_F(BoardDresserTest, ScrewHeadsSitOnTheFaceOfTheirHoles) {
  Bot::BoardSession session(game, level);
  eng::GameObject& root = *game.board();
  Board::BoardDresser::Dress(root, cache);
  const auto* index = root.GetComponent<Board::BoardIndex>();
  ASSERT_NE(index, nullptr);
  auto checkSeated = [&](const char* when) {
    for (const BoardVisual* head : VisualsOf(root, VisualKind::ScrewHead)) {
      const auto* screw = head->GetComponentInParent<VelkGames::Tavron::Screws::Screw>();
      ASSERT_TRUE(screw && screw->Slot()) << when;
      const VelkGames::Tavron::Screws::Slot& slot = *screw->Slot();
      const eng::GameObject* ring = slot.block() ? slot.HoleSelf() : slot.HolePlatform();
      ASSERT_NE(ring, nullptr);
      const eng::Vector3 at = head->transform()->position(), face = ring->transform().position();
      EXPECT_NEAR(at.x, face.x, 1e-4f) << screw->gameObject()->name() << " " << when;
      EXPECT_NEAR(at.y, face.y, 1e-4f) << screw->gameObject()->name() << " " << when;
      EXPECT_NEAR(at.z, face.z, 1e-4f) << screw->gameObject()->name() << " " << when;
    }
  };
  game.Frame();
  checkSeated("at the start");
  // From a plate's hole, two layers of plates apart, into a board hole.
  ASSERT_TRUE(session.Play({"c", "f2"}));
  checkSeated("after a move");
}

// Each plate casts a shadow on the board: behind every hole, so it never hides one, farther
// to the lower right the higher the plate's layer, and it slides off with its plate.
TEST_F(BoardDresserTest, PlatesCastShadowsThatShowTheirLayer) {
  Bot::BoardSession session(game, level);
  eng::GameObject& root = *game.board();
  Board::BoardDresser::Dress(root, cache);
  const float boardFace = VisualsOf(root, VisualKind::Board).front()->transform()->position().z;
  std::map<int, float> offsetByLayer;
  for (const BoardVisual* plate : VisualsOf(root, VisualKind::Plate)) {
    const eng::Transform* shadow = plate->transform()->Find("Shadow");
    ASSERT_NE(shadow, nullptr) << plate->gameObject()->name();
    ASSERT_NE(shadow->gameObject()->GetComponent<eng::MeshRenderer>(), nullptr);
    const eng::Vector3 at = shadow->position(), from = plate->transform()->position();
    EXPECT_LT(at.z, boardFace) << "in front of the board";
    for (const BoardVisual* hole : VisualsOf(root, VisualKind::BoardHole))
      EXPECT_GT(at.z, hole->transform()->position().z) << "behind the holes";
    EXPECT_GT(at.x - from.x, 0) << "to the right";
    EXPECT_NEAR(at.x - from.x, from.y - at.y, 1e-5f) << "and as far down";
    offsetByLayer[plate->layer] = at.x - from.x;
  }
  ASSERT_EQ(offsetByLayer.size(), 2u);
  EXPECT_LT(offsetByLayer[0], offsetByLayer[1]) << "a higher plate's shadow falls farther";
}

// The unavailable mark lies on the board's plane, over its hole's ring and under every
// plate, so a plate lying across its hole covers it; and it shows only while the hole is
// not available.
TEST_F(BoardDresserTest, UnavailableSignsLieUnderEveryPlate) {
  Bot::BoardSession session(game, level);
  eng::GameObject& root = *game.board();
  Board::BoardDresser::Dress(root, cache);
  float nearestPlateBack = 1e9f;
  for (const BoardVisual* plate : VisualsOf(root, VisualKind::Plate))
    nearestPlateBack = std::min(nearestPlateBack, plate->transform()->position().z + plate->thickness / 2);
  for (const BoardVisual* sign : VisualsOf(root, VisualKind::UnavailableSign)) {
    const float z = sign->transform()->position().z;
    EXPECT_GT(z, nearestPlateBack) << "behind the back of every plate";
    const auto* slot = sign->GetComponentInParent<VelkGames::Tavron::Screws::Slot>(true);
    ASSERT_NE(slot, nullptr);
    EXPECT_LT(z, slot->HolePlatform()->transform().position().z) << "in front of the hole's ring";
  }
  ASSERT_TRUE(session.Settle());
  for (const BoardVisual* sign : VisualsOf(root, VisualKind::UnavailableSign)) {
    const auto* slot = sign->GetComponentInParent<VelkGames::Tavron::Screws::Slot>(true);
    EXPECT_EQ(sign->gameObject()->activeInHierarchy(), !slot->IsAvailable()) << slot->gameObject()->name();
  }
}

TEST_F(BoardDresserTest, IcePiecesStopDrawingAsTheyBreakAndTheSheetGoesWithTheLast) {
  Bot::BoardSession session(game, level);
  eng::GameObject& root = *game.board();
  Board::BoardDresser::Dress(root, cache);
  const auto pieces = VisualsOf(root, VisualKind::IcePiece);
  const auto marks = VisualsOf(root, VisualKind::IceBreak);
  ASSERT_EQ(pieces.size(), 3u);
  ASSERT_EQ(marks.size(), 3u);
  auto drawnCount = [](const std::vector<BoardVisual*>& visuals) {
    return std::count_if(visuals.begin(), visuals.end(), [](BoardVisual* v) { return Drawn(*v); });
  };
  EXPECT_EQ(drawnCount(pieces), 3);
  EXPECT_EQ(drawnCount(marks), 0);

  ASSERT_EQ(session.TapHole("a"), Bot::BoardSession::TapResult::Done);
  ASSERT_TRUE(session.Settle());
  ASSERT_EQ(session.TapHole("f1"), Bot::BoardSession::TapResult::Done);  // the screw is driven in
  EXPECT_FALSE(Drawn(*pieces[0]));
  EXPECT_TRUE(Drawn(*pieces[1]) && Drawn(*pieces[2]));
  EXPECT_TRUE(Drawn(*marks[0])) << "the break leaves its mark";
  const float markAlpha = RendererOf(*marks[0])->color().a;
  session.RunFor(Board::IceBreakFade::FADE_SECONDS / 2);
  EXPECT_LT(RendererOf(*marks[0])->color().a, markAlpha) << "and the mark fades";
  session.RunFor(Board::IceBreakFade::FADE_SECONDS);
  EXPECT_FALSE(Drawn(*marks[0])) << "until it is gone";

  ASSERT_TRUE(session.Settle());
  ASSERT_TRUE(session.Play({"b", "f2"}));
  ASSERT_TRUE(session.Play({"c", "a"}));
  // The sheet vanishes a second after its last piece broke (the level is won by then, so the
  // session would run no more frames).
  for (int frame = 0; frame < 90; ++frame) game.Frame();
  EXPECT_EQ(drawnCount(pieces), 0);
  EXPECT_EQ(drawnCount(marks), 0);
}

// The board's rules never see the meshes: the same taps on a bare and on a dressed board
// give the same events at the same times and the same verdict.
TEST_F(BoardDresserTest, ADressedBoardPlaysExactlyAsABareOne) {
  struct Play {
    std::vector<std::string> events;
    Bot::Outcome outcome = Bot::Outcome::Unfinished;
    double time = 0;
  };
  auto play = [&](bool dressed) {
    Bot::BoardSession session(game, level);
    if (dressed) Board::BoardDresser::Dress(*game.board(), cache);
    for (const Bot::HoleMove& move : {Bot::HoleMove{"a", "f1"}, Bot::HoleMove{"b", "f2"}, Bot::HoleMove{"c", "a"}})
      EXPECT_TRUE(session.Play(move)) << move.from << " to " << move.to;
    session.RunFor(2);
    Play result{{}, session.outcome(), session.PlayTime()};
    for (const Bot::BoardEvent& e : session.events())
      result.events.push_back(std::string(Bot::BoardEventKindName(e.kind)) + " " + e.screw + " " + e.hole + " " +
                              e.plate + " @" + std::to_string(e.time));
    return result;
  };
  const Play bare = play(false);
  const Play dressed = play(true);
  EXPECT_EQ(bare.outcome, Bot::Outcome::Won);
  EXPECT_EQ(dressed.outcome, bare.outcome);
  EXPECT_EQ(dressed.time, bare.time);
  EXPECT_THAT(dressed.events, ::testing::ElementsAreArray(bare.events));
  EXPECT_FALSE(bare.events.empty());
}

}  // namespace
}  // namespace visuals_test

namespace visuals_test {
namespace {

bool InsideOutline(const std::vector<eng::Vector3>& outline, const eng::Vector2& p) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const eng::Vector3 &a = outline[i], &b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Each plate's mark lies on its face, within it and clear of every hole's ring, and points
// the way the plate will slide: the point farthest ahead is the chevrons' tip on their middle
// line, the points farthest back are their arms' ends on either side.
TEST(PlateDirectionMarkTest, EachPlateCarriesChevronsOnItsFacePointingItsWayClearOfEveryHole) {
  Bot::HeadlessGame game{1.0 / 60.0};
  Board::BoardMeshCache cache;
  const auto level = ParseBoard(kEveryPieceBoard);
  Bot::BoardSession session(game, level);
  eng::GameObject& root = *game.board();
  Board::BoardDresser::Dress(root, cache);
  std::vector<BoardVisual*> holes = VisualsOf(root, VisualKind::BoardHole);
  for (BoardVisual* ring : VisualsOf(root, VisualKind::PlateHole)) holes.push_back(ring);
  const auto plates = VisualsOf(root, VisualKind::Plate);
  ASSERT_EQ(plates.size(), 3u);
  for (const BoardVisual* plate : plates) {
    SCOPED_TRACE(plate->gameObject()->name());
    const eng::Transform* mark = plate->transform()->Find(Board::PlateDirectionMark::OBJECT_NAME);
    ASSERT_NE(mark, nullptr);
    const auto* renderer = mark->gameObject()->GetComponent<eng::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->mesh() && !renderer->mesh()->empty());
    const eng::Vector3 ahead3 = plate->GetComponent<VelkGames::Tavron::Blocks::Block>()->Direction();
    const eng::Vector2 ahead = glm::normalize(eng::Vector2(ahead3.x, ahead3.y)), side(-ahead.y, ahead.x);
    const float face = plate->transform()->position().z - plate->thickness / 2;
    const auto outline = plate->WorldOutline();
    std::vector<eng::Vector2> points;
    for (const eng::Vector3& v : renderer->mesh()->vertices()) {
      const eng::Vector3 world = mark->TransformPoint(v);
      EXPECT_LT(world.z, face) << "in front of the plate's face";
      EXPECT_GT(world.z, face - 0.01f) << "and on it";
      points.push_back({world.x, world.y});
      EXPECT_TRUE(InsideOutline(outline, points.back())) << world.x << ", " << world.y;
      for (const BoardVisual* hole : holes) {
        const eng::Vector3 at = hole->transform()->position();
        EXPECT_GE(glm::length(points.back() - eng::Vector2(at.x, at.y)), hole->radius) << "over " << hole->gameObject()->name();
      }
    }
    eng::Vector2 centre(0);
    for (const auto& p : points) centre += p / float(points.size());
    auto along = [&](const eng::Vector2& p) { return glm::dot(p - centre, ahead); };
    auto across = [&](const eng::Vector2& p) { return glm::dot(p - centre, side); };
    const auto [back, front] = std::minmax_element(points.begin(), points.end(),
                                                   [&](const auto& a, const auto& b) { return along(a) < along(b); });
    EXPECT_NEAR(across(*front), 0, 0.02f) << "the tip is on the middle line";
    EXPECT_GT(std::abs(across(*back)), 0.05f) << "the arms end to the side";
  }
}

TEST(PlateDirectionMarkTest, TheMarkGoesWhereNoPlateAboveHidesIt) {
  using Mark = Board::PlateDirectionMark;
  const std::vector<eng::Vector2> bar{{-2, 0}, {2, 0}, {2, 1}, {-2, 1}};
  // A hole on the right: the room is on the left, unless a plate above covers the left half.
  const std::vector<Mark::Obstacle> hole{{{1.5f, 0.5f}, 0.3f}};
  const auto open = Mark::FindSpot(bar, hole, [](const eng::Vector2&, float) { return false; });
  ASSERT_TRUE(open);
  EXPECT_LT(open->at.x, 0);
  const auto aside = Mark::FindSpot(bar, hole, [](const eng::Vector2& p, float reach) { return p.x - reach < 0; });
  ASSERT_TRUE(aside);
  EXPECT_GT(aside->at.x - Mark::Reach(aside->room), 0) << "clear of the covered half";
  // Nowhere uncovered: still marked, where the room is.
  const auto under = Mark::FindSpot(bar, hole, [](const eng::Vector2&, float) { return true; });
  ASSERT_TRUE(under);
  EXPECT_NEAR(under->room, open->room, 1e-4f);
  // A plate too small for any mark gets none.
  EXPECT_FALSE(Mark::FindSpot({{0, 0}, {0.2f, 0}, {0.2f, 0.2f}, {0, 0.2f}}, {}, [](const eng::Vector2&, float) { return false; }));
}

}  // namespace
}  // namespace visuals_test
