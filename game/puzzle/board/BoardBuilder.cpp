#include "game/puzzle/board/BoardBuilder.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/puzzle/LevelHandler.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/blocks/OutDetector.h"
#include "game/puzzle/board/BoardDimensions.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/board/BoardLayers.h"
#include "game/puzzle/board/BoardPalette.h"
#include "game/puzzle/board/BoardVisual.h"
#include "game/puzzle/board/ConvexPieces.h"
#include "game/puzzle/elements/Ice.h"
#include "game/puzzle/elements/Rope.h"
#include "game/puzzle/levelfile/BoardGeometry.h"
#include "game/puzzle/levelfile/PlateGeometry.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Board {

using namespace Levels;
namespace Dim = BoardDimensions;

namespace {

BoardPoint BoxCentre(const Polygon& outline) {
  BoardPoint low = outline.front(), high = outline.front();
  for (const BoardPoint& p : outline) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return (low + high) * 0.5f;
}

Polygon Shifted(const Polygon& outline, BoardPoint by) {
  Polygon moved;
  moved.reserve(outline.size());
  for (const BoardPoint& p : outline) moved.push_back(p - by);
  return moved;
}

// The outline stood up into a slab of the given thickness around z = 0, as hull vertices.
std::vector<eng::Vector3> Slab(const Polygon& outline, float thickness) {
  std::vector<eng::Vector3> vertices;
  vertices.reserve(outline.size() * 2);
  for (const BoardPoint& p : outline) {
    vertices.emplace_back(p.x, p.y, -thickness / 2);
    vertices.emplace_back(p.x, p.y, thickness / 2);
  }
  return vertices;
}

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

// A plate must reach EXIT_OVERLAP into an exit for it to count (the validator's rule), so one
// that slides along an exit's edge passes by.
BoardPoint ExitTriggerSize(const LevelExit& exit) {
  const BoardPoint size = exit.box.size;
  return glm::max(size / 2.0f, size - 2.0f * EXIT_OVERLAP);
}

std::string ExitName(const LevelExit& exit, size_t index) {
  return exit.side ? std::string("Exit ") + BoardSideName(*exit.side) : "Exit " + std::to_string(index);
}

// One build of one board; the maps tie the file's names to what was made for them.
class BoardAssembly {
 public:
  BoardAssembly(eng::GameObject& root, const LevelFile& level) : root_(root), level_(level) {}

  void Build() {
    BoardLayers::ConfigureCollisions();
    screwSeatZ_ = -static_cast<float>(TopLayer() + 1) * LAYER_SPACING;
    BuildRoot();
    for (const LevelPlate& plate : level_.plates) BuildPlate(plate);
    for (const LevelHole& hole : level_.holes) BuildHole(hole);
    for (const LevelScrew& screw : level_.screws) BuildScrew(screw);
    for (const LevelRope& rope : level_.ropes) TieRope(rope);
    for (size_t i = 0; i < level_.ice.size(); ++i) BuildIce(level_.ice[i], i);
    for (size_t i = 0; i < level_.exits.size(); ++i) BuildExit(level_.exits[i], i);
  }

 private:
  struct PlateParts {
    eng::GameObject* slots = nullptr;  // the container of the plate's holes
    eng::Vector3 position{0};          // the plate's place under the root
    int layer = 0;
  };

  int TopLayer() const {
    int top = 0;
    for (const LevelPlate& plate : level_.plates) top = std::max(top, plate.layer);
    for (const LevelIce& ice : level_.ice) top = std::max(top, ice.layer);
    return top;
  }

  void BuildRoot() {
    auto* handler = root_.AddComponent<LevelHandler>();
    handler->failCheckDuration = level_.stuckTime;
    index_ = root_.AddComponent<BoardIndex>();
    // Just behind the board's plane, so the holes' rings lie on it.
    eng::GameObject* board = Child(root_, "Board", {0, 0, 0.01f});
    AddVisual(*board, VisualKind::Board, BoardPalette::BOARD)->outline = BoardOutline(level_.board);
  }

