// Colour-blind patterns: marks lie wholly on their plate's face, each palette colour wears
// its own pattern and other colours take unworn ones, a screw of a plate's colour carries
// the plate's mark, and the player's switch shows and hides them on the board in play.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshBuilder.h"
#include "game/app/ColourBlindSystem.h"
#include "game/framework/Velk.h"
#include "game/puzzle/board/PlatePalette.h"
#include "game/puzzle/visuals/BoardShapeMeshes.h"
#include "game/puzzle/visuals/PatternChoice.h"
#include "game/puzzle/visuals/PatternMesh.h"
#include "game/puzzle/visuals/PatternSwitch.h"
#include "game/puzzle/visuals/PlateDirectionMark.h"
#include "tests/game/puzzle/visuals/VisualsTestSupport.h"

namespace visuals_test {
namespace {

using Board::PatternChoice;
using Board::PatternMesh;
using Board::PlatePalette;
using Board::PlatePattern;

// The cast relies on the patterns being numbered from 1 to PLATE_PATTERN_COUNT without gaps. None
// must stay out of that range, because the tests expect a mesh from each pattern listed here.
std::vector<PlatePattern> EveryPattern() {
  std::vector<PlatePattern> all;
  for (int p = 1; p <= Board::PLATE_PATTERN_COUNT; ++p) all.push_back(static_cast<PlatePattern>(p));
  return all;
}

// A text that cannot be read fails the test but does not stop it; the caller then gets the colour
// as FromHex left it.
eng::Color Hex(const char* text) {
  eng::Color colour;
  EXPECT_TRUE(eng::Color::FromHex(text, colour)) << text;
  return colour;
}

// Pattern children of the pieces under `root`.
std::vector<eng::MeshRenderer*> Patterns(const eng::GameObject& root) {
  std::vector<eng::MeshRenderer*> found;
  for (eng::MeshRenderer* renderer : root.GetComponentsInChildren<eng::MeshRenderer>(true))
    if (renderer->gameObject()->name() == "Pattern") found.push_back(renderer);
  return found;
}

}  // namespace

TEST(PatternMesh, EveryPatternStaysOnTheFaceOfANotchedPlateClearOfItsEdge) {
  // An L of three cells, corners rounded as the game draws them: marks must not cross the
  // notch or the rim.
  const std::vector<eng::Vector2> outline =
      eng::MeshBuilder::RoundCorners({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0.3f, 6);
  const float margin = 0.1f;
  // One entry per pattern: the x and y of its vertices in mesh order, in whole hundredths.
  std::set<std::vector<float>> looks;
  for (PlatePattern pattern : EveryPattern()) {
    const eng::Mesh mesh = PatternMesh::Build(pattern, outline, {0.5f, eng::Vector2(0), margin, {}, 0});
    ASSERT_FALSE(mesh.empty()) << Board::PatternName(pattern);
    std::vector<float> look;
    for (const eng::Vector3& v : mesh.vertices()) {
      // The slightly smaller margin, 0.099 for 0.1, lets a vertex placed exactly on the margin
      // pass despite float rounding.
      EXPECT_TRUE(PatternMesh::InsideWithMargin(outline, {v.x, v.y}, margin * 0.99f))
          << Board::PatternName(pattern) << " has a mark at " << v.x << ", " << v.y;
      EXPECT_EQ(v.z, 0);
      // Rounding to hundredths, so 0.504 becomes 50, keeps two patterns from counting as different
      // through float noise alone.
      look.push_back(std::round(v.x * 100));
      look.push_back(std::round(v.y * 100));
    }
    // insert gives false in `second` when the same list is already in the set, that is, when an
    // earlier pattern has the same vertices.
    EXPECT_TRUE(looks.insert(look).second) << Board::PatternName(pattern) << " looks like another pattern";
  }
  EXPECT_TRUE(PatternMesh::Build(PlatePattern::None, outline, {}).empty());
  // Two points enclose no area, so there is no face to mark and the mesh must be empty rather than
  // the call failing.
  EXPECT_TRUE(PatternMesh::Build(PlatePattern::Dots, {{0, 0}, {1, 0}}, {}).empty());
}

TEST(PatternMesh, EveryPatternGivesAScrewAMarkOnItsCap) {
  Board::BoardShape cap;
  cap.kind = VisualKind::ScrewHead;
  cap.inside = Hex("#E8115E");
  cap.rim = Board::BoardShapeMeshes::MarkColour(cap.inside);
  cap.pattern = PlatePattern::Dots;
  // The triangles of a plain cap with nothing on it. A pattern's mesh has to have more than this,
  // or its marks were dropped.
  const int capAlone = eng::MeshBuilder::Disc(Board::BoardShapeMeshes::MARK_RADIUS, 16, cap.inside).triangleCount();
  for (PlatePattern pattern : EveryPattern()) {
    cap.pattern = pattern;
    const eng::Mesh mesh = Board::BoardShapeMeshes::Build(cap);
    EXPECT_GT(mesh.triangleCount(), capAlone) << Board::PatternName(pattern) << " leaves the cap bare";
    for (const eng::Vector3& v : mesh.vertices())
      EXPECT_LE(glm::length(eng::Vector2(v.x, v.y)), Board::BoardShapeMeshes::MARK_RADIUS + 1e-4f) << Board::PatternName(pattern);
  }
}

TEST(PatternMesh, InsideWithMarginKeepsOffEdgesAndOutOfNotches) {
  const std::vector<eng::Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  struct Case {
    eng::Vector2 p;
    bool inside;
  };
  // With a margin of 0.1, (0.05, 1) is inside the L but only 0.05 from the left edge, so it is
  // refused. Above the arm's top edge at y = 1 lies the notch: (1.5, 0.85) keeps 0.15 from it and
  // passes, (1.5, 0.95) keeps 0.05 and does not. (1.5, 1.5) lies in the notch itself and (3, 0.5)
  // beyond the arm.
  const Case cases[] = {{{0.5f, 0.5f}, true},  {{1.5f, 1.5f}, false}, {{0.05f, 1}, false},
                        {{1.5f, 0.85f}, true}, {{1.5f, 0.95f}, false}, {{3, 0.5f}, false}};
  for (const Case& c : cases) EXPECT_EQ(PatternMesh::InsideWithMargin(l, c.p, 0.1f), c.inside) << c.p.x << ", " << c.p.y;
}

TEST(PatternChoice, PaletteColoursWearTheirOwnAndOthersTakeUnwornOnes) {
  const auto& palette = PlatePalette::Colours();
  const eng::Color red = PlatePalette::ColourOf(palette[0]), cyan = PlatePalette::ColourOf(palette[4]);
  const eng::Color grey = Hex("#808080"), olive = Hex("#808000");
  // Grey and red are listed twice, as when several plates share a colour: a repeated colour must
  // not use up a second pattern. Grey comes before the palette colours, yet must not take a
  // pattern that belongs to one of them.
  const PatternChoice choice({grey, red, red, cyan, olive, grey});
  EXPECT_EQ(choice.For(red), palette[0].pattern);
  EXPECT_EQ(choice.For(cyan), palette[4].pattern);
  const std::set<PlatePattern> worn{choice.For(red), choice.For(cyan), choice.For(grey), choice.For(olive)};
  EXPECT_EQ(worn.size(), 4u) << "four colours, four patterns";
  EXPECT_EQ(worn.count(PlatePattern::None), 0u);
  EXPECT_EQ(choice.For(Hex("#123456")), PlatePattern::None) << "not on the board";

  // More colours than patterns: every pattern is worn before one repeats.
  std::vector<eng::Color> many;
  // One colour more than there are patterns, each differing from the next by 1/40 of red, so at
  // least two of them must share a pattern.
  for (int i = 0; i < Board::PLATE_PATTERN_COUNT + 1; ++i) many.push_back(eng::Color(float(i) / 40, 0.1f, 0.2f));
  const PatternChoice crowded(many);
  std::set<PlatePattern> first;
  // Only the first PLATE_PATTERN_COUNT colours are collected: they must all differ, and the one
  // left over is free to repeat any pattern.
  for (int i = 0; i < Board::PLATE_PATTERN_COUNT; ++i) first.insert(crowded.For(many[size_t(i)]));
  EXPECT_EQ(first.size(), size_t(Board::PLATE_PATTERN_COUNT));
}

class PatternBoardTest : public ::testing::Test {
 protected:
  Bot::HeadlessGame game{1.0 / 60.0};
  Board::BoardMeshCache cache;
};

TEST_F(PatternBoardTest, PlatesWearPatternsAndScrewsOfTheirColourTheirMarkShownByTheSwitch) {
  // The every-piece board with its red plate in the palette's red and a screw of that red,
  // and one of the blue plate's colour (not a palette colour); the third stays steel.
  std::string text = kEveryPieceBoard;
  // Replaces the first occurrence only. If `from` is not in the text, find returns npos and
  // replace throws out_of_range, so a change to the shared board text fails this test instead of
  // letting it run on an unedited board.
  auto replace = [&](const std::string& from, const std::string& to) { text.replace(text.find(from), from.size(), to); };
  const std::string paletteRed(PlatePalette::Colours()[0].hex);
  replace("\"#E04848\"", "\"" + paletteRed + "\"");
  replace(R"({ "name": "s-a", "hole": "a" })", R"({ "name": "s-a", "hole": "a", "colour": ")" + paletteRed + "\" }");
  replace(R"({ "name": "s-b", "hole": "b" })", R"({ "name": "s-b", "hole": "b", "colour": "#3060D0" })");
  Bot::BoardSession session(game, ParseBoard(text.c_str()));
  eng::GameObject& root = *game.board();
  // The board is dressed with the fixture's own cache, so that the mesh comparison below can ask
  // the same cache for a shape and expect the very same mesh.
  Board::BoardDresser::Dress(root, cache);

  // One pattern per plate, one mark per coloured screw; the steel screw has none.
  std::map<std::string, eng::MeshRenderer*> byOwner;
  for (eng::MeshRenderer* pattern : Patterns(root)) {
    const eng::GameObject* owner = pattern->transform()->parent()->gameObject();
    const BoardVisual* visual = owner->GetComponent<BoardVisual>();
    ASSERT_NE(visual, nullptr);
    // A plate's visual sits on the plate's own object, which bears the name from the level text. A
    // screw's visual sits two levels below the named screw object, so its name is found two
    // parents up.
    const std::string name = visual->kind == VisualKind::Plate ? owner->name() : owner->transform().parent()->parent()->gameObject()->name();
    byOwner[name] = pattern;
    ASSERT_TRUE(pattern->mesh() && !pattern->mesh()->empty()) << name;
    if (visual->kind == VisualKind::Plate) {
      EXPECT_NE(pattern->color(), visual->colour) << name << ": the marks stand out";
    }
  }
  // Three plates and two coloured screws. With the five names checked next, this leaves no room
  // for the steel screw "s-c".
  EXPECT_EQ(byOwner.size(), 5u);
  for (const char* name : {"red", "blue", "green", "s-a", "s-b"}) EXPECT_TRUE(byOwner.count(name)) << name;
  // The meshes are compared by identity, not by content: the cache returns the mesh it already
  // holds for an equal shape. The shape must therefore be filled in exactly as for the dressed
  // screw; a field that differs would give another mesh.
  EXPECT_EQ(byOwner["s-a"]->mesh(), cache.MeshFor([&] {
    Board::BoardShape mark;
    mark.kind = VisualKind::ScrewHead;
    mark.pattern = PlatePalette::Colours()[0].pattern;
    mark.inside = PlatePalette::ColourOf(PlatePalette::Colours()[0]);
    mark.rim = Board::BoardShapeMeshes::MarkColour(mark.inside);
    return mark;
  }())) << "the red screw carries the red plate's mark";
  EXPECT_NE(byOwner["s-a"]->mesh(), byOwner["s-b"]->mesh());

  // Each plate's direction mark keeps its patch: no mark of the pattern lies on it.
  for (const char* name : {"red", "blue", "green"}) {
    // The pattern and the direction mark are both children of the plate. Their vertices are
    // compared below as they stand in each mesh, without a transform, so the two children must
    // share the same placement on the plate.
    const eng::Transform* plate = byOwner[name]->transform()->parent();
    const eng::Transform* direction = plate->Find(Board::PlateDirectionMark::OBJECT_NAME);
    ASSERT_NE(direction, nullptr) << name;
    const auto& chevrons = *direction->gameObject()->GetComponent<eng::MeshRenderer>()->mesh();
    std::vector<eng::Vector2> chevronOutline;
    // Writes the triangles out as a flat list, three corners to a triangle and without z, which is
    // the form inTriangles steps through.
    for (uint32_t index : chevrons.triangles()) chevronOutline.emplace_back(chevrons.vertices()[index]);
    std::vector<eng::Vector2> marks;
    for (uint32_t index : byOwner[name]->mesh()->triangles()) marks.emplace_back(byOwner[name]->mesh()->vertices()[index]);
    // Neither shape's corners lie in the other's triangles.
    auto inTriangles = [](const std::vector<eng::Vector2>& triangles, const eng::Vector2& p) {
      for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        if (PatternMesh::InsideWithMargin({triangles[t], triangles[t + 1], triangles[t + 2]}, p, 0)) return true;
      return false;
    };
    // Both directions are needed: when a small triangle lies wholly inside a large one, the small
    // one's corners are inside the large one, but none of the large one's corners are inside the
    // small one.
    for (const eng::Vector2& v : marks) EXPECT_FALSE(inTriangles(chevronOutline, v)) << name << ": pattern at " << v.x << ", " << v.y;
    for (const eng::Vector2& v : chevronOutline) EXPECT_FALSE(inTriangles(marks, v)) << name << ": chevron at " << v.x << ", " << v.y;
    EXPECT_FALSE(marks.empty()) << name << ": the pattern still shows beside the direction mark";
  }

  // Hidden without the switch; shown from the next frame once it is on, and hidden again.
  game.Frame();
  // Patterns are built with the board even while the switch is off, and only their drawing is held
  // back. That is why the same renderers can be followed through each change of the switch.
  for (const auto& [name, pattern] : byOwner) EXPECT_FALSE(pattern->WillDraw()) << name;
  auto* colourBlind = VelkGames::Systems::Velk::GetSystem<VelkGames::Systems::Accessibility::ColourBlindSystem>();
  ASSERT_NE(colourBlind, nullptr);
  EXPECT_FALSE(colourBlind->PatternsOn()) << "off until the player turns it on";
  colourBlind->TogglePatterns();
  // A frame has to pass after each toggle before the renderers are checked, since they take up the
  // new setting with the next frame.
  game.Frame();
  for (const auto& [name, pattern] : byOwner) EXPECT_TRUE(pattern->WillDraw()) << name;
  colourBlind->TogglePatterns();
  game.Frame();
  for (const auto& [name, pattern] : byOwner) EXPECT_FALSE(pattern->WillDraw()) << name;

  // The red plate's pattern leaves with it.
  colourBlind->TogglePatterns();
  // The patterns must be showing again here; with the switch off, the red one would not draw
  // anyway and its leaving would prove nothing.
  game.Frame();
  // A Ref, because the plate's leaving may destroy the renderer, and the plain pointer in byOwner
  // would then dangle.
  const eng::Ref<eng::MeshRenderer> redPattern(byOwner["red"]);
  // The first tap lifts the screw out of "a" and the second drives it into the free hole "f1".
  // With its only screw gone, the red plate slides off the board; Settle lets each move finish.
  session.TapHole("a");
  session.Settle();
  session.TapHole("f1");
  session.Settle();
  // Destroyed, inactive and not drawing all count as gone.
  EXPECT_FALSE(redPattern && redPattern->gameObject()->activeInHierarchy() && redPattern->WillDraw()) << "gone with its plate";
  EXPECT_TRUE(byOwner["blue"]->WillDraw()) << "the others stay";
}

}  // namespace visuals_test
