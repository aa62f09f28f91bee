/*
 * Hands out handles for loads from the content catalogue and shares assets among them by counting
 * references per key. A load takes its references in Acquire, which queues file jobs for one
 * worker thread; WorkerLoop decodes them and leaves the results in done_. Pump moves these into
 * entries_, then polls the operations in flight, which finish and run their callbacks there.
 * mutex_ guards just what the worker shares (jobs_, done_, stop_, hold_); the other members are
 * used without it, so calls belong on the thread that pumps. Releasing the last reference drops
 * the entry.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/AudioClip.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {

std::string Quoted(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += (out.empty() ? "'" : ", '") + key + "'";
  return out;
}

const char* KindOf(std::type_index type) {
  if (type == typeid(Texture2D)) return "a texture";
  if (type == typeid(Sprite)) return "a sprite";
  if (type == typeid(AudioClip)) return "a sound";
  if (type == typeid(TextAsset)) return "a text";
  if (type == typeid(SpriteAtlas)) return "an atlas";
  if (type == typeid(Material)) return "a material";
  if (type == typeid(Prefab)) return "a template";
  return "an asset";
}

}  // namespace

ContentLoader::ContentLoader() = default;

// stop_ is set under the mutex so the worker cannot miss it between testing its wait condition and
// going to sleep. Jobs still queued are dropped, but the join waits for a decode already running.
ContentLoader::~ContentLoader() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

ContentLoader& ContentLoader::Main() {
  static ContentLoader loader;
  return loader;
}

int ContentLoader::Install(Engine& engine, ContentLoader& loader) {
  return engine.AddPreUpdateHook([&loader] { loader.Pump(); });
}

std::string ContentLoader::Open(const std::filesystem::path& root) {
  std::string problem;
  ContentCatalogue read = ContentCatalogue::Read(root, problem);
  if (!problem.empty()) Log::Error("The content catalogue can not be used: {0}", problem);
  for (const std::string& line : read.problems()) Log::Warning("Content catalogue: {0}", line);
  SetCatalogue(std::move(read));
  return problem;
}

// Remembered failures go with the old catalogue, so their keys are tried afresh. Entries already
// loaded stay, as handles given out still count on them.
void ContentLoader::SetCatalogue(ContentCatalogue catalogue) {
  catalogue_ = std::move(catalogue);
  failed_.clear();
}

std::optional<ContentType> ContentLoader::TypeFor(std::type_index wanted) {
  // A sprite comes from a plain picture: PollAssets wraps the whole texture in one, so a Sprite
  // request reads a texture entry and never an atlas.
  if (wanted == typeid(Texture2D) || wanted == typeid(Sprite)) return ContentType::Texture;
  if (wanted == typeid(AudioClip)) return ContentType::Audio;
  if (wanted == typeid(TextAsset)) return ContentType::Text;
  if (wanted == typeid(SpriteAtlas)) return ContentType::Atlas;
  if (wanted == typeid(Material)) return ContentType::Material;
  if (wanted == typeid(Prefab)) return ContentType::Template;
  return std::nullopt;
}

// For void, any type but a scene fits, since scenes go through LoadScene. A wanted type that
// TypeFor does not know fits nothing.
bool ContentLoader::Fits(ContentType type, std::type_index wanted) const {
  if (wanted == typeid(void)) return type != ContentType::Scene;
  const std::optional<ContentType> needed = TypeFor(wanted);
  return needed && *needed == type;
}

// given_ holds weak references so that ReleaseAll can find the operations still in use without
// keeping them alive. Expired ones are swept out here, or the list would grow with every load.
ContentHandle ContentLoader::NewOperation(std::string name) {
  auto op = std::make_shared<ContentOperation>();
  op->name_ = std::move(name);
  std::erase_if(given_, [](const std::weak_ptr<ContentOperation>& w) { return w.expired(); });
  given_.push_back(op);
  return op;
}

// All state is set before the callbacks run, so they see the final result. They are moved to a
// local first because a callback may call Release, which clears completed_. Clearing poll_
// destroys the poll function with its captures, so a poll function must not use them after calling
// Finish.
void ContentLoader::Finish(ContentOperation& op, OperationStatus status, std::string error, bool log) {
  op.done_ = true;
  op.progress_ = 1;
  op.status_ = status;
  op.error_ = std::move(error);
  op.poll_ = nullptr;
  if (status == OperationStatus::Failed && log) Log::Error("{0}", op.error_);
  auto callbacks = std::move(op.completed_);
  op.completed_.clear();
  for (auto& callback : callbacks) callback(op);
}

ContentHandle ContentLoader::Fail(ContentHandle op, std::string error) {
  Finish(*op, OperationStatus::Failed, std::move(error));
  return op;
}

ContentHandle ContentLoader::LoadAsset(const std::string& key, std::type_index wanted) {
  ContentHandle op = NewOperation(key);
  op->wanted_ = wanted;
  const ResourceLocation* location = catalogue_.Find(key);
  if (!location) return Fail(op, "Content key '" + key + "' is not in the content catalogue");
  if (!Fits(location->type, wanted))
    return Fail(op, "Content '" + key + "' is of type " + std::string(ContentTypeName(location->type)) + ", not " +
                        KindOf(wanted));
  StartAssets(op, {location});
  return op;
}

// Entries of another type are left out, and the load fails at once only if nothing remains. With a
// label on one texture and one sound, asking for AudioClip loads just the sound.
ContentHandle ContentLoader::LoadAssets(const std::vector<std::string>& keys, MergeMode mode, std::type_index wanted) {
  ContentHandle op = NewOperation(Quoted(keys));
  op->wanted_ = wanted;
  std::vector<const ResourceLocation*> found =
      catalogue_.Locate(keys, mode, wanted == typeid(void) ? std::nullopt : TypeFor(wanted));
  std::erase_if(found, [&](const ResourceLocation* l) { return !Fits(l->type, wanted); });
  if (found.empty()) return Fail(op, "No content of the catalogue matches " + op->name_);
  StartAssets(op, found);
  return op;
}

// Only the keys of the given locations count; type and file are looked up again in the present
// catalogue. Unlike the load by label, one unknown or unfitting entry fails the whole operation.
ContentHandle ContentLoader::LoadAssets(const std::vector<ResourceLocation>& locations, std::type_index wanted) {
  std::vector<std::string> keys;
  for (const ResourceLocation& l : locations) keys.push_back(l.key);
  ContentHandle op = NewOperation(Quoted(keys));
  op->wanted_ = wanted;
  std::vector<const ResourceLocation*> found;
  for (const ResourceLocation& l : locations) {
    const ResourceLocation* known = catalogue_.Find(l.key);
    if (!known) return Fail(op, "Content key '" + l.key + "' is not in the content catalogue");
    if (!Fits(known->type, wanted))
      return Fail(op, "Content '" + l.key + "' is of type " + std::string(ContentTypeName(known->type)) + ", not " +
                          KindOf(wanted));
    found.push_back(known);
  }
  StartAssets(op, found);
  return op;
}

// What can be refused at once is checked for all locations before the first Acquire, so a refused
// operation has taken no references to give back.
void ContentLoader::StartAssets(const ContentHandle& op, const std::vector<const ResourceLocation*>& locations) {
  for (const ResourceLocation* l : locations) {
    if (!l->usable()) {
      Fail(op, "Content '" + l->key + "': " + l->problem);
      return;
    }
    // A file that failed before is not read again, and its error was logged then, hence the false.
    // SetCatalogue and ReleaseAll empty failed_ and so allow another try.
    if (const auto failed = failed_.find(l->key); failed != failed_.end()) {
      Finish(*op, OperationStatus::Failed, "Content '" + l->key + "': " + failed->second, false);
      return;
    }
  }
  for (const ResourceLocation* l : locations) {
    // A key listed twice takes two references and stands twice in keys_, so ReleaseKeys gives back
    // as many. Locations are copied because SetCatalogue may replace what the pointers lead to.
    Acquire(*l);
    op->keys_.push_back(l->key);
    op->locations_.push_back(*l);
  }
  op->holdsReferences_ = true;
  op->poll_ = [this](ContentOperation& self) { PollAssets(self); };
  // Polled at once: when every entry is settled already, as with templates or assets another
  // handle holds, the operation ends before the caller gets it and never enters inFlight_.
  PollAssets(*op);
  if (!op->done_) inFlight_.push_back(op);
}

// The first request for a key creates its entry; later ones only count up, whether it is loaded or
// still loading, so the file is read once for all its holders.
void ContentLoader::Acquire(const ResourceLocation& location) {
  auto [it, added] = entries_.try_emplace(location.key);
  Entry& entry = it->second;
  ++entry.references;
  if (!added) return;
  entry.location = location;
  entry.progress = std::make_shared<std::atomic<float>>(0.0f);
  // The number tells this job from an earlier one for the same key whose entry was released while
  // it ran, so TakeFinished can drop the late result.
  entry.job = nextJob_++;
  if (location.type == ContentType::Template) {
    // Templates live in the program, not in files: found at once, on this thread.
    if (const Prefab* prefab = TemplateLibrary::Find(location.file)) {
      entry.state = EntryState::Loaded;
      entry.asset = std::make_shared<const Prefab>(*prefab);
      entry.type = typeid(Prefab);
    } else {
      entry.state = EntryState::Failed;
      entry.error = "no template named '" + location.file + "' is registered";
      Log::Error("Content '{0}': {1}", location.key, entry.error);
    }
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({entry.job, location, catalogue_.root(), entry.progress});
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
  }
  wake_.notify_one();
}

// Progress is the mean over the keys: one loaded, one at 0.45 and one at 0 give 1.45 / 3, about
// 0.48. It is held at 0.99 until Finish sets 1. Failures wait until no key is pending, so the
// error names them all, and a single one fails the whole operation.
void ContentLoader::PollAssets(ContentOperation& op) {
  float sum = 0;
  std::vector<std::string> failures;
  bool pending = false;
  for (const std::string& key : op.keys_) {
    const Entry& entry = entries_.at(key);
    if (entry.state == EntryState::Loading) {
      pending = true;
      sum += entry.progress->load(std::memory_order_relaxed);
    } else {
      sum += 1;
      if (entry.state == EntryState::Failed) failures.push_back("Content '" + key + "': " + entry.error);
    }
  }
  op.progress_ = op.keys_.empty() ? 0 : std::min(sum / static_cast<float>(op.keys_.size()), 0.99f);
  if (pending) return;
  if (!failures.empty()) {
    ReleaseKeys(op);
    std::string error;
    for (const std::string& line : failures) error += (error.empty() ? "" : "; ") + line;
    Finish(op, OperationStatus::Failed, std::move(error), false);  // each file's failure was logged once
    return;
  }
  for (const std::string& key : op.keys_) {
    const Entry& entry = entries_.at(key);
    if (op.wanted_ == typeid(Sprite)) {
      op.results_.push_back(Sprite::Whole(std::static_pointer_cast<const Texture2D>(entry.asset)));
      op.types_.push_back(typeid(Sprite));
    } else {
      op.results_.push_back(entry.asset);
      op.types_.push_back(entry.type);
    }
  }
  Finish(op, OperationStatus::Succeeded, {});
}

// Answers from the catalogue alone: it reads no file, takes no references and succeeds even when
// nothing matches, with an empty list.
ContentHandle ContentLoader::LoadLocations(const std::vector<std::string>& keys, MergeMode mode,
                                           std::optional<ContentType> type) {
  ContentHandle op = NewOperation(Quoted(keys));
  for (const ResourceLocation* l : catalogue_.Locate(keys, mode, type)) op->locations_.push_back(*l);
  Finish(*op, OperationStatus::Succeeded, {});
  return op;
}

ContentHandle ContentLoader::LoadScene(const std::string& key, SceneManager& scenes, LoadSceneMode mode,
                                       bool activateOnLoad, int /*priority*/) {
  ContentHandle op = NewOperation(key);
  const ResourceLocation* location = catalogue_.Find(key);
  if (!location) return Fail(op, "Content key '" + key + "' is not in the content catalogue");
  if (location->type != ContentType::Scene)
    return Fail(op, "Content '" + key + "' is of type " + std::string(ContentTypeName(location->type)) + ", not a scene");
  std::shared_ptr<AsyncOperation> loading = scenes.LoadSceneAsync(location->file, mode);
  if (!loading) return Fail(op, "Content '" + key + "': the scene '" + location->file + "' is not in the build");
  op->locations_.push_back(*location);
  op->poll_ = [this, loading, &scenes, activateOnLoad, key](ContentOperation& self) {
    self.progress_ = std::min(loading->progress(), 0.99f);
    if (!loading->isDone()) return;
    Scene* scene = scenes.sceneCount() > 0 ? scenes.GetSceneAt(scenes.sceneCount() - 1) : nullptr;
    if (!scene) {
      Finish(self, OperationStatus::Failed, "Content '" + key + "': the scene did not load");
      return;
    }
    if (activateOnLoad) scenes.SetActiveScene(scene);
    self.scene_ = {Ref<Scene>(scene), key};
    self.results_.push_back(std::make_shared<const SceneInstance>(self.scene_));
    self.types_.push_back(typeid(SceneInstance));
    Finish(self, OperationStatus::Succeeded, {});
  };
  inFlight_.push_back(op);
  return op;
}

