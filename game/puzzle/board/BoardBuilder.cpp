/*
 * Makes the objects of a board from its blueprint. BoardAssembly::Build sets up the root and its
 * index, then plates, holes, screws and ropes, each step hanging its objects on those made
 * earlier, and finally ice and exits. Three pointer lists carry results from step to step and
 * share the file's positions. BuildBoardPrefab plans once and lets its copies share that plan,
 * while BuildBoard plans anew on each call.
 */
#include "game/puzzle/board/BoardBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/puzzle/LevelHandler.h"
#include "game/puzzle/undo/MoveHistory.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/blocks/OutDetector.h"
#include "game/puzzle/board/BoardBlueprint.h"
#include "game/puzzle/board/BoardDimensions.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/board/BoardLayers.h"
#include "game/puzzle/board/BoardPalette.h"
#include "game/puzzle/board/BoardVisual.h"
#include "game/puzzle/elements/Ice.h"
#include "game/puzzle/elements/Rope.h"
#include "game/puzzle/levelfile/BoardGeometry.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Board {

using namespace Levels;
namespace Dim = BoardDimensions;

namespace {

// The position is relative to the parent, which is already set when the position is applied.
eng::GameObject* Child(eng::GameObject& parent, const std::string& name, const eng::Vector3& localPosition) {
  eng::GameObject* child = eng::GameObject::Create(name, &parent.transform());
  child->transform().setLocalPosition(localPosition);
  return child;
}

BoardVisual* AddVisual(eng::GameObject& object, VisualKind kind, const eng::Color& colour) {
  auto* visual = object.AddComponent<BoardVisual>();
  visual->kind = kind;
  visual->colour = colour;
  return visual;
}

BoardVisual* AddRing(eng::GameObject& object, VisualKind kind, float radius, const eng::Color& colour) {
  BoardVisual* visual = AddVisual(object, kind, colour);
  visual->radius = radius;
  return visual;
}

// One copy of one board, made from its blueprint; the lists hold what was made for each of
// the file's plates, holes and screws, in the file's order.
class BoardAssembly {
 public:
  // Only references are kept, so the root and the blueprint must outlive the assembly, and the
  // blueprint's level must not be null.
  BoardAssembly(eng::GameObject& root, const BoardBlueprint& blueprint)
      : root_(root), plan_(blueprint), level_(*blueprint.level) {}

  void Build() {
    BoardLayers::ConfigureCollisions();
    BuildRoot();
    // Sized up front so the build steps can store by file position. A plate or screw that isn't
    // built leaves a null behind, but the plan never points at one: holes name only built plates,
    // and ropes only screws that have a hole.
    slotParents_.assign(level_.plates.size(), nullptr);
    slots_.assign(level_.holes.size(), nullptr);
    screws_.assign(level_.screws.size(), nullptr);
    // The order matters: a hole needs its plate's container, a screw its hole's slot, and a rope
    // the placed screws at both ends, whose positions decide how far it may hang.
    for (size_t i = 0; i < level_.plates.size(); ++i) BuildPlate(i);
    for (size_t i = 0; i < level_.holes.size(); ++i) BuildHole(i);
    for (size_t i = 0; i < level_.screws.size(); ++i) BuildScrew(i);
    for (size_t i = 0; i < level_.ropes.size(); ++i) TieRope(plan_.ropes[i], level_.ropes[i]);
    for (size_t i = 0; i < level_.ice.size(); ++i) BuildIce(i);
    for (const ExitPlan& exit : plan_.exits) BuildExit(exit);
  }

 private:
  void BuildRoot() {
    auto* handler = root_.AddComponent<LevelHandler>();
    handler->failCheckDuration = level_.stuckTime;
    // The later steps register what they make through this pointer, so the root must be built
    // before any of them.
    index_ = root_.AddComponent<BoardIndex>();
    index_->SetLevel(plan_.level);
    root_.AddComponent<Undo::MoveHistory>();
    // Just behind the board's plane, so the holes' rings lie on it.
    eng::GameObject* board = Child(root_, "Board", {0, 0, 0.01f});
    AddVisual(*board, VisualKind::Board, BoardPalette::BOARD)->outline = plan_.boardOutline;
  }

