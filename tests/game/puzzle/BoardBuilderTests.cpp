// The board builder: what a level file becomes, the convex pieces of concave plates, and the
// camera framing the board on portrait screens.
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "game/puzzle/blocks/OutDetector.h"
#include "game/puzzle/board/BoardDimensions.h"
#include "game/puzzle/board/BoardLayers.h"
#include "game/puzzle/board/BoardPalette.h"
#include "game/puzzle/board/BoardVisual.h"
#include "game/puzzle/board/ConvexPieces.h"
#include "game/puzzle/levelfile/PlateGeometry.h"
#include "game/puzzle/levelfile/Polygon2D.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace puzzle_test {
namespace {

namespace Board = VelkGames::Tavron::Board;
namespace Levels = VelkGames::Tavron::Levels;
using Board::BoardVisual;
using Board::VisualKind;
using Levels::Polygon;

// An L-shaped plate over a 2 x 2 block of cells, its top-right cell missing: the hole
// "notch" lies in the missing cell, "covered" under the filled cell beside it.
constexpr const char* kLShape = R"({
  "id": "l-shape",
  "stuckTime": 2.5,
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "pin", "x": -0.5, "y": -0.5 }, { "name": "notch", "x": 0.5, "y": 0.5 },
             { "name": "covered", "x": -0.5, "y": 0.5 }, { "name": "free", "x": 2, "y": -3 } ],
  "plates": [ { "name": "ell", "colour": "#40A860", "layer": 2, "direction": "down",
                "grid": { "x": -1, "y": 1, "rows": ["#.", "##"] }, "cornerRadius": 0.1,
                "holes": [ { "hole": "pin", "x": -0.5, "y": -0.5 } ] } ],
  "screws": [ { "name": "s", "hole": "pin", "colour": "#102030" }, { "name": "plain", "hole": "free" } ],
  "exits": [ "bottom" ]
})";

// Parses and builds the L-shaped board afresh before each test, so every test starts from the same
// four holes, one plate and two screws, and none can see what another has moved.
class BoardBuilderTest : public BoardTest {
 protected:
  void SetUp() override { Load(kLShape); }
};

TEST_F(BoardBuilderTest, TheBoardCarriesItsWatcherItsNamesAndItsPieces) {
  EXPECT_EQ(board->name(), "l-shape");
  // The file's stuckTime ends up as the handler's fail-check duration.
  EXPECT_FLOAT_EQ(handler->failCheckDuration, 2.5f);
  for (const char* hole : {"pin", "notch", "covered", "free"}) {
    // The assertion has to stop the test on a null slot, because the next two lines dereference
    // the same lookup.
    ASSERT_NE(index->FindSlot(hole), nullptr) << hole;
    EXPECT_EQ(index->FindSlot(hole)->gameObject()->name(), hole);
    EXPECT_EQ(index->FindSlot(hole)->gameObject()->layer(), eng::Layers::Slot);
  }
  // Looking up an unknown name gives null rather than an error, for slots and screws alike.
  EXPECT_EQ(index->FindSlot("nowhere"), nullptr);
  EXPECT_EQ(index->FindScrew("nothing"), nullptr);

  Block* ell = BlockNamed("ell");
  // A slot knows its plate only when the plate lists that hole. The plate lists "pin" but not
  // "notch", so "notch" belongs to no block even though it lies inside the plate's bounding
  // square.
  EXPECT_EQ(SlotNamed("pin")->block(), ell);
  EXPECT_EQ(SlotNamed("notch")->block(), nullptr);
  EXPECT_EQ(HoleOf("s"), "pin");
  EXPECT_EQ(handler->Blocks().size(), 1u);
  // Each hole in the file makes a slot, including "covered", which starts out behind the plate.
  EXPECT_EQ(handler->Slots().size(), 4u);
  // Exit trigger and detector for the one side the file names.
  eng::Transform* exit = board->transform().Find("Exit bottom");
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(exit->gameObject()->GetComponent<eng::BoxCollider>()->isTrigger());
  EXPECT_NE(exit->gameObject()->GetComponent<VelkGames::Tavron::Blocks::OutDetector>(), nullptr);
  // Only "bottom" is in the file's exits, so no other side may get an exit object. The top side
  // stands in for the rest.
  EXPECT_EQ(board->transform().Find("Exit top"), nullptr);
}