// The load's handle is captured, so with autoReleaseHandle it is released only once the unload is
// done. A null or released handle, or one without a scene, gives a failed operation.
ContentHandle ContentLoader::UnloadScene(const ContentHandle& sceneLoad, SceneManager& scenes, bool autoReleaseHandle) {
  ContentHandle op = NewOperation(sceneLoad ? sceneLoad->name_ : std::string());
  Scene* scene = sceneLoad && sceneLoad->valid_ ? sceneLoad->scene_.get() : nullptr;
  if (!scene) return Fail(op, "Content '" + op->name_ + "': no scene of it is loaded");
  std::shared_ptr<AsyncOperation> unloading = scenes.UnloadSceneAsync(scene);
  if (!unloading) return Fail(op, "Content '" + op->name_ + "': its scene can not be unloaded");
  op->poll_ = [this, unloading, sceneLoad, autoReleaseHandle](ContentOperation& self) {
    self.progress_ = std::min(unloading->progress(), 0.99f);
    if (!unloading->isDone()) return;
    if (autoReleaseHandle) Release(sceneLoad);
    Finish(self, OperationStatus::Succeeded, {});
  };
  inFlight_.push_back(op);
  return op;
}

// Runs `then` on the finished dependency and makes its answer the result; a failed dependency
// passes its error on without that call. If the dependency is done already, this happens before
// Chain returns.
ContentHandle ContentLoader::Chain(ContentHandle dependency, std::function<ChainResult(const ContentOperation&)> then) {
  ContentHandle op = NewOperation(dependency ? dependency->name_ : std::string());
  op->dependency_ = dependency;
  op->poll_ = [this, then = std::move(then)](ContentOperation& self) {
    const ContentHandle& base = self.dependency_;
    if (!base || !base->done_) {
      if (base) self.progress_ = std::min(base->PercentComplete(), 0.99f);
      return;
    }
    if (base->status_ == OperationStatus::Failed) {
      self.error_ = base->error_;
      self.done_ = true;
      self.progress_ = 1;
      self.status_ = OperationStatus::Failed;
      self.poll_ = nullptr;
      auto callbacks = std::move(self.completed_);
      for (auto& callback : callbacks) callback(self);  // the dependency has logged the failure
      return;
    }
    ChainResult made = then ? then(*base) : ChainResult{};
    if (made.result) {
      self.results_.push_back(std::move(made.result));
      self.types_.push_back(made.type);
    }
    Finish(self, made.error.empty() ? OperationStatus::Succeeded : OperationStatus::Failed, std::move(made.error));
  };
  op->poll_(*op);
  if (!op->done_) inFlight_.push_back(op);
  return op;
}

