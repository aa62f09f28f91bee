#pragma once
// One mesh per board shape: every hole of a board shares one ring, every screw one head, and
// plates of one outline one slab, on this board and on the boards after it.
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "game/puzzle/visuals/BoardShape.h"

namespace VelkGames::Tavron::Board {

class BoardMeshCache {
 public:
  // The mesh of `shape`, built the first time it is asked for.
  std::shared_ptr<const eng::Mesh> MeshFor(const BoardShape& shape);

  // Lets go of the meshes no renderer uses any more (the boards that had them are gone).
  void DropUnused();

  std::size_t size() const { return meshes_.size(); }
  // Meshes built so far, shared ones counted once.
  std::size_t built() const { return built_; }

 private:
  std::map<std::vector<float>, std::shared_ptr<const eng::Mesh>> meshes_;
  std::size_t built_ = 0;
};

}  // namespace VelkGames::Tavron::Board