  void BuildPlate(size_t i) {
    const PlatePlan& plan = plan_.plates[i];
    const LevelPlate& plate = level_.plates[i];
    if (!plan.built) return;
    eng::GameObject* object = Child(root_, plate.name, plan.position);
    object->setLayer(BoardLayers::Plate);
    object->AddComponent<eng::Rigidbody>();
    // A convex hull can't follow a plate with a notch or an inner corner, so each convex piece
    // gets its own collider, all on the object that carries the rigidbody.
    for (const std::vector<eng::Vector3>& hull : plan.hulls) object->AddComponent<eng::MeshCollider>()->SetConvexVertices(hull);

    BoardVisual* visual = AddVisual(*object, VisualKind::Plate, plate.colour);
    visual->outline = plan.outline;
    visual->cornerRadius = plate.cornerRadius;
    visual->thickness = Dim::PLATE_THICKNESS;
    visual->layer = plate.layer;

    // The turn goes on a child rather than on the plate, because the outline and hulls are already
    // laid out as they lie on the board and would turn with it.
    eng::GameObject* direction = Child(*object, "Direction", eng::Vector3(0));
    direction->transform().setLocalRotation(plan.direction);
    // Neither offset nor turned, so a hole's place under it is simply its board position less the
    // plate's.
    eng::GameObject* slots = Child(*object, "Slots", eng::Vector3(0));

    auto* block = object->AddComponent<Blocks::Block>();
    block->speed = plate.speed;
    block->directionParent = direction;
    block->slotsParent = slots;
    block->meshFilter = visual;
    block->checkDistance = Dim::FALLBACK_CHECK_DISTANCE;
    block->touchOffset = Dim::TOUCH_OFFSET;
    block->checkDistanceOffset = Dim::CHECK_DISTANCE_OFFSET;
    index_->AddBlock(plate.name, block);
    // Stored by file position, which is how a hole's plan names its plate.
    slotParents_[i] = slots;
  }

  void BuildHole(size_t i) {
    const LevelHole& hole = level_.holes[i];
    const int plateIndex = plan_.holes[i].plate;
    const bool onPlate = plateIndex != kNone;
    // Every hole lies in the board's plane; a plate's hole stands under its plate's object.
    const eng::Vector3 onBoard(hole.position.x, hole.position.y, 0);
    const PlatePlan* plate = onPlate ? &plan_.plates[static_cast<size_t>(plateIndex)] : nullptr;
    eng::GameObject& parent = onPlate ? *slotParents_[static_cast<size_t>(plateIndex)] : root_;
    // Taking away the plate's position cancels its z as well. With a plate at (2, 1, -0.3), a hole
    // at (3, 1) gets the local position (1, 0, 0.3), which puts it back at z = 0 on the board.
    eng::GameObject* object = Child(parent, hole.name, onPlate ? onBoard - plate->position : onBoard);
    object->setLayer(BoardLayers::Hole);
    object->AddComponent<eng::SphereCollider>()->setRadius(Dim::HOLE_RADIUS);
    auto* slot = object->AddComponent<Screws::Slot>();

    if (onPlate) {
      const int layer = level_.plates[static_cast<size_t>(plateIndex)].layer;
      // The hole's origin is at z = 0, so this board depth also serves as the ring's local z. The
      // front is the side with the smaller z: a layer at -0.5 and a plate 0.2 thick give -0.6.
      const float plateFront = LayerZ(layer) - Dim::PLATE_THICKNESS / 2;
      eng::GameObject* ring = Child(*object, "HoleSelf", {0, 0, plateFront});
      AddRing(*ring, VisualKind::PlateHole, Dim::HOLE_RADIUS, BoardPalette::PLATE_HOLE)->layer = layer;
      slot->holeSelf = ring;
    }
    // Made for plate holes and the board's own alike; only a plate hole also has the ring on the
    // plate's face, and holeSelf stays unset for the others.
    eng::GameObject* platform = Child(*object, "HolePlatform", eng::Vector3(0));
    AddRing(*platform, VisualKind::BoardHole, Dim::HOLE_RADIUS, BoardPalette::BOARD_HOLE);
    slot->holePlatform = platform;
    // On the board's plane, just over the hole's ring and under every plate: a plate lying
    // across the hole (its own, or one sliding over it) covers the sign.
    eng::GameObject* sign = Child(*object, "UnavailableSign", {0, 0, Dim::SIGN_Z});
    AddRing(*sign, VisualKind::UnavailableSign, Dim::SIGN_RADIUS, BoardPalette::UNAVAILABLE_SIGN);
    sign->SetActive(false);  // the first physics step decides
    slot->unavailableSign = sign;

    slots_[i] = slot;
    index_->AddSlot(hole.name, slot);
  }