ContentHandle ContentLoader::Completed(std::shared_ptr<const void> result, std::type_index type, std::string error) {
  ContentHandle op = NewOperation({});
  if (result) {
    op->results_.push_back(std::move(result));
    op->types_.push_back(type);
  }
  Finish(*op, error.empty() ? OperationStatus::Succeeded : OperationStatus::Failed, std::move(error));
  return op;
}

// The flag is cleared first, so the references go back once, whether through a failed PollAssets
// or a later Release.
void ContentLoader::ReleaseKeys(ContentOperation& op) {
  if (!op.holdsReferences_) return;
  op.holdsReferences_ = false;
  for (const std::string& key : op.keys_) {
    auto it = entries_.find(key);
    if (it == entries_.end()) continue;
    if (--it->second.references <= 0) entries_.erase(it);  // a job still running for it is ignored when it ends
  }
}

// A second call does nothing, as valid_ is already false. Callbacks of an unfinished load are
// dropped uncalled. A chained operation releases its dependency too, which makes the caller's
// handle to that one invalid as well.
void ContentLoader::Release(const ContentHandle& handle) {
  if (!handle || !handle->valid_) return;
  handle->valid_ = false;
  ReleaseKeys(*handle);
  handle->results_.clear();
  handle->types_.clear();
  handle->poll_ = nullptr;
  handle->completed_.clear();
  std::erase(inFlight_, handle);
  if (handle->dependency_) Release(std::exchange(handle->dependency_, nullptr));
}

