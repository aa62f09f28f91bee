/*
 * Works out the opacity and input flags that apply to an object by walking up its parents on each
 * call.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"

namespace eng {

void CanvasGroup::setAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

CanvasGroup::State CanvasGroup::CombineWith(const State& above) const {
  if (ignoreParentGroups_) return {alpha_, interactable_, blocksRaycasts_};
  return {above.alpha * alpha_, above.interactable && interactable_, above.blocksRaycasts && blocksRaycasts_};
}

CanvasGroup::State CanvasGroup::Effective(const GameObject& object) {
  // Gather the chain up to the first group that ignores its parents, then fold it top-down.
  std::vector<const CanvasGroup*> chain;
  bool stop = false;
  for (const GameObject* go = &object; go && !stop; go = go->parent())
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      chain.push_back(group);
      // The walk ends after this object's remaining groups. Those gathered past an ignoring group
      // are folded before it, and CombineWith then drops their state.
      stop = stop || group->ignoreParentGroups();
    }
  // Starts fully opaque with both flags on, which is also the answer when no group is found. Two
  // groups of alpha 0.5 give 0.25.
  State state;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = (*it)->CombineWith(state);
  return state;
}

}  // namespace eng
