#pragma once
// Draws a live board from its visual data (BoardVisual on each piece, the ropes' lines) as
// seen from the front, far pieces first: the board, its holes, the plates layer by layer with
// their holes, the ice, the screws and the ropes. Holes can be labelled with their names,
// for reviewing levels.
#include <optional>
#include <string>

#include "apps/tavron-levels/PictureCanvas.h"
#include "engine/core/GameObject.h"

namespace tavron::levels {

struct BoardPictureOptions {
  int width = 540;  // pixels; the height follows the board's shape
  bool holeNames = false;
};

class BoardPicture {
 public:
  static constexpr float MARGIN = 0.4f;  // board units drawn around the board

  // The picture of the board under `root`; null with `error` set when it has no board visual.
  static std::optional<PictureCanvas> Draw(const eng::GameObject& root, const BoardPictureOptions& options,
                                           std::string& error);
};

}  // namespace tavron::levels