TEST_F(BoardBuilderTest, EveryPieceCarriesWhatARendererDrawsItBy) {
  const BoardVisual* plate = BlockNamed("ell")->GetComponent<BoardVisual>();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->kind, VisualKind::Plate);
  EXPECT_EQ(plate->layer, 2);
  EXPECT_FLOAT_EQ(plate->cornerRadius, 0.1f);
  // The file's #40A860 splits into one byte per channel, each divided by 255. Six digits carry no
  // alpha, so the plate must come out opaque.
  EXPECT_EQ(plate->colour, (eng::Color{0x40 / 255.0f, 0xA8 / 255.0f, 0x60 / 255.0f, 1}));
  // The outline in the world is the file's outline, on the plate's layer.
  std::vector<eng::Vector3> world = plate->WorldOutline();
  // The expected outline comes from parsing the same text again. It is turned counter-clockwise
  // because the loop below compares corner by corner, so both lists need the same winding and the
  // same starting corner.
  const Polygon expected = Levels::CounterClockwise(Levels::PlateOutline(
      Levels::ParseLevelFile(kLShape, "l.json").level->plates[0]));
  // This must stop the test on a mismatch, since the loop indexes the expected outline by the
  // world outline's size.
  ASSERT_EQ(world.size(), expected.size());
  for (size_t i = 0; i < world.size(); ++i) {
    EXPECT_NEAR(world[i].x, expected[i].x, 1e-5);
    EXPECT_NEAR(world[i].y, expected[i].y, 1e-5);
    EXPECT_FLOAT_EQ(world[i].z, Levels::LayerZ(2));
  }

  // The ring hangs on the slot's plate side, so it exists for "pin", which the plate lists, and is
  // null for "free" below.
  const BoardVisual* ring = SlotNamed("pin")->HoleSelf()->GetComponent<BoardVisual>();
  EXPECT_EQ(ring->kind, VisualKind::PlateHole);
  EXPECT_FLOAT_EQ(ring->radius, Board::BoardDimensions::HOLE_RADIUS);
  EXPECT_EQ(SlotNamed("free")->HoleSelf(), nullptr);  // a board hole has no plate ring
  EXPECT_EQ(SlotNamed("free")->HolePlatform()->GetComponent<BoardVisual>()->kind, VisualKind::BoardHole);

  const BoardVisual* head = ScrewNamed("s")->meshParent->GetComponent<BoardVisual>();
  EXPECT_EQ(head->kind, VisualKind::ScrewHead);
  EXPECT_EQ(head->colour, (eng::Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));
  // The file gives "plain" no colour, so its head falls back to the palette's screw colour.
  EXPECT_EQ(ScrewNamed("plain")->meshParent->GetComponent<BoardVisual>()->colour,
            Board::BoardPalette::SCREW);
  // Screws are drawn in front of every plate of the board.
  EXPECT_LT(ScrewNamed("s")->meshParent->transform().position().z, world[0].z - Board::BoardDimensions::PLATE_THICKNESS / 2);
}

// The missing cell spans x 0..1 and y 0..1, with "notch" at its centre (0.5, 0.5). A single hull
// would close the L along the line from (1, 0) to (0, 1), which runs straight through that point,
// so the hole is free only if the plate collides as separate convex pieces.
TEST_F(BoardBuilderTest, AHoleInAConcavePlatesNotchIsFreeAndOneUnderItIsNot) {
  EXPECT_TRUE(SlotNamed("notch")->IsAvailable());
  EXPECT_FALSE(SlotNamed("covered")->IsAvailable());
  // The plate is two convex colliders, not its hull.
  EXPECT_EQ(BlockNamed("ell")->gameObject()->GetComponents<eng::MeshCollider>().size(), 2u);
  // Playing a real move into the notch shows that the availability reported above also holds for a
  // screw.
  Move("plain", "notch");
  EXPECT_EQ(HoleOf("plain"), "notch");
}

// Areas are signed, so a piece wound the wrong way lowers the sum instead of adding to it. A gap
// lowers it too, while an overlap raises it.
double TotalArea(const std::vector<Polygon>& pieces) {
  double area = 0;
  for (const Polygon& piece : pieces) area += Levels::SignedArea(piece);
  return area;
}

