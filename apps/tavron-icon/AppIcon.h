#pragma once
// The game's icon: a slate board with three overlapping plates, each held by a steel screw,
// and one empty hole, drawn by our own rasterizer at any size.
#include "apps/tavron-levels/PictureCanvas.h"

namespace tavron {

levels::PictureCanvas DrawAppIcon(int size);

}  // namespace tavron
