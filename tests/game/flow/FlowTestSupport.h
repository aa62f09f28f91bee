#pragma once
// What the game-flow tests share: a fresh engine on the headless clock whose persistent data
// lives in a folder of its own, a boot scene holding the host, the app system and the save
// store (plus whatever a test adds), window templates for the game's screens, and a journal
// of the events a test listens to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/app/AppSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/save/SaveDataCodec.h"
#include "game/save/SaveSystem.h"
#include "game/ui/windows/WindowSystem.h"
#include "tests/game/save/SpineTestSupport.h"

namespace flow_test {

using spine_test::LogRecorder;
using spine_test::TempFolder;
using VelkGames::Systems::Velk;
using VelkGames::Systems::App::AppQuality;
using VelkGames::Systems::App::AppSettings;
using VelkGames::Systems::App::AppSystem;
using VelkGames::Systems::Save::SaveFormat;
using VelkGames::Systems::Save::SaveSystem;
using VelkGames::Systems::Windows::WindowSystem;
using VelkGames::Systems::Windows::WindowTemplate;

// Every event a test listens to, in the order they were sent, by the label it was given.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

template <class E>
class EventRecorder {
 public:
  explicit EventRecorder(std::string label) : label_(std::move(label)) {
    VelkGames::Systems::EventSystem::EventManager::RegisterHandler<E>(this, &EventRecorder::On);
  }
  ~EventRecorder() { VelkGames::Systems::EventSystem::EventManager::UnregisterHandler<E>(this, &EventRecorder::On); }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  int count() const { return count_; }
  const std::shared_ptr<E>& last() const { return last_; }

 private:
  void On(const std::shared_ptr<E>& e) {
    ++count_;
    last_ = e;
    Journal().push_back(label_);
  }
  std::string label_;
  int count_ = 0;
  std::shared_ptr<E> last_;
};

// A template that puts a bare window of class W on its root.
template <class W>
WindowTemplate BareWindowTemplate(bool activeAtStart = true) {
  return WindowTemplate::Of<W>(eng::Prefab{std::string(typeid(W).name()), [activeAtStart](eng::GameObject& root) {
                                             root.AddComponent<W>()->isActiveAtStart = activeAtStart;
                                           }});
}

class FlowTest : public ::testing::Test {
 protected:
  FlowTest() {
    eng::Application::SetPersistentDataPath(folder.path());
    eng::PlayerPrefs::ResetForTests();
    eng::Log::SetFilterLogType(eng::LogType::Warning);
    Journal().clear();
  }

  // Loads a boot scene: the host, the app system, the save store (no periodic save), then
  // whatever `fill` adds, all woken together in execution order.
  void Boot(std::function<void()> fill = {}) {
    engine.Scenes().AddToBuild("Scenes/Boot.scene", [fill](eng::Scene&) {
      eng::GameObject::Create("Velk")->AddComponent<Velk>();
      eng::GameObject::Create("AppSystem")->AddComponent<AppSystem>(
          AppSettings(AppQuality::High, SaveFormat::JSON, eng::LogType::Warning));
      eng::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>(false);
      if (fill) fill();
    });
    engine.Scenes().LoadScene("Boot", eng::LoadSceneMode::Additive);
  }

  // The window system, created beside the systems, with templates for `Windows...`.
  template <class... Windows>
  static void AddWindowSystem() {
    auto* system = eng::GameObject::Create("WindowSystem")->AddComponent<WindowSystem>();
    (system->windowPrefabs.push_back(BareWindowTemplate<Windows>()), ...);
  }

  // A save file as an earlier run would have left it.
  void SeedSaveFile(const VelkGames::Systems::Save::SaveData& table) { WriteSaveFile(folder.path(), table); }

 public:
  static void WriteSaveFile(const std::filesystem::path& persistentFolder, const VelkGames::Systems::Save::SaveData& table) {
    const auto encoded = VelkGames::Systems::Save::SaveDataCodec::Encode(table, SaveFormat::JSON);
    ASSERT_TRUE(encoded.ok) << encoded.error;
    std::ofstream out(persistentFolder / "Save.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.bytes.data()), static_cast<std::streamsize>(encoded.bytes.size()));
  }

 protected:

  static int CountInJournal(const std::string& label) {
    int n = 0;
    for (const auto& entry : Journal()) n += entry == label;
    return n;
  }

  TempFolder folder;
  LogRecorder log;
  eng::HeadlessBackend backend{1.0 / 60.0};
  eng::Engine engine{backend};
};

}  // namespace flow_test
