// vision IN.png OUT.png --as NAME: a picture as a player with a colour-vision deficiency
// sees it, by the same simulation the colour table uses. For the screenshots in docs/.
#include <algorithm>
#include <array>
#include <memory>
#include <ostream>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "apps/tavron-levels/LevelTool.h"
#include "apps/tavron-levels/ToolArguments.h"
#include "engine/graphics/ColourVision.h"

namespace tavron::levels {

namespace {

// Lets unique_ptr give the pixels back to stb, which allocated them, on whichever path the command
// returns.
struct FreeImage {
  void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

// Rewrites `count` pixels of four bytes in place: decode to linear light, simulate, encode again.
// The fourth byte, alpha, stays as it was.
void Simulate(unsigned char* pixels, size_t count, eng::Vision vision) {
  std::array<double, 256> linear;
  // A channel byte has just 256 values, so each is decoded once here instead of three times per
  // pixel.
  for (size_t v = 0; v < linear.size(); ++v) linear[v] = eng::ColourDifference::ToLinear(double(v) / 255);
  // The clamp keeps a channel outside 0 to 1 from overflowing the byte. Adding 0.5 rounds to
  // nearest: 127.5 becomes 128, where plain truncation would give 127.
  auto encoded = [](double channel) {
    return static_cast<unsigned char>(eng::ColourDifference::ToEncoded(std::clamp(channel, 0.0, 1.0)) * 255 + 0.5);
  };
  for (size_t i = 0; i < count; ++i) {
    unsigned char* p = pixels + i * 4;
    const eng::LinearRgb seen = eng::ColourVision::Simulate(eng::LinearRgb{linear[p[0]], linear[p[1]], linear[p[2]]}, vision);
    p[0] = encoded(seen.r), p[1] = encoded(seen.g), p[2] = encoded(seen.b);
  }
}

}  // namespace

int VisionCommand(const std::vector<std::string>& args, std::ostream& /*out*/, std::ostream& err) {
  std::string error;
  const auto parsed = ToolArguments::Parse(args, {{"as"}, {}}, error);
  // `parsed` must be tested first, since the later tests dereference it.
  if (!parsed || parsed->positional().size() != 2 || !parsed->Value("as")) {
    err << "vision: " << (parsed ? "give IN.png OUT.png --as protanopia|deuteranopia|tritanopia" : error) << "\n";
    return EXIT_USAGE;
  }
  eng::Vision vision = eng::Vision::Normal;
  if (!eng::ColourVision::FromName(*parsed->Value("as"), vision)) {
    err << "vision: --as takes normal, protanopia, deuteranopia or tritanopia, not \"" << *parsed->Value("as") << "\"\n";
    return EXIT_USAGE;
  }
  const std::string& in = parsed->positional()[0];
  const std::string& out = parsed->positional()[1];
  int width = 0, height = 0, channels = 0;
  // The 4 asks stb for four channels whatever the file holds; Simulate's step and the row stride
  // below depend on it. `channels` receives the file's own count.
  std::unique_ptr<unsigned char, FreeImage> pixels(stbi_load(in.c_str(), &width, &height, &channels, 4));
  if (!pixels) {
    err << "vision: " << in << ": cannot read the picture (" << stbi_failure_reason() << ")\n";
    return EXIT_USAGE;
  }
  // Widened before multiplying, so the product is not formed in int.
  Simulate(pixels.get(), size_t(width) * size_t(height), vision);
  if (!stbi_write_png(out.c_str(), width, height, 4, pixels.get(), width * 4)) {
    err << "vision: " << out << ": cannot write the picture\n";
    return EXIT_USAGE;
  }
  return EXIT_OK;
}

}  // namespace tavron::levels
