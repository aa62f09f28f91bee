#pragma once
// An object whose members the save store keeps. The store calls PostLoad at the end of its
// Load and PreSave at the start of its Save; the object's own Load and Save hand it to the
// store.

namespace VelkGames::Systems {

namespace Save {
class SavedMembers;
}

class ISavable {
 public:
  // A savable leaves the store's list when it goes, so the store never calls a dead object.
  virtual ~ISavable();

  virtual void PostLoad() = 0;
  virtual void Load() = 0;
  virtual void PreSave() = 0;
  virtual void Save() = 0;

  // The members kept in the save table, each under its "Velk...." key, in declaration order
  // (C++ cannot mark fields, so each savable lists them):
  //   void DeclareSaved(Save::SavedMembers& saved) override {
  //     saved.SavedAs("Velk.StarSystem.StarCount", starCount);
  //   }
  virtual void DeclareSaved(Save::SavedMembers& saved) = 0;
};

}  // namespace VelkGames::Systems
