#pragma once
// Object templates known by name, for content entries of type "template": a game registers
// its templates at start-up and the catalogue names them, so a template is found by key like
// any other content.
#include <map>
#include <string>

#include "engine/core/Prefab.h"

namespace eng {

class TemplateLibrary {
 public:
  static void Register(const std::string& name, Prefab prefab);
  // Null when no template of that name is registered.
  static const Prefab* Find(const std::string& name);
  static void Clear();

 private:
  static std::map<std::string, Prefab>& Templates();
};

}  // namespace eng
