#pragma once
// The handle of one content operation: a load of one asset or of several, a resolution of
// locations, a scene load or unload, or an operation chained to another. It is done once
// and for all, succeeded or failed; its results stay readable until it is released through
// its loader, which makes it invalid. Everything here is read and changed on the main
// thread only: the loader's worker never touches a handle.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/ContentCatalogue.h"
#include "engine/content/ContentTypes.h"
#include "engine/core/Object.h"

namespace eng {

class Scene;
class ContentLoader;

// A scene loaded by key: empty when the load failed or the scene has gone since.
struct SceneInstance {
  Ref<Scene> scene;
  std::string key;
  Scene* get() const { return scene.get(); }
  explicit operator bool() const { return scene.get() != nullptr; }
};

class ContentOperation {
 public:
  using Callback = std::function<void(const ContentOperation&)>;

  bool IsDone() const { return done_; }
  bool IsValid() const { return valid_; }
  OperationStatus Status() const { return status_; }
  // 0 to 1; 1 once done.
  float PercentComplete() const { return done_ ? 1.0f : progress_; }
  // What went wrong, naming the key; empty unless the operation failed.
  const std::string& Error() const { return error_; }
  // The key or keys the operation was asked for, for messages.
  const std::string& DebugName() const { return name_; }

  // The first result if it is a T, else null.
  template <class T>
  std::shared_ptr<const T> Result() const {
    if (results_.empty() || types_.front() != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<const T>(results_.front());
  }
  // Every result that is a T, in order.
  template <class T>
  std::vector<std::shared_ptr<const T>> Results() const {
    std::vector<std::shared_ptr<const T>> out;
    for (std::size_t i = 0; i < results_.size(); ++i)
      if (types_[i] == std::type_index(typeid(T))) out.push_back(std::static_pointer_cast<const T>(results_[i]));
    return out;
  }
  std::size_t ResultCount() const { return results_.size(); }
  std::shared_ptr<const void> ErasedResult() const { return results_.empty() ? nullptr : results_.front(); }
  // The locations a resolution found (or a load used).
  const std::vector<ResourceLocation>& Locations() const { return locations_; }
  const SceneInstance& Scene() const { return scene_; }

  // Called when the operation is done: at once when it already is.
  void OnCompleted(Callback callback);

 private:
  friend class ContentLoader;

  std::string name_;
  bool done_ = false;
  bool valid_ = true;
  OperationStatus status_ = OperationStatus::None;
  float progress_ = 0;
  std::string error_;
  std::vector<std::shared_ptr<const void>> results_;
  std::vector<std::type_index> types_;
  std::vector<ResourceLocation> locations_;
  SceneInstance scene_;
  std::vector<Callback> completed_;
  // What the loader keeps for it.
  std::vector<std::string> keys_;            // asset keys whose references it holds
  std::type_index wanted_ = typeid(void);    // the type each result should have
  bool holdsReferences_ = false;
  std::shared_ptr<ContentOperation> dependency_;  // released with it
  std::function<void(ContentOperation&)> poll_;   // checked every pump while not done
};

using ContentHandle = std::shared_ptr<ContentOperation>;

}  // namespace eng
