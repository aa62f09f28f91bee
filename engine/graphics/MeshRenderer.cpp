/*
 * Decides whether a renderer draws, treating a fully transparent tint as nothing.
 */
#include "engine/graphics/MeshRenderer.h"

namespace eng {

bool MeshRenderer::WillDraw() const {
  return visible_ && isActiveAndEnabled() && mesh_ && !mesh_->empty() && color_.a > 0;
}

}  // namespace eng
