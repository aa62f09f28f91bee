/*
 * Builds the settings pop-up, and the button that opens it, out of UiKit pieces.
 * SettingsPopUpTemplate wraps BuildSettings in a prefab that carries the extra rows. BuildSettings
 * lays the card out from the top down, and SwitchRow makes each row, whose toggle and slider are
 * then stored on the SettingsPopUp. No setting is read while building; the pop-up does that in
 * Initialize, through the references stored here.
 */
#include "game/ui/screens/templates/PopUpTemplates.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/assets/ContentSprite.h"
#include "game/ui/screens/popups/SettingsPanel.h"
#include "game/ui/screens/popups/SettingsPopUp.h"
#include "game/ui/screens/templates/UiKit.h"
#include "game/ui/screens/templates/UiLook.h"

namespace VelkGames::UI::Templates {

namespace {

using Settings::SettingsPopUp;
using Settings::SettingsSlider;

constexpr float CARD_WIDTH = 860;
constexpr float ROW_HEIGHT = 150;
constexpr float TITLE_SPACE = 190;
constexpr float FOOTER_SPACE = 230;
constexpr eng::Vector2 TRACK_SIZE{150, 76};
constexpr float KNOB_DIAMETER = 60;

const eng::Color TRACK_OFF{0.80f, 0.82f, 0.89f, 1};
const eng::Color KNOB_OFF{0.98f, 0.98f, 1, 1};

struct Switch {
  eng::Toggle* toggle;
  SettingsSlider* slider;
};

// A labelled row with a sliding switch on its right, `y` down from the card's top.
Switch SwitchRow(eng::GameObject& card, const std::string& name, const std::string& label, float y) {
  eng::GameObject& row = Kit::Child(card, name + "Row");
  // The pivot is on the row's top edge, so `y` is where the row begins. At 860 - 120 = 740 wide it
  // leaves 60 free on each side of the card.
  Kit::Place(row, Kit::TOP, {0, -y}, {CARD_WIDTH - 120, ROW_HEIGHT}, {0.5f, 1});
  eng::GameObject& text = Kit::Child(row, "Label");
  Kit::Place(text, {0, 0.5f}, {0, 0}, {500, ROW_HEIGHT}, {0, 0.5f});
  Kit::Label(text, label, Look::TEXT_BODY, Look::INK, true, eng::TextAnchor::MiddleLeft);

  eng::GameObject& track = Kit::Child(row, name + "Switch");
  Kit::Place(track, {1, 0.5f}, {0, 0}, TRACK_SIZE, {1, 0.5f});
  eng::Image& background = Kit::Paint(track, "pill", Look::ACCENT, true);
  auto* toggle = track.AddComponent<eng::Toggle>();
  eng::GameObject& knob = Kit::Child(track, "Knob");
  // SettingsSlider's positions count from the track's right edge, so this anchor must stay there.
  // On the 150-wide track, -40 is 40 from the right end and -110 is 40 from the left end. The row
  // is built looking on; SetUpSwitch redraws it for the real flag.
  eng::RectTransform& knobRect = Kit::Place(knob, {1, 0.5f}, {SettingsSlider::ON_X, 0}, {KNOB_DIAMETER, KNOB_DIAMETER});
  eng::Image& mark = Kit::Paint(knob, "circle", eng::Color::White());

  auto* slider = track.AddComponent<SettingsSlider>();
  slider->background = &background;
  slider->mark = &mark;
  slider->markTransform = &knobRect;
  slider->activeBackgroundColor = Look::ACCENT;
  slider->activeMarkColor = eng::Color::White();
  slider->inactivateBackgroundColor = TRACK_OFF;
  slider->inactivateMarkColor = KNOB_OFF;
  return {toggle, slider};
}

void BuildSettings(eng::GameObject& root, const std::vector<SettingsRow>& extraRows) {
  Kit::Stretch(root);
  root.AddComponent<eng::CanvasGroup>();
  eng::Color dim = Look::BACKDROP;
  dim.a = 0.55f;
  Kit::Paint(root, "", dim, true);
  // The search for the background's button begins at the root itself, so it finds this one before
  // the card's close button.
  root.AddComponent<eng::Button>();  // the backdrop's: a tap outside the card closes
  auto* popUp = root.AddComponent<SettingsPopUp>();
  popUp->isActiveAtStart = true;

  const int rows = 3 + static_cast<int>(extraRows.size());
  // Three rows give 190 + 450 + 230 = 870; each extra row adds 150.
  const float height = TITLE_SPACE + ROW_HEIGHT * static_cast<float>(rows) + FOOTER_SPACE;
  eng::GameObject& content = Kit::Child(root, "Contents");  // the first child: it grows in
  Kit::Place(content, Kit::CENTER, {0, 60}, {CARD_WIDTH, height});
  eng::GameObject& card = Kit::Card(content, "Card", {0, 0}, {CARD_WIDTH, height});
  // Taps on the card stay on it instead of reaching the backdrop.
  card.AddComponent<Systems::PopUp::PointerSink>();
  // The face must catch raycasts, or taps would pass through it to the backdrop and the sink would
  // never get them.
  if (auto* face = card.GetComponent<eng::Image>()) face->setRaycastTarget(true);
  // Measured from the card's centre: at a height of 870 this is 435 - 95 = 340, the middle of the
  // 190 title space.
  Kit::TextAt(card, "Title", "Settings", Look::TEXT_TITLE, Look::INK, {0, height / 2 - 95}, {600, 120}, true);

  eng::Button& close = Kit::RoundButton(card, "CloseButton", "\u00D7", Kit::TOP_RIGHT, {-70, -70}, 96,
                                        Look::ACCENT_SOFT, Look::ACCENT);
  eng::Ref<SettingsPopUp> self(popUp);
  // The close button takes the same path as a backdrop tap, so a change to OnBackgroundTap affects
  // both.
  close.onClick().AddListener([self] {
    if (self) self->OnBackgroundTap();
  });

  // Rows begin at 190, 340 and 490, and extra ones from 640 on, each call moving `y` down by one
  // row.
  float y = TITLE_SPACE;
  const Switch vibration = SwitchRow(card, "Vibration", "Vibration", y);
  popUp->vibrationToggle = vibration.toggle;
  popUp->vibrationSlider = vibration.slider;
  const Switch sound = SwitchRow(card, "Sound", "Sound", y += ROW_HEIGHT);
  popUp->soundToggle = sound.toggle;
  popUp->soundSlider = sound.slider;
  const Switch music = SwitchRow(card, "Music", "Music", y += ROW_HEIGHT);
  popUp->musicToggle = music.toggle;
  popUp->musicSlider = music.slider;
  for (const SettingsRow& extra : extraRows) {
    const Switch row = SwitchRow(card, extra.label, extra.label, y += ROW_HEIGHT);
    // The values must follow the field order of SettingsSwitch. Swapping `isOn` and `change` would
    // still compile, as both have the same function type.
    popUp->extraSwitches.push_back({row.toggle, row.slider, extra.isOn, extra.change, extra.logMessage});
  }

  eng::Button& privacy = Kit::PillButton(card, "PrivacyPolicyButton", "Privacy policy", Kit::BOTTOM,
                                         {0, FOOTER_SPACE / 2}, {640, 120}, Look::ACCENT_SOFT, Look::ACCENT);
  popUp->privacyPolicyButton = &privacy;
}

}  // namespace

eng::Prefab SettingsPopUpTemplate(std::vector<SettingsRow> extraRows) {
  return {"SettingsPopUp", [rows = std::move(extraRows)](eng::GameObject& root) { BuildSettings(root, rows); }};
}

eng::Prefab SettingsPopUpTemplate() { return SettingsPopUpTemplate({}); }

std::vector<Systems::Windows::WindowTemplate> PopUpTemplates() {
  // Create takes the first template in its list that makes the class asked for, so another
  // settings template has to come before this one to win.
  return {Systems::Windows::WindowTemplate::Of<SettingsPopUp>(SettingsPopUpTemplate())};
}

void SettingsButton(eng::GameObject& parent, const eng::Vector2& anchor, const eng::Vector2& position) {
  eng::Button& button = Kit::RoundButton(parent, "SettingsButton", "\u2699", anchor, position, 120, eng::Color::White(),
                                         Look::ACCENT);
  // The gear of the icon atlas takes the glyph's place once it is loaded.
  if (eng::Text* glyph = button.gameObject()->GetComponentInChildren<eng::Text>(true)) {
    // The icon is made a sibling of the glyph, not its child, so it does not depend on the glyph's
    // object.
    eng::GameObject& icon = Kit::Child(*glyph->gameObject()->parent(), "Icon");
    Kit::Place(icon, Kit::CENTER, {0, 0}, {76, 76});
    Kit::Paint(icon, "", Look::ACCENT);
    icon.AddComponent<Systems::AddressableSystem::ContentSprite>(Systems::AddressableSystem::ContentSprite::ICONS_ATLAS,
                                                                 "settings", glyph);
  }
  // Added once the button exists, because the panel's Awake looks for it on this object or below.
  button.gameObject()->AddComponent<Settings::SettingsPanel>();
}

}  // namespace VelkGames::UI::Templates