TEST(ConvexPieces, PiecesAreConvexAndCoverExactlyTheOutline) {
  struct Case {
    const char* name;
    std::vector<Polygon> pieces;
    double area;
    size_t count;
  };
  // Five filled cells of side 1 give area 5, and two rectangles are enough to cover them.
  const Levels::PlateGrid ell{{0, 3}, 1, {"#..", "#..", "###"}};
  // Four filled cells of side 0.5 cover 0.25 each, so the area is 1 and not 4. This catches a cell
  // size that is ignored.
  const Levels::PlateGrid tee{{0, 2}, 0.5f, {"###", ".#."}};
  const Polygon arrow{{0, 0}, {4, 0}, {4, 1}, {2, 3}, {0, 1}};                // convex
  // The 3 x 2 rectangle has area 6 and the V takes away 0.5, leaving 5.5. Its seven corners
  // triangulate into 7 - 2 = 5 triangles, the count expected below, whereas the convex polygon
  // above has to stay in one piece.
  const Polygon notch{{0, 0}, {3, 0}, {3, 2}, {2, 2}, {1.5f, 1}, {1, 2}, {0, 2}};  // a V cut from the top
  const Case cases[] = {
      {"L grid", Board::GridPieces(ell), 5, 2},
      {"T grid of half cells", Board::GridPieces(tee), 1, 2},
      {"convex polygon", Board::OutlinePieces(arrow), Levels::SignedArea(arrow), 1},
      {"notched polygon", Board::OutlinePieces(notch), Levels::SignedArea(notch), 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.pieces.size(), c.count) << c.name;
    EXPECT_NEAR(TotalArea(c.pieces), c.area, 1e-5) << c.name;
    for (const Polygon& piece : c.pieces) EXPECT_TRUE(Board::IsConvex(piece)) << c.name;
  }
}

