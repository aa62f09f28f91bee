/*
 * Builds a small working game for the currency tests and gives them ways to look at it. Boot has
 * to run first: it registers a scene, loads it, and keeps pointers to the store, the currency
 * system and gold for the helpers to use. AddPanel then hangs a panel on that scene's canvas, and
 * a test changes the balance, advances time with RunSeconds and reads the result through Shown and
 * Coins. CounterLog listens beside the panels to the same currency, so notifications can be
 * checked without any interface.
 */
#pragma once
// What the currency tests share: the first scene with the host, the app system, the save
// store (no periodic save), the cameras and a currency system holding gold, and a panel of
// gold on a canvas drawn through the interface camera, on a 1080x1920 screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyPanelHandler.h"
#include "game/economy/CurrencySystem.h"
#include "game/feedback/CameraSystem.h"
#include "game/scoring/VelkConstants.h"
#include "tests/game/save/SpineTestSupport.h"

namespace economy_test {

using spine_test::SpineTest;
using VelkGames::Constants::VelkConstants;
using VelkGames::Systems::Velk;
using VelkGames::Systems::Cameras::CameraSystem;
using VelkGames::Systems::Currency::CurrencyData;
using VelkGames::Systems::Currency::CurrencySystem;
using VelkGames::UI::Currency::CurrencyPanelHandler;

// Everything that reached a currency's counter notification, in order.
struct CounterLog {
  // The listener holds this object's address, so a log has to stay where it was made; copying or
  // moving it would leave the listener writing to the old place.
  explicit CounterLog(CurrencyData& data) : data(data) {
    token = data.OnVisibleCurrencyUpdate.AddListener([this](double change, bool flag) { changes.push_back({change, flag}); });
  }
  // Unsubscribes before the list goes away. The currency must outlive the log, since it is reached
  // here through a reference.
  ~CounterLog() { data.OnVisibleCurrencyUpdate.RemoveListener(token); }
  CurrencyData& data;
  int token = 0;
  std::vector<std::pair<double, bool>> changes;
};

// Deliberately not plain white, so a coin that fails to take over the icon's colour is noticed.
inline constexpr eng::Color kIconTint{1.0f, 0.8f, 0.2f, 1};

class EconomyTest : public SpineTest {
 protected:
  // Set in the constructor, before Boot makes the canvas and cameras, so they find this size from
  // the start.
  EconomyTest() { eng::Screen::SetSize(1080, 1920); }

  // `currencies` are made with these keys; gold is always the first.
  void Boot(std::vector<std::string> otherKeys = {}) {
    // The builder is stored and runs when the scene is loaded, so the keys are captured by copy
    // and not by reference.
    engine.Scenes().AddToBuild("Scenes/Boot.scene", [otherKeys](eng::Scene&) {
      using namespace VelkGames::Systems;
      eng::GameObject::Create("Velk")->AddComponent<Velk>();
      eng::GameObject::Create("AppSystem")->AddComponent<App::AppSystem>(Settings());
      eng::GameObject::Create("SaveSystem")->AddComponent<Save::SaveSystem>(false);
      eng::GameObject::Create("CameraSystem")->AddComponent<CameraSystem>();
      auto* currencies = eng::GameObject::Create("CurrencySystem")->AddComponent<CurrencySystem>();
      // Gold goes in first, so with a second "GOLD" among the other keys the list is gold, GEM,
      // GOLD and a lookup returns this record.
      currencies->currencyScriptables.push_back(std::make_shared<CurrencyData>(VelkConstants::GOLD_CURRENCY, "coin"));
      for (const std::string& key : otherKeys)
        currencies->currencyScriptables.push_back(std::make_shared<CurrencyData>(key, "gem"));
      auto* main = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
      main->gameObject()->setTag(CameraSystem::MAIN_CAMERA_TAG);
      main->transform()->setPosition({0, 0, -15});
      auto* ui = eng::GameObject::Create("UI Camera")->AddComponent<eng::Camera>();
      ui->gameObject()->setTag(CameraSystem::UI_CAMERA_TAG);
      ui->setOrthographic(true);
      // Far from the main camera on x, so world and interface positions differ widely and a point
      // passed on without conversion would land visibly wrong.
      ui->transform()->setPosition({1000, 0, -100});
      auto* canvasObject = eng::GameObject::Create("Canvas");
      eng::RectTransform::Of(*canvasObject);
      auto* canvas = canvasObject->AddComponent<eng::Canvas>();
      canvas->setRenderMode(eng::RenderMode::ScreenSpaceCamera);
      canvas->setWorldCamera(ui);
    });
    engine.Scenes().LoadScene("Boot");
    store = Velk::FindRegistered<VelkGames::Systems::Save::SaveSystem>();
    currencies = Velk::FindRegistered<CurrencySystem>();
    // A failed ASSERT leaves Boot only; the pointers after it stay null while the test goes on.
    ASSERT_NE(currencies, nullptr);
    gold = currencies->GetCurrency(VelkConstants::GOLD_CURRENCY);
    ASSERT_NE(gold, nullptr);
  }

