#include "game/framework/TypeRegistry.h"

#include <map>

#include "engine/platform/Log.h"

namespace VelkGames {
namespace {

// Tags are handed out by reference, so each lives at a fixed address for the whole run.
std::map<std::string, std::unique_ptr<TypeTag>, std::less<>>& Tags() {
  static std::map<std::string, std::unique_ptr<TypeTag>, std::less<>> tags;
  return tags;
}

}  // namespace

const TypeTag* TypeRegistry::Find(std::string_view fullName) {
  const auto& tags = Tags();
  const auto it = tags.find(fullName);
  return it == tags.end() ? nullptr : it->second.get();
}

const TypeTag& TypeRegistry::Add(const std::string& fullName, std::type_index type) {
  auto& tags = Tags();
  if (const auto it = tags.find(fullName); it != tags.end()) {
    // Two classes that print the same name (classes of unnamed namespaces in two files)
    // cannot both be found by it; the first keeps the name.
    if (it->second->type != type)
      eng::Log::Error("Two classes are named '{0}'; only the first registered is found by that name.", fullName);
    return *it->second;
  }
  auto tag = std::make_unique<TypeTag>(TypeTag{fullName, type});
  const TypeTag& added = *tag;
  tags.emplace(fullName, std::move(tag));
  return added;
}

}  // namespace VelkGames