  void BuildPlate(const LevelPlate& plate) {
    const Polygon outline = PlateOutline(plate);
    if (outline.empty()) return;  // the validator names the fault; nothing to build
    const BoardPoint centre = BoxCentre(outline);
    const eng::Vector3 position(centre.x, centre.y, LayerZ(plate.layer));
    eng::GameObject* object = Child(root_, plate.name, position);
    object->setLayer(BoardLayers::Plate);
    object->AddComponent<eng::Rigidbody>();
    for (const Polygon& piece : PlatePieces(plate))
      object->AddComponent<eng::MeshCollider>()->SetConvexVertices(Slab(Shifted(piece, centre), Dim::PLATE_THICKNESS));

    BoardVisual* visual = AddVisual(*object, VisualKind::Plate, plate.colour);
    visual->outline = Shifted(outline, centre);
    visual->cornerRadius = plate.cornerRadius;
    visual->thickness = Dim::PLATE_THICKNESS;
    visual->layer = plate.layer;

    eng::GameObject* direction = Child(*object, "Direction", eng::Vector3(0));
    direction->transform().setLocalRotation(
        eng::QuaternionLookRotation({plate.direction.x, plate.direction.y, 0}, {0, 0, -1}));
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

    for (const PlateHole& hole : plate.holes) plateOfHole_[hole.hole] = {slots, position, plate.layer};
  }

  void BuildHole(const LevelHole& hole) {
    const auto plate = plateOfHole_.find(hole.name);
    const bool onPlate = plate != plateOfHole_.end();
    // Every hole lies in the board's plane; a plate's hole stands under its plate's object.
    const eng::Vector3 onBoard(hole.position.x, hole.position.y, 0);
    eng::GameObject& parent = onPlate ? *plate->second.slots : root_;
    eng::GameObject* object = Child(parent, hole.name, onPlate ? onBoard - plate->second.position : onBoard);
    object->setLayer(BoardLayers::Hole);
    object->AddComponent<eng::SphereCollider>()->setRadius(Dim::HOLE_RADIUS);
    auto* slot = object->AddComponent<Screws::Slot>();

    if (onPlate) {
      const float plateFront = LayerZ(plate->second.layer) - Dim::PLATE_THICKNESS / 2;
      eng::GameObject* ring = Child(*object, "HoleSelf", {0, 0, plateFront});
      AddRing(*ring, VisualKind::PlateHole, Dim::HOLE_RADIUS, BoardPalette::PLATE_HOLE)->layer = plate->second.layer;
      slot->holeSelf = ring;
    }
    eng::GameObject* platform = Child(*object, "HolePlatform", eng::Vector3(0));
    AddRing(*platform, VisualKind::BoardHole, Dim::HOLE_RADIUS, BoardPalette::BOARD_HOLE);
    slot->holePlatform = platform;
    eng::GameObject* sign = Child(*object, "UnavailableSign", {0, 0, screwSeatZ_});
    AddRing(*sign, VisualKind::UnavailableSign, Dim::SIGN_RADIUS, BoardPalette::UNAVAILABLE_SIGN);
    sign->SetActive(false);  // the first physics step decides
    slot->unavailableSign = sign;

    slots_[hole.name] = slot;
    index_->AddSlot(hole.name, slot);
  }

  void BuildScrew(const LevelScrew& screw) {
    const auto hole = slots_.find(screw.hole);
    if (hole == slots_.end()) return;
    Screws::Slot* slot = hole->second;
    eng::GameObject* object = Child(*slot->gameObject(), screw.name, eng::Vector3(0));
    object->setLayer(BoardLayers::Screw);
    object->AddComponent<eng::Rigidbody>();
    auto* body = object->AddComponent<eng::CapsuleCollider>();
    body->setDirection(eng::Axis::Z);
    body->setRadius(Dim::SCREW_BODY_RADIUS);
    body->setHeight(Dim::SCREW_BODY_LENGTH);

    // Drawn above every plate and sheet of ice of the board.
    eng::GameObject* tilt = Child(*object, "Rotate", {0, 0, screwSeatZ_});
    eng::GameObject* mesh = Child(*tilt, "Mesh", eng::Vector3(0));
    AddRing(*mesh, VisualKind::ScrewHead, Dim::SCREW_HEAD_RADIUS, screw.colour.value_or(BoardPalette::SCREW));

    auto* component = object->AddComponent<Screws::Screw>();
    component->rotateParent = tilt;
    component->meshParent = mesh;
    slot->defaultScrew = component;
    screws_[screw.name] = component;
    index_->AddScrew(screw.name, component);
  }