// Emptying entries_ makes TakeFinished drop whatever the worker still delivers, and emptying
// failed_ lets failed files be tried again.
void ContentLoader::ReleaseAll() {
  std::vector<ContentHandle> live;
  for (const auto& weak : given_)
    if (ContentHandle op = weak.lock()) live.push_back(std::move(op));
  for (const ContentHandle& op : live) Release(op);
  given_.clear();
  entries_.clear();
  failed_.clear();
}

void ContentLoader::TakeFinished() {
  std::vector<Finished> finished;
  {
    std::lock_guard lock(mutex_);
    finished.swap(done_);
  }
  for (Finished& f : finished) {
    auto it = entries_.find(f.key);
    if (it == entries_.end() || it->second.job != f.id) continue;  // released meanwhile
    Entry& entry = it->second;
    if (f.decoded.ok()) {
      entry.state = EntryState::Loaded;
      entry.asset = std::move(f.decoded.asset);
      entry.type = f.decoded.type;
    } else {
      entry.state = EntryState::Failed;
      entry.error = std::move(f.decoded.error);
      failed_[f.key] = entry.error;
      Log::Error("Content '{0}': {1}", f.key, entry.error);
    }
  }
}

// Results are taken in before polling, so a load whose last file has arrived finishes in this same
// call.
void ContentLoader::Pump() {
  TakeFinished();
  // Callbacks may start or release operations: walk a copy.
  const std::vector<ContentHandle> polling = inFlight_;
  for (const ContentHandle& op : polling) {
    if (op->poll_ && !op->done_) op->poll_(*op);
  }
  std::erase_if(inFlight_, [](const ContentHandle& op) { return op->done_ || !op->valid_; });
}

