#pragma once
// The keyed content loader. It answers for the assets of one content catalogue: loads by key
// or label, with the files read and decoded on a worker thread and the results handed back
// on the main thread when `Pump` runs (once per frame, before Update, once installed on an
// engine). Every loaded asset is counted: each operation that loads a key holds one
// reference to it, a second load of a loaded key shares it, and an asset is dropped when the
// last operation holding it is released. A key that is unknown, whose file is missing or
// damaged, fails its operation with an error naming the key, and the loader logs it. A key
// whose file failed is remembered: later loads of it fail at once with the same error,
// logged only the first time, until the catalogue is opened again.
//
//   ContentHandle coin = loader.LoadAsset<Texture2D>("sprites/coin");
//   coin->OnCompleted([](const ContentOperation& op) { use(op.Result<Texture2D>()); });
//   ...
//   loader.Release(coin);
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentCatalogue.h"
#include "engine/content/ContentDecoders.h"
#include "engine/content/ContentOperation.h"
#include "engine/core/SceneManager.h"

namespace eng {

class Engine;

class ContentLoader {
 public:
  // What a chained step makes of the operation it follows.
  struct ChainResult {
    std::shared_ptr<const void> result;
    std::type_index type = typeid(void);
    std::string error;  // non-empty: the chained operation fails with it
  };

  ContentLoader();
  ~ContentLoader();
  ContentLoader(const ContentLoader&) = delete;
  ContentLoader& operator=(const ContentLoader&) = delete;

  // The loader the game and its systems share.
  static ContentLoader& Main();
  // Pumps `loader` on every frame of `engine`, before Update; returns the hook's token.
  static int Install(Engine& engine, ContentLoader& loader = Main());

  // Reads `root`/content.json and answers for it from now on; assets already loaded stay
  // until released. Returns why the catalogue cannot be used (and logs it), or empty. The
  // catalogue's entries that were left out are logged as warnings.
  std::string Open(const std::filesystem::path& root);
  void SetCatalogue(ContentCatalogue catalogue);
  const ContentCatalogue& catalogue() const { return catalogue_; }

  // One asset. `wanted` is the type the result should be: Texture2D or Sprite (a texture
  // entry), AudioClip, TextAsset, SpriteAtlas, Material, Prefab (a template), or void for
  // whatever the entry is.
  ContentHandle LoadAsset(const std::string& key, std::type_index wanted);
  template <class T>
  ContentHandle LoadAsset(const std::string& key) {
    return LoadAsset(key, typeid(T));
  }
  // Every asset that `keys` (keys or labels) name, merged by `mode`, of the wanted type only
  // (void: of any type). Fails when nothing matches, or when any of them fails to load; a
  // failed operation keeps nothing loaded.
  ContentHandle LoadAssets(const std::vector<std::string>& keys, MergeMode mode, std::type_index wanted);
  // The assets at locations found before.
  ContentHandle LoadAssets(const std::vector<ResourceLocation>& locations, std::type_index wanted);
  // Resolves keys or labels to locations; done at once. Succeeds with an empty list when
  // nothing matches.
  ContentHandle LoadLocations(const std::vector<std::string>& keys, MergeMode mode,
                              std::optional<ContentType> type = std::nullopt);
  // Loads the scene a scene entry names through `scenes`. `priority` is accepted for the
  // callers that pass one; scene loads run one after another in the order asked.
  ContentHandle LoadScene(const std::string& key, SceneManager& scenes, LoadSceneMode mode, bool activateOnLoad = true,
                          int priority = 100);
  // Unloads the scene that `sceneLoad` loaded; with `autoReleaseHandle` the load's handle is
  // released once the scene is gone.
  ContentHandle UnloadScene(const ContentHandle& sceneLoad, SceneManager& scenes, bool autoReleaseHandle = true);
  // An operation that waits for `dependency` and then makes its result with `then`. Releasing
  // it releases the dependency too.
  ContentHandle Chain(ContentHandle dependency, std::function<ChainResult(const ContentOperation&)> then);
  // An operation that is done already.
  ContentHandle Completed(std::shared_ptr<const void> result, std::type_index type, std::string error = {});

  // Makes the handle invalid and gives back the references it holds. Releasing an invalid
  // handle, or none, does nothing.
  void Release(const ContentHandle& handle);
  // Releases every handle the loader has given out.
  void ReleaseAll();

  // Hands finished work to its operations and completes those that are done. Main thread.
  void Pump();
  // Blocks until the operation is done (pumping meanwhile); false when it cannot finish
  // without frames (a scene) or did not within `timeoutSeconds`.
  bool WaitForCompletion(const ContentHandle& handle, double timeoutSeconds = 30);

  // Holds the worker back (nothing more is read until released): lets tests and benchmarks
  // keep operations in flight.
  void HoldWork(bool hold);

  // The kind of entry whose assets come as `wanted` (a Sprite comes from a texture), if any.
  static std::optional<ContentType> TypeFor(std::type_index wanted);

  int ReferenceCount(const std::string& key) const;
  std::size_t LoadedAssetCount() const;
  std::size_t OperationsInFlight() const { return inFlight_.size(); }

 private:
  enum class EntryState { Loading, Loaded, Failed };
  struct Entry {
    ResourceLocation location;
    int references = 0;
    EntryState state = EntryState::Loading;
    std::shared_ptr<const void> asset;
    std::type_index type = typeid(void);
    std::string error;
    std::shared_ptr<std::atomic<float>> progress;
    std::uint64_t job = 0;
  };
  struct Job {
    std::uint64_t id;
    ResourceLocation location;
    std::filesystem::path root;
    std::shared_ptr<std::atomic<float>> progress;
  };
  struct Finished {
    std::uint64_t id;
    std::string key;
    content::DecodedAsset decoded;
  };

  ContentHandle NewOperation(std::string name);
  ContentHandle Fail(ContentHandle op, std::string error);
  void Finish(ContentOperation& op, OperationStatus status, std::string error, bool log = true);
  void StartAssets(const ContentHandle& op, const std::vector<const ResourceLocation*>& locations);
  void PollAssets(ContentOperation& op);
  void Acquire(const ResourceLocation& location);
  void ReleaseKeys(ContentOperation& op);
  bool Fits(ContentType type, std::type_index wanted) const;
  void TakeFinished();
  void WorkerLoop();

  ContentCatalogue catalogue_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, std::string> failed_;  // key -> why its file could not be used
  std::vector<ContentHandle> inFlight_;
  std::vector<std::weak_ptr<ContentOperation>> given_;
  std::uint64_t nextJob_ = 1;

  std::mutex mutex_;
  std::condition_variable wake_;      // the worker: a job, a release of the hold, or stop
  std::condition_variable finished_;  // WaitForCompletion: a job finished
  std::deque<Job> jobs_;
  std::vector<Finished> done_;
  bool hold_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace eng
