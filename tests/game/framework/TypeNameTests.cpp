// Full type names, and finding classes again by name.
#include "game/framework/TypeRegistry.h"
#include "tests/game/save/SpineTestSupport.h"

namespace spine_test {
namespace {

// Checks that a type's full name is its namespaces and class name joined by dots, that a
// registered class can be looked up by that name, and that a stack of such names grows and shrinks
// at its back.
TEST(TypeNameTest, SystemsAreNamedByTheirDottedNamespaces) {
  EXPECT_EQ(VelkGames::FullTypeName<SaveSystem>(), "VelkGames.Systems.Save.SaveSystem");
  EXPECT_EQ(VelkGames::FullTypeName<AppSystem>(), "VelkGames.Systems.App.AppSystem");
  EXPECT_EQ(VelkGames::FullTypeName<Velk>(), "VelkGames.Systems.Velk");
}

struct GameWonStateLike {};

TEST(TypeRegistryTest, ARegisteredClassIsFoundByItsFullName) {
  const auto& tag = VelkGames::TypeRegistry::Register<GameWonStateLike>();
  // A repeated registration hands back the same tag object, which is why addresses are compared
  // here and not contents.
  EXPECT_EQ(&VelkGames::TypeRegistry::Register<GameWonStateLike>(), &tag);
  const auto* found = VelkGames::TypeRegistry::Find(tag.fullName);
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->Is<GameWonStateLike>());
  EXPECT_FALSE(found->Is<SaveSystem>());
  EXPECT_EQ(VelkGames::TypeRegistry::Find("VelkGames.NoSuchState"), nullptr);
}

TEST(TypeStackTest, PushPopPeekKeepTheTopLast) {
  TypeStack stack;
  EXPECT_EQ(stack.Peek(), nullptr);
  EXPECT_EQ(stack.Pop(), std::nullopt);
  stack.Push<GameWonStateLike>();
  stack.Push("B");
  EXPECT_EQ(*stack.Peek(), "B");
  EXPECT_EQ(stack.Pop(), "B");
  // A push by type stores the full name, so both kinds of push share one list of strings.
  EXPECT_EQ(stack.entries(), std::vector<std::string>{VelkGames::FullTypeName<GameWonStateLike>()});
}

}  // namespace
}  // namespace spine_test