// True means finished, whether it succeeded or failed. Pump runs in here, so callbacks of other
// operations may run too. A timeout of zero still pumps once.
bool ContentLoader::WaitForCompletion(const ContentHandle& handle, double timeoutSeconds) {
  if (!handle) return false;
  if (handle->done_) return true;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(timeoutSeconds));
  for (;;) {
    Pump();
    if (handle->done_) return true;
    if (!handle->valid_ || !handle->poll_) return false;
    // A scene load or unload only moves on with frames.
    if (!handle->holdsReferences_ && !handle->dependency_) return false;
    std::unique_lock lock(mutex_);
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // The worker signals each finished job; the 20 ms cap makes the loop pump even without a
    // signal. The lock has to end with each pass, as Pump takes the same mutex.
    finished_.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(20)),
                         [this] { return !done_.empty(); });
  }
}

// Holding keeps the next job from starting; one already being decoded runs to its end.
void ContentLoader::HoldWork(bool hold) {
  {
    std::lock_guard lock(mutex_);
    hold_ = hold;
  }
  wake_.notify_all();
}

int ContentLoader::ReferenceCount(const std::string& key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? 0 : it->second.references;
}

std::size_t ContentLoader::LoadedAssetCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.state == EntryState::Loaded; }));
}

// The mutex is let go while decoding, so other calls can queue and collect meanwhile. The job
// shares ownership of its progress counter and may write to it after the entry is gone.
void ContentLoader::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || (!hold_ && !jobs_.empty()); });
    if (stop_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    content::DecodedAsset decoded = content::DecodeEntry(job.location, job.root, job.progress.get());
    lock.lock();
    done_.push_back({job.id, job.location.key, std::move(decoded)});
    finished_.notify_all();
  }
}

}  // namespace eng
