// render FILE OUT.png: a picture of the board.
#include <ostream>

#include "apps/tavron-levels/LevelTool.h"

namespace tavron::levels {

int RenderCommand(const std::vector<std::string>& /*args*/, std::ostream& /*out*/, std::ostream& err) {
  err << "render: not built yet\n";
  return EXIT_FAILED;
}

}  // namespace tavron::levels
