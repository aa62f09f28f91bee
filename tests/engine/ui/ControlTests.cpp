/*
 * Checks the event list behind the controls, then button, toggle and slider through the events
 * they send. Listeners write into local vectors or counters, so both the values and their order
 * can be compared. Calls that must stay silent are mixed with calls that must notify.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace eng;

// A listener removed during a send is not called any more, even in that send, while one added
// during it waits for the next. That is why the second send hears one "late" although the first
// listener adds another.
TEST(ListenerList, ListenersMayComeAndGoWhileTheEventIsSent) {
  ListenerList<int> list;
  std::vector<std::string> calls;
  int second = 0;
  list.AddListener([&](int v) {
    calls.push_back("first " + std::to_string(v));
    list.RemoveListener(second);
    list.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  second = list.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
  int self = 0;
  // The token is assigned after the lambda is made, so it is captured by reference.
  self = list.AddListener([&](int v) {
    calls.push_back("once " + std::to_string(v));
    list.RemoveListener(self);
  });
  list.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "once 1"}));
  calls.clear();
  list.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
  EXPECT_FALSE(list.RemoveListener(second)) << "already removed";
  EXPECT_EQ(list.AddListener({}), 0) << "an empty function is not added";
  list.RemoveAllListeners();
  calls.clear();
  list.Invoke(3);
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiTest, ButtonClickHonoursInteractable) {
  auto* button = GameObject::Create("button")->AddComponent<Button>();
  int clicks = 0;
  const int token = button->onClick().AddListener([&] { ++clicks; });
  EXPECT_TRUE(button->Click());
  button->setInteractable(false);
  EXPECT_FALSE(button->Click());
  button->setInteractable(true);
  button->onClick().RemoveListener(token);
  button->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ToggleNotifiesOnlyRealChanges) {
  auto* toggle = GameObject::Create("switch")->AddComponent<Toggle>();
  std::vector<bool> heard;
  toggle->onValueChanged().AddListener([&](bool on) { heard.push_back(on); });
  toggle->setIsOn(true);  // already on
  // Silent, but it does change the state, so the next call is a real change and is heard.
  toggle->SetIsOnWithoutNotify(false);
  toggle->setIsOn(true);
  toggle->setIsOn(false);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(UiTest, SliderKeepsItsValueInRange) {
  auto* slider = GameObject::Create("bar")->AddComponent<Slider>();
  std::vector<float> heard;
  slider->onValueChanged().AddListener([&](float v) { heard.push_back(v); });
  slider->setValue(0.25f);
  slider->setValue(7);
  slider->setValue(std::nanf(""));
  // 7 is held to the upper limit 1, and NaN becomes 0.
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f, 0.0f}));
  slider->SetValueWithoutNotify(0.8f);
  EXPECT_EQ(heard.size(), 3u);
  // Swapped limits are put in order; the value stays 0.8, which is 0.08 of the new range.
  slider->setRange(10, 0);  // the wrong way round
  EXPECT_EQ(slider->minValue(), 0);
  EXPECT_EQ(slider->maxValue(), 10);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.08f);
  slider->setMaxValue(0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "a shrinking range pulls the value in";
  slider->setRange(0, 10);
  slider->setWholeNumbers(true);
  // 0.44 of the range 0 to 10 is 4.4, rounded to 4.
  slider->setNormalizedValue(0.44f);
  EXPECT_EQ(slider->value(), 4);
}
