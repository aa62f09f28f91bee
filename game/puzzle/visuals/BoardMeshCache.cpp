/*
 * Builds a mesh on the first request for its key and shares it afterwards by reference count.
 */
#include "game/puzzle/visuals/BoardMeshCache.h"

#include "game/puzzle/visuals/BoardShapeMeshes.h"

namespace VelkGames::Tavron::Board {

std::shared_ptr<const eng::Mesh> BoardMeshCache::MeshFor(const BoardShape& shape) {
  auto [entry, added] = meshes_.try_emplace(shape.Key());
  if (added) {
    entry->second = std::make_shared<const eng::Mesh>(BoardShapeMeshes::Build(shape));
    ++built_;
  }
  return entry->second;
}

void BoardMeshCache::DropUnused() {
  // A count of one is the map's own pointer: nobody else holds the mesh.
  std::erase_if(meshes_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace VelkGames::Tavron::Board