  // A panel of the currency at the top right of the canvas: the icon on its left, the number.
  CurrencyPanelHandler* AddPanel(const std::string& key = VelkConstants::GOLD_CURRENCY, bool active = true) {
    // Found by name, so the scene from Boot must be loaded already.
    eng::GameObject* canvas = eng::GameObject::Find("Canvas");
    auto* root = eng::GameObject::Create("CurrencyPanel", &canvas->transform());
    root->SetActive(false);  // woken as a template copy is: with its parts in place
    eng::RectTransform& rect = eng::RectTransform::Of(*root);
    rect.setAnchors({1, 1}, {1, 1});
    rect.setAnchoredPosition({-200, -100});
    rect.setSizeDelta({300, 100});
    auto* icon = eng::GameObject::Create("Icon", &root->transform())->AddComponent<eng::Image>();
    icon->setColor(kIconTint);
    eng::RectTransform::Of(*icon->gameObject()).setAnchoredPosition({-100, 0});
    eng::RectTransform::Of(*icon->gameObject()).setSizeDelta({80, 80});
    auto* text = eng::GameObject::Create("Amount", &root->transform())->AddComponent<eng::Text>();
    auto* panel = root->AddComponent<CurrencyPanelHandler>();
    // The panel shares ownership of the currency record instead of holding a bare pointer to it.
    panel->currencyData = currencies->GetCurrencyShared(key);
    panel->currencyText = text;
    panel->currencyImage = icon;
    // Kept for last, because enabling is when the panel reads its currency and fills its text and
    // icon. With active false it stays asleep until the test wakes it.
    root->SetActive(active);
    return panel;
  }

  static std::string Shown(CurrencyPanelHandler* panel) { return panel->currencyText->text(); }
  // Objects already marked for destruction can still be found, so they are left out and the list
  // holds just the coins still in play. The panel's own image is named "Icon" and does not match.
  static std::vector<eng::GameObject*> Coins() {
    std::vector<eng::GameObject*> coins;
    for (eng::Image* image : eng::FindObjectsOfType<eng::Image>())
      if (image->gameObject()->name() == "Coin" && !image->gameObject()->isPendingDestroy())
        coins.push_back(image->gameObject());
    return coins;
  }

  // Time here is frames at sixty a second, rounded to the nearest whole one: 0.45 s is 27 frames
  // and 1.05 s is 63. Rounding keeps a product that falls a hair under a whole number from losing
  // a frame.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60))); }

  // Null until Boot has run. Both point at objects the loaded scene keeps alive, so the fixture
  // never deletes them.
  CurrencySystem* currencies = nullptr;
  CurrencyData* gold = nullptr;
};

}  // namespace economy_test
