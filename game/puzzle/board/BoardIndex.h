#pragma once
// The built board's pieces by the names the level file gave them, so tests, the bot and the
// level tools can tap a hole or check a plate by name. It sits on the board's root; holes
// released from a plate keep their entry.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace VelkGames::Tavron::Screws {
class Slot;
class Screw;
}  // namespace VelkGames::Tavron::Screws
namespace VelkGames::Tavron::Blocks {
class Block;
}
namespace VelkGames::Tavron::LevelElements {
class Ice;
}

namespace VelkGames::Tavron::Levels {
struct LevelFile;
}

namespace VelkGames::Tavron::Board {

class BoardIndex : public eng::Component {
 public:
  // None for a name the board does not have (or whose object is gone).
  Screws::Slot* FindSlot(std::string_view name) const;
  Screws::Screw* FindScrew(std::string_view name) const;
  Blocks::Block* FindBlock(std::string_view name) const;
  // The ice sheets in file order.
  const std::vector<eng::Ref<LevelElements::Ice>>& IceSheets() const { return ice; }

  // The level file the board was built from (for a model of the board, as the hint's).
  const std::shared_ptr<const Levels::LevelFile>& Level() const { return level; }

  // The board builder's side.
  void SetLevel(std::shared_ptr<const Levels::LevelFile> file) { level = std::move(file); }
  void AddSlot(const std::string& name, Screws::Slot* slot);
  void AddScrew(const std::string& name, Screws::Screw* screw);
  void AddBlock(const std::string& name, Blocks::Block* block);
  void AddIce(LevelElements::Ice* sheet);

 private:
  template <class T>
  static T* Lookup(const std::map<std::string, eng::Ref<T>, std::less<>>& byName, std::string_view name) {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
  }

  std::map<std::string, eng::Ref<Screws::Slot>, std::less<>> slots;
  std::map<std::string, eng::Ref<Screws::Screw>, std::less<>> screws;
  std::map<std::string, eng::Ref<Blocks::Block>, std::less<>> blocks;
  std::vector<eng::Ref<LevelElements::Ice>> ice;
  std::shared_ptr<const Levels::LevelFile> level;
};

}  // namespace VelkGames::Tavron::Board
