// tavron-levels: validate, play, solve and render level boards.
#include <iostream>
#include <string>
#include <vector>

#include "apps/tavron-levels/LevelTool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tavron::levels::RunLevelTool(args, std::cout, std::cerr);
}
