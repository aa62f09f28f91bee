#include "apps/tavron-art/IconAtlas.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "apps/tavron-levels/PictureCanvas.h"
#include "backends/sdl/SpriteShapes.h"

namespace tavron::art {

namespace {

using eng::Color;
using eng::Vector2;
using levels::PictureCanvas;

constexpr int CELL = 256;             // the coin's and the gear's square
constexpr int HAND_WIDTH = 192;       // the hand keeps the 3:4 of its rectangle in the game
constexpr float PI = 3.14159265358979f;

struct Cell {
  const char* name;
  int x, width;
};
constexpr Cell COIN{"coin", 0, CELL};
constexpr Cell HAND{"hand", CELL, HAND_WIDTH};
constexpr Cell GEAR{"settings", CELL + HAND_WIDTH, CELL};
constexpr int WIDTH = CELL * 2 + HAND_WIDTH;

// A picture drawn in layers (the shapes the backend draws for "coin" and "hand") painted
// into its cell: outlines are in units from the lower-left corner, y up.
void PaintLayers(PictureCanvas& canvas, const Cell& cell, const std::vector<eng::sdl::CoinLayer>& layers) {
  for (const eng::sdl::CoinLayer& layer : layers) {
    std::vector<Vector2> pixels;
    for (const Vector2& p : layer.outline) pixels.push_back({static_cast<float>(cell.x) + p.x, CELL - p.y});
    Color colour;
    if (layer.own.a > 0) {
      colour = layer.own;
    } else {
      const float tone = layer.shade * (1 - layer.glint) + layer.glint;
      colour = Color(tone, tone, tone, 1);
    }
    canvas.FillPolygon(pixels, colour);
  }
}

// A gear of eight teeth round a hole, as one even-odd outline: the rim with its teeth, a
// cut in to the hole, the hole the other way round, and back out.
std::vector<Vector2> GearOutline(Vector2 centre, float outer, float root, float hole) {
  std::vector<Vector2> points;
  constexpr int TEETH = 8;
  for (int t = 0; t < TEETH; ++t) {
    const float at = 2 * PI * static_cast<float>(t) / TEETH;
    const float step = 2 * PI / TEETH;
    for (auto [angle, radius] : {std::pair{at - step * 0.30f, root}, {at - step * 0.17f, outer},
                                 {at + step * 0.17f, outer}, {at + step * 0.30f, root}})
      points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  points.push_back(points.front());
  constexpr int ROUND = 48;
  for (int i = 0; i <= ROUND; ++i) {
    const float angle = -2 * PI * static_cast<float>(i) / ROUND - 2 * PI * 0.30f / TEETH;
    points.push_back({centre.x + hole * std::cos(angle), centre.y + hole * std::sin(angle)});
  }
  return points;
}

std::string AtlasJson() {
  auto sprite = [](const Cell& cell, bool last) {
    return "    { \"name\": \"" + std::string(cell.name) + "\", \"rect\": [" + std::to_string(cell.x) + ", 0, " +
           std::to_string(cell.width) + ", " + std::to_string(CELL) + "] }" + (last ? "\n" : ",\n");
  };
  return "{\n  \"texture\": \"sprites/icons.png\",\n  \"sprites\": [\n" + sprite(COIN, false) + sprite(HAND, false) +
         sprite(GEAR, true) + "  ]\n}\n";
}

}  // namespace

bool WriteIconAtlas(const std::filesystem::path& contentFolder, std::string& error) {
  PictureCanvas canvas(WIDTH, CELL, Color(1, 1, 1, 0));
  const float inset = 8;  // room for the soft edge
  std::vector<eng::sdl::CoinLayer> coin = eng::sdl::CoinLayers({CELL - 2 * inset, CELL - 2 * inset}, 1);
  for (auto& layer : coin)
    for (Vector2& p : layer.outline) p += Vector2(inset);
  PaintLayers(canvas, COIN, coin);
  PaintLayers(canvas, HAND, eng::sdl::HandLayers({HAND_WIDTH, CELL}, 1));
  const Vector2 middle(static_cast<float>(GEAR.x) + CELL / 2.0f, CELL / 2.0f);
  canvas.FillPolygon(GearOutline(middle, CELL * 0.46f, CELL * 0.36f, CELL * 0.15f), Color(1, 1, 1, 1));
  std::error_code made;
  std::filesystem::create_directories(contentFolder / "sprites", made);
  if (!canvas.SavePng((contentFolder / "sprites/icons.png").string(), error)) return false;
  std::ofstream json(contentFolder / "sprites/icons.atlas.json", std::ios::binary | std::ios::trunc);
  json << AtlasJson();
  if (!json) {
    error = "can not write " + (contentFolder / "sprites/icons.atlas.json").string();
    return false;
  }
  return true;
}

}  // namespace tavron::art
