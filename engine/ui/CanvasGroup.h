#pragma once
// A group setting over a UI subtree: its opacity, whether its controls take input, and
// whether its graphics catch touches. Nested groups combine: opacities multiply and the two
// flags must hold in every group up the chain, until a group that ignores its parents.
// A disabled group has no effect.
#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool operator==(const State&) const = default;
  };

  // What every group from `object` up to the top says together.
  static State Effective(const GameObject& object);

  float alpha() const { return alpha_; }
  void setAlpha(float alpha);  // kept within 0..1
  bool interactable() const { return interactable_; }
  void setInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void setIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // Folds this group into the state of the groups above it.
  State CombineWith(const State& above) const;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace eng
