/*
 * Keeps one process-wide map of templates by name, built on first use.
 */
#include "engine/content/TemplateLibrary.h"

namespace eng {

std::map<std::string, Prefab>& TemplateLibrary::Templates() {
  static std::map<std::string, Prefab> templates;
  return templates;
}

void TemplateLibrary::Register(const std::string& name, Prefab prefab) {
  if (prefab.name.empty()) prefab.name = name;
  // Replaces an earlier template in place, so pointers from Find then see the new one.
  Templates()[name] = std::move(prefab);
}

const Prefab* TemplateLibrary::Find(const std::string& name) {
  const auto found = Templates().find(name);
  return found == Templates().end() ? nullptr : &found->second;
}

void TemplateLibrary::Clear() { Templates().clear(); }

}  // namespace eng