  void BuildScrew(size_t i) {
    const LevelScrew& screw = level_.screws[i];
    const int hole = plan_.screws[i].hole;
    if (hole == kNone) return;
    Screws::Slot* slot = slots_[static_cast<size_t>(hole)];
    // The screw hangs under its hole's object at no offset, so in a plate's hole it is also a
    // descendant of that plate.
    eng::GameObject* object = Child(*slot->gameObject(), screw.name, eng::Vector3(0));
    object->setLayer(BoardLayers::Screw);
    object->AddComponent<eng::Rigidbody>();
    auto* body = object->AddComponent<eng::CapsuleCollider>();
    // Layers are stacked along z, so the capsule stands upright through them instead of lying in
    // the board's plane.
    body->setDirection(eng::Axis::Z);
    body->setRadius(Dim::SCREW_BODY_RADIUS);
    body->setHeight(Dim::SCREW_BODY_LENGTH);

    // Drawn above every plate and sheet of ice of the board.
    eng::GameObject* tilt = Child(*object, "Rotate", {0, 0, plan_.screwSeatZ});
    // The mesh hangs under the tilt object, so turning the tilt carries the head along, and with
    // it the rope that TieRope puts under the mesh.
    eng::GameObject* mesh = Child(*tilt, "Mesh", eng::Vector3(0));
    AddRing(*mesh, VisualKind::ScrewHead, Dim::SCREW_HEAD_RADIUS, screw.colour.value_or(BoardPalette::SCREW));

    auto* component = object->AddComponent<Screws::Screw>();
    component->rotateParent = tilt;
    component->meshParent = mesh;
    slot->defaultScrew = component;
    screws_[i] = component;
    index_->AddScrew(screw.name, component);
  }

  void TieRope(const RopePlan& plan, const LevelRope& rope) {
    // One missing end drops the whole rope, so neither screw is left with half a link.
    if (plan.first == kNone || plan.second == kNone) return;
    Screws::Screw* first = screws_[static_cast<size_t>(plan.first)];
    Screws::Screw* second = screws_[static_cast<size_t>(plan.second)];
    // Each end gets a line and a Rope of its own, shaped from the same two screws, so both come
    // out with the same hang.
    for (Screws::Screw* end : {first, second}) {
      eng::GameObject* object = Child(*end->meshParent, "Rope", eng::Vector3(0));
      auto* line = object->AddComponent<eng::LineRenderer>();
      line->setWidth(Dim::ROPE_WIDTH);
      line->setColor(BoardPalette::ROPE);
      // Over every plate, under the screw heads it runs between.
      line->setSortingOffset(Dim::STACK_DEPTH);
      end->ropeLineRenderer = line;
      end->rope = object->AddComponent<Rope>();
      ShapeRope(*end->rope, *first, *second);
    }
    // The link is written on the first screw only, and its partner and length are both in place
    // before SetConnectAnother is called.
    first->connectedScrew = second;
    first->connectedDistance = rope.length;
    first->SetConnectAnother();
  }

