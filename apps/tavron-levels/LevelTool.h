#pragma once
// tavron-levels: the level tools. Each command reads level board files with the game's own
// parser and plays them with the game's own board code, headless.
#include <iosfwd>
#include <string>
#include <vector>

namespace tavron::levels {

enum ExitStatus : int {
  EXIT_OK = 0,
  EXIT_FAILED = 1,  // a bad file, no solution found, an outcome other than the one expected
  EXIT_USAGE = 2,   // the command line itself is wrong, or a file cannot be read or written
};

// args exclude the program's name.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int ValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int AgreeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int GenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int SimilarCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CurveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ColoursCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int VisionCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int FunnelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int DifficultyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const char* LevelToolUsage();

}  // namespace tavron::levels
