/*
 * Finds the graphics under a screen point by walking the live scenes' hierarchies and sorting the
 * hits topmost first. Visit goes parent before child, handing each branch its canvas and raycast
 * state, while one Walk numbers the graphics across all scenes. RaycastAll sorts by those numbers
 * together with the canvas order, and the other queries use its first hit.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

// What the walk knows on its way down: the canvas drawing this branch and whether the
// groups above let raycasts through.
struct Branch {
  Canvas* canvas = nullptr;
  bool overlay = true;
  int sortingOrder = 0;
  bool blocksRaycasts = true;
};

class Walk {
 public:
  explicit Walk(const Vector2& point) : point_(point) {}

  // The branch is taken by value, so what an object changes reaches its descendants but not its
  // siblings.
  void Visit(GameObject& object, Branch branch) {
    if (!object.activeInHierarchy()) return;
    if (!EnterCanvas(object, branch)) return;
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      // A group that ignores its parents replaces the inherited answer, so it can let its branch
      // catch raycasts again below a group that had turned them off.
      branch.blocksRaycasts = group->ignoreParentGroups() ? group->blocksRaycasts()
                                                          : branch.blocksRaycasts && group->blocksRaycasts();
    }
    if (branch.canvas)
      for (Graphic* graphic : object.GetComponents<Graphic>()) TestGraphic(*graphic, branch);
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], branch);
  }

  std::vector<RaycastResult>& hits() { return hits_; }

 private:
  // Returns false when the branch is under a canvas that is switched off.
  bool EnterCanvas(GameObject& object, Branch& branch) {
    const auto canvases = object.GetComponents<Canvas>();
    // An object without a canvas stays on the inherited one; if it has canvases but none is
    // enabled, its whole subtree is skipped.
    if (canvases.empty()) return true;
    auto enabled = std::find_if(canvases.begin(), canvases.end(), [](Canvas* c) { return c->enabled(); });
    if (enabled == canvases.end()) return false;
    Canvas* canvas = *enabled;
    if (!branch.canvas) canvas->Refresh();  // a root canvas follows the screen and its camera
    branch.canvas = canvas;
    branch.overlay = canvas->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
    branch.sortingOrder = canvas->effectiveSortingOrder();
    return true;
  }

  void TestGraphic(Graphic& graphic, const Branch& branch) {
    if (!graphic.enabled()) return;
    // Counted before the remaining tests, so graphics that cannot be hit still take a place in the
    // order.
    const int depth = nextDepth_++;
    if (!graphic.raycastTarget() || !branch.blocksRaycasts) return;
    if (!graphic.ContainsScreenPoint(point_)) return;
    hits_.push_back(
        {&graphic, graphic.gameObject(), branch.canvas, branch.overlay, branch.sortingOrder, depth, point_});
  }

  Vector2 point_;
  int nextDepth_ = 0;
  std::vector<RaycastResult> hits_;
};

// Compared left to right: an overlay hit at sorting order 0 ranks above a non-overlay one at order
// 10, and depth decides only when both others match.
auto DrawKey(const RaycastResult& r) { return std::make_tuple(r.overlay, r.sortingOrder, r.depth); }

}  // namespace

std::vector<RaycastResult> UIRaycaster::RaycastAll(const Vector2& screenPoint) {
  Engine* engine = Engine::Current();
  if (!engine) return {};
  Walk walk(screenPoint);
  for (Scene* scene : Engine::Scenes().AllLiveScenes())
    for (GameObject* root : scene->GetRootGameObjects()) walk.Visit(*root, Branch{});
  auto& hits = walk.hits();
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastResult& a, const RaycastResult& b) { return DrawKey(a) > DrawKey(b); });
  // The name is a reference into the walk, so a plain return would copy the vector.
  return std::move(hits);
}

Graphic* UIRaycaster::Raycast(const Vector2& screenPoint) {
  auto hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front().graphic;
}

bool UIRaycaster::IsPointerOverUI(const Vector2& screenPoint) { return Raycast(screenPoint) != nullptr; }

}  // namespace eng