// The area is 3 wide and 1 high, so the cuts divide its width: three strips of area 1 with left
// edges at -1.5, -0.5 and 0.5. The order of the strips is checked as well as their size.
TEST(ConvexPieces, IceSplitsIntoStripsAcrossItsLongerSide) {
  const Polygon area{{-1.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {-1.5f, 0.5f}};
  const std::vector<Polygon> strips = Board::SplitIntoStrips(area, 3);
  ASSERT_EQ(strips.size(), 3u);
  EXPECT_NEAR(TotalArea(strips), 3, 1e-5);
  for (size_t i = 0; i < strips.size(); ++i) {
    EXPECT_NEAR(Levels::SignedArea(strips[i]), 1, 1e-5);
    float low = 1e9f;
    for (const auto& p : strips[i]) low = std::min(low, p.x);
    EXPECT_NEAR(low, -1.5f + static_cast<float>(i), 1e-5);  // left to right
  }
  // Asking for one strip gives the rectangle back with its four corners and no extra points.
  EXPECT_EQ(Board::SplitIntoStrips(area, 1).front().size(), 4u);
}

TEST(BoardCameraFraming, TheWholeBoardShowsWithAMarginOnPortraitScreens) {
  struct Case {
    int width, height;
    Levels::BoardSize board;
  };
  // The shapes make different sides the tight one: 10 x 6 on 1080 x 1920 is limited by the width,
  // 4 x 14 on 720 x 1280 by the height. One landscape window is included.
  const Case cases[] = {
      {1080, 1920, {6, 8}}, {1080, 1920, {10, 6}}, {1170, 2532, {6, 8}}, {1920, 1080, {6, 12}}, {720, 1280, {4, 14}},
  };
  for (const Case& c : cases) {
    // Each case gets its own engine, so no camera or screen size carries over. The backend is
    // declared first because the engine refers to it and must be destroyed before it.
    eng::HeadlessBackend backend;
    eng::Engine engine(backend);
    // The size is set before framing and projecting, because the screen points below are compared
    // with this window's pixels.
    eng::Screen::SetSize(c.width, c.height);
    auto* camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
    Board::BoardCamera::Frame(*camera, c.board);
    // The camera stands on the negative z side and looks straight ahead without tilt, so plates,
    // whose z is negative too, lie nearer to it than the board does.
    EXPECT_LT(camera->transform()->position().z, 0);
    EXPECT_EQ(camera->transform()->forward(), eng::kForward);
    float leftmost = 1e9f, rightmost = -1e9f, lowest = 1e9f, highest = -1e9f;
    // Eight points are projected: the four board corners at the board's own depth and again nearer
    // the camera, where perspective pushes them further outwards.
    for (const float x : {-c.board.width / 2, c.board.width / 2})
      for (const float y : {-c.board.height / 2, c.board.height / 2})
        for (const float z : {0.0f, -Board::BoardDimensions::STACK_DEPTH / 4}) {  // the board and plates before it
          const eng::Vector3 screen = camera->WorldToScreenPoint({x, y, z});
          leftmost = std::min(leftmost, screen.x);
          rightmost = std::max(rightmost, screen.x);
          lowest = std::min(lowest, screen.y);
          highest = std::max(highest, screen.y);
        }
    const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_GT(leftmost, 0) << label;
    EXPECT_LT(rightmost, static_cast<float>(c.width)) << label;
    EXPECT_GT(lowest, 0) << label;
    EXPECT_LT(highest, static_cast<float>(c.height)) << label;
    // Not lost in the middle: it spans most of the screen one way or the other.
    EXPECT_GT(std::max((rightmost - leftmost) / c.width, (highest - lowest) / c.height), 0.6f) << label;
  }
}

// With the interface's bars along the top and the bottom, the board fits the band between
// them, in every window shape, and fills much of it.
TEST(BoardCameraFraming, TheBoardFitsTheBandTheInterfaceLeavesFree) {
  struct Case {
    int width, height;
    Board::BoardMargins margins;
  };
  const Levels::BoardSize board{6, 9};
  // The last case has no bars at all, so the band is then the whole window.
  const Case cases[] = {{800, 600, {0.24f, 0}},   {540, 960, {0.11f, 0.05f}}, {1080, 1920, {0.11f, 0}},
                        {1920, 1080, {0.2f, 0.1f}}, {160, 120, {0.3f, 0.1f}},  {540, 960, {0, 0}}};
  for (const Case& c : cases) {
    eng::HeadlessBackend backend;
    eng::Engine engine(backend);
    eng::Screen::SetSize(c.width, c.height);
    auto* camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
    Board::BoardCamera::Frame(*camera, board, c.margins);
    float lowest = 1e9f, highest = -1e9f, leftmost = 1e9f, rightmost = -1e9f;
    for (const float x : {-board.width / 2, board.width / 2})
      for (const float y : {-board.height / 2, board.height / 2})
        for (const float z : {0.0f, -Board::BoardDimensions::STACK_DEPTH / 4}) {
          const eng::Vector3 screen = camera->WorldToScreenPoint({x, y, z});
          lowest = std::min(lowest, screen.y), highest = std::max(highest, screen.y);
          leftmost = std::min(leftmost, screen.x), rightmost = std::max(rightmost, screen.x);
        }
    const float h = static_cast<float>(c.height);
    const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
    // Screen y counts upwards from the bottom edge, so the bottom bar ends at its fraction of the
    // height and the top bar begins at one minus its own.
    EXPECT_GT(lowest, c.margins.bottom * h) << label << ": above the bottom bar";
    EXPECT_LT(highest, (1 - c.margins.top) * h) << label << ": below the top bar";
    EXPECT_GT(leftmost, 0) << label;
    EXPECT_LT(rightmost, static_cast<float>(c.width)) << label;
    // The margins are fractions of the height. In the 160 x 120 window they add up to 0.4, which
    // leaves a band of 72 pixels.
    const float band = (1 - c.margins.top - c.margins.bottom) * h;
    // Height is measured against the band but width against the full window, since the bars take
    // nothing from the sides.
    EXPECT_GT(std::max((highest - lowest) / band, (rightmost - leftmost) / c.width), 0.6f) << label;
  }
}

TEST_F(BoardTest, TheShippedExampleBoardsBuildAndRun) {
  const std::filesystem::path folder = std::filesystem::path(TAVRON_SOURCE_DIR) / "content" / "levels";
  for (const char* file : {"example-first-board.json", "example-rope-and-ice.json"}) {
    const auto loaded = Levels::LoadLevelFile(folder / file);
    // The level is dereferenced from here on, so a file that fails to load must end the test here.
    ASSERT_TRUE(loaded.ok()) << file;
    // The board is instantiated directly rather than through Load, so the lookups below use this
    // copy's own index and not the fixture's.
    eng::GameObject* built = eng::Instantiate(Board::BuildBoardPrefab(*loaded.level));
    const BoardIndex* names = built->GetComponent<BoardIndex>();
    for (const auto& hole : loaded.level->holes) EXPECT_NE(names->FindSlot(hole.name), nullptr) << file << hole.name;
    for (const auto& plate : loaded.level->plates) EXPECT_NE(names->FindBlock(plate.name), nullptr) << file;
    // A few frames let the components start and update, so a board that builds but breaks once
    // running is caught too.
    RunFrames(10);
    // Removed at once, so the next file's board does not run alongside this one in the same
    // engine.
    eng::DestroyImmediate(built);
  }
}

}  // namespace
}  // namespace puzzle_test