  void TieRope(const LevelRope& rope) {
    const auto first = screws_.find(rope.firstScrew), second = screws_.find(rope.secondScrew);
    if (first == screws_.end() || second == screws_.end()) return;
    for (Screws::Screw* end : {first->second, second->second}) {
      eng::GameObject* object = Child(*end->meshParent, "Rope", eng::Vector3(0));
      auto* line = object->AddComponent<eng::LineRenderer>();
      line->setWidth(Dim::ROPE_WIDTH);
      line->setColor(BoardPalette::ROPE);
      end->ropeLineRenderer = line;
      end->rope = object->AddComponent<Rope>();
    }
    first->second->connectedScrew = second->second;
    first->second->connectedDistance = rope.length;
    first->second->SetConnectAnother();
  }

  void BuildIce(const LevelIce& ice, size_t index) {
    if (ice.area.size() < 3) return;
    const BoardPoint centre = BoxCentre(ice.area);
    const Polygon area = Shifted(ice.area, centre);
    eng::GameObject* object = Child(root_, "Ice " + std::to_string(index), {centre.x, centre.y, LayerZ(ice.layer)});
    object->setLayer(BoardLayers::Ice);
    object->AddComponent<eng::MeshCollider>()->SetConvexVertices(Slab(area, Dim::ICE_THICKNESS));
    auto* sheet = object->AddComponent<LevelElements::Ice>();
    const std::vector<Polygon> strips = SplitIntoStrips(area, ice.pieces);
    for (size_t i = 0; i < strips.size(); ++i) {
      eng::GameObject* piece = Child(*object, "Piece " + std::to_string(i), eng::Vector3(0));
      BoardVisual* look = AddVisual(*piece, VisualKind::IcePiece, BoardPalette::ICE);
      look->outline = strips[i];
      look->thickness = Dim::ICE_THICKNESS;
      look->layer = ice.layer;
      eng::GameObject* effect = Child(*object, "Break " + std::to_string(i), eng::Vector3(0));
      BoardVisual* burst = AddVisual(*effect, VisualKind::IceBreak, BoardPalette::ICE_BREAK);
      burst->outline = strips[i];
      burst->layer = ice.layer;
      sheet->pieces.emplace_back(piece);
      sheet->particles.emplace_back(effect);
    }
    index_->AddIce(sheet);
  }

  void BuildExit(const LevelExit& exit, size_t index) {
    eng::GameObject* object = Child(root_, ExitName(exit, index), {exit.box.centre.x, exit.box.centre.y, 0});
    object->setLayer(BoardLayers::Exit);
    auto* volume = object->AddComponent<eng::BoxCollider>();
    const BoardPoint size = ExitTriggerSize(exit);
    volume->setSize({size.x, size.y, Dim::EXIT_THICKNESS});
    volume->setIsTrigger(true);
    object->AddComponent<Blocks::OutDetector>();
  }

  eng::GameObject& root_;
  const LevelFile& level_;
  BoardIndex* index_ = nullptr;
  float screwSeatZ_ = 0;
  std::map<std::string, PlateParts> plateOfHole_;
  std::map<std::string, Screws::Slot*> slots_;
  std::map<std::string, Screws::Screw*> screws_;
};

}  // namespace

void BuildBoard(eng::GameObject& root, const LevelFile& level) { BoardAssembly(root, level).Build(); }

eng::Prefab BuildBoardPrefab(LevelFile level) {
  auto kept = std::make_shared<const LevelFile>(std::move(level));
  return eng::Prefab{kept->id, [kept](eng::GameObject& root) { BuildBoard(root, *kept); }, true};
}

}  // namespace VelkGames::Tavron::Board
