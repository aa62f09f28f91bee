// tavron-icon OUT.png SIZE: draws the game's icon, SIZE pixels square, into OUT.png.
#include <charconv>
#include <cstdio>
#include <string>

#include "apps/tavron-icon/AppIcon.h"

int main(int argc, char** argv) {
  int size = 0;
  const std::string sizeText = argc == 3 ? argv[2] : "";
  // The text is empty unless there are two arguments, and empty text gives an error here. The end
  // pointer must reach the end of the text, so "64px" is refused although it starts with a number.
  const auto [end, problem] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (argc != 3 || problem != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: tavron-icon OUT.png SIZE (16 to 1024 pixels)\n");
    return 2;
  }
  std::string error;
  if (!tavron::DrawAppIcon(size).SavePng(argv[1], error)) {
    std::fprintf(stderr, "tavron-icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
