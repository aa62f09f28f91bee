// tavron-art CONTENT_FOLDER: draws the interface icons and synthesises the sounds into the
// content folder, where the game loads them by key (content.json lists them).
#include <cstdio>
#include <string>
#include <vector>

#include "apps/tavron-art/IconAtlas.h"
#include "apps/tavron-art/SoundFiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavron-art CONTENT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::string error;
  if (!tavron::art::WriteIconAtlas(folder, error)) {
    std::fprintf(stderr, "tavron-art: %s\n", error.c_str());
    return 1;
  }
  std::printf("sprites/icons.png\nsprites/icons.atlas.json\n");
  std::vector<std::string> sounds;
  if (!tavron::art::WriteSoundFiles(folder, sounds, error)) {
    std::fprintf(stderr, "tavron-art: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& sound : sounds) std::printf("%s\n", sound.c_str());
  return 0;
}
