#pragma once
// A burst of confetti over the won screen: a fixed set of small pictures made once under
// this element and thrown again every time it is switched on. Each piece flies up and out,
// falls back under gravity, spins, flutters and fades before it lands.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace VelkGames::UI::Effects {

class ConfettiBurst : public eng::Component {
 public:
  int pieceCount = 80;
  // Canvas units from this element's centre where the pieces start.
  eng::Vector2 origin{0, 150};
  float minSpeed = 900;   // canvas units a second
  float maxSpeed = 1900;
  float spreadDegrees = 75;  // either side of straight up
  float gravity = 2600;      // canvas units a second squared
  float lifetime = 2.4f;     // seconds
  float fadeTime = 0.6f;     // the last part of the lifetime, in seconds

  // Pieces still in the air.
  int LivePieces() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Piece {
    eng::Ref<eng::Image> image;
    eng::Vector2 position{0};
    eng::Vector2 velocity{0};
    float angle = 0;
    float spin = 0;        // degrees a second
    float flutter = 0;     // turns a second of the flip about its long axis
    float age = 0;
    bool flying = false;
  };

  void BuildPieces();
  void Launch(Piece& piece);
  void Advance(Piece& piece, float deltaTime);

  std::vector<Piece> pieces;
};

}  // namespace VelkGames::UI::Effects