  // A rope is drawn as a smooth cord that hangs a little and sways a little, and never far
  // enough to leave the board: its hang is cut down near the board's lower edge.
  void ShapeRope(Rope& rope, const Screws::Screw& first, const Screws::Screw& second) const {
    rope.pointDensity = Dim::ROPE_POINTS_PER_UNIT;
    rope.swayMultiplier = Dim::ROPE_SWAY;
    float bottom = plan_.boardOutline.empty() ? 0 : plan_.boardOutline.front().y;
    for (const eng::Vector2& p : plan_.boardOutline) bottom = std::min(bottom, p.y);
    auto onBoard = [&](const Screws::Screw& screw) {
      // The outline is in the root's space, so the screws are brought there too; a root that has
      // been moved or turned then doesn't upset the comparison.
      return root_.transform().InverseTransformPoint(screw.transform()->position()).y;
    };
    const float lowest = std::min(onBoard(first), onBoard(second));
    // What is left under the lower screw after sway and margin. With that screw at y = -3, the
    // edge at -4 and 0.3 for sway and margin, the room is 0.7, and the rope hangs by that or by
    // ROPE_SAG, whichever is less. A screw only 0.2 above the edge gives -0.1, which the clamp
    // turns into no hang at all.
    const float room = lowest - bottom - Dim::ROPE_SWAY - Dim::ROPE_EDGE_MARGIN;
    rope.sagAmplitude = std::clamp(room, 0.0f, Dim::ROPE_SAG);
  }

  void BuildIce(size_t i) {
    const IcePlan& plan = plan_.ice[i];
    if (!plan.built) return;
    const int layer = level_.ice[i].layer;
    eng::GameObject* object = Child(root_, "Ice " + std::to_string(i), plan.position);
    object->setLayer(BoardLayers::Ice);
    // One collider covers the whole sheet; the strips below are only drawn and have none.
    object->AddComponent<eng::MeshCollider>()->SetConvexVertices(plan.hull);
    auto* sheet = object->AddComponent<LevelElements::Ice>();
    for (size_t k = 0; k < plan.strips.size(); ++k) {
      eng::GameObject* piece = Child(*object, "Piece " + std::to_string(k), eng::Vector3(0));
      BoardVisual* look = AddVisual(*piece, VisualKind::IcePiece, BoardPalette::ICE);
      look->outline = plan.strips[k];
      look->thickness = Dim::ICE_THICKNESS;
      look->layer = layer;
      eng::GameObject* effect = Child(*object, "Break " + std::to_string(k), eng::Vector3(0));
      BoardVisual* burst = AddVisual(*effect, VisualKind::IceBreak, BoardPalette::ICE_BREAK);
      burst->outline = plan.strips[k];
      burst->layer = layer;
      // Both lists grow together, so the piece and the break effect at the same position share one
      // strip.
      sheet->pieces.emplace_back(piece);
      sheet->particles.emplace_back(effect);
    }
    // Ice has no name to be found by, and a sheet that wasn't built is not registered, so the
    // index's count can fall short of the file's.
    index_->AddIce(sheet);
  }

  void BuildExit(const ExitPlan& exit) {
    eng::GameObject* object = Child(root_, exit.name, exit.position);
    object->setLayer(BoardLayers::Exit);
    auto* volume = object->AddComponent<eng::BoxCollider>();
    volume->setSize(exit.triggerSize);
    // As a trigger the volume reports a plate's entry to OutDetector instead of blocking its way.
    volume->setIsTrigger(true);
    object->AddComponent<Blocks::OutDetector>();
  }

  eng::GameObject& root_;
  const BoardBlueprint& plan_;
  const LevelFile& level_;
  BoardIndex* index_ = nullptr;
  std::vector<eng::GameObject*> slotParents_;  // each built plate's container of holes
  std::vector<Screws::Slot*> slots_;
  std::vector<Screws::Screw*> screws_;
};

}  // namespace

void BuildBoard(eng::GameObject& root, const LevelFile& level) {
  // The level is copied into shared ownership, so the caller's own may go away after the call; the
  // blueprint itself lasts only until the board is built.
  const BoardBlueprint blueprint = PlanBoard(std::make_shared<const LevelFile>(level));
  BoardAssembly(root, blueprint).Build();
}

eng::Prefab BuildBoardPrefab(LevelFile level) {
  auto blueprint = std::make_shared<const BoardBlueprint>(PlanBoard(std::make_shared<const LevelFile>(std::move(level))));
  // Read from the blueprint because the parameter has already been moved from.
  const std::string name = blueprint->level->id;
  // The build function holds a share of the blueprint, which keeps the plan alive for as long as
  // the template may still be built.
  return eng::Prefab{name, [blueprint](eng::GameObject& root) { BoardAssembly(root, *blueprint).Build(); }, true};
}

}  // namespace VelkGames::Tavron::Board
