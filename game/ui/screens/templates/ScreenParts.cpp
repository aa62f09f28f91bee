/*
 * Assembles shared pieces of the screens out of UiKit calls and keeps no state. GameLogo stacks
 * tilted plates over two lines of text, and the other functions add a badge, a text pair or a
 * panel under the given parent. Badge and SafeAreaPanel return the element that callers fill.
 */
#include "game/ui/screens/templates/ScreenParts.h"

#include <array>

#include "game/ui/screens/templates/UiKit.h"
#include "game/ui/screens/templates/UiLook.h"
#include "game/ui/screens/widgets/SafeArea.h"

namespace VelkGames::UI::Templates::Parts {

namespace {

void Plate(eng::GameObject& logo, const std::string& name, const eng::Vector2& position, float degrees,
           const eng::Color& color) {
  const eng::Vector2 size{560, 130};
  eng::GameObject& plate = Kit::Child(logo, name);
  Kit::Place(plate, Kit::CENTER, position, size);
  // The whole plate object is turned, so its shadow, face and screws tilt together.
  plate.transform().setLocalEulerAngles({0, 0, degrees});
  Kit::Shadow(plate, "rounded:40", {0, 0}, size);
  Kit::Picture(plate, "Face", "rounded:40", color, {0, 0}, size);
  // A head of 62 centred at 215 reaches 246, which leaves 34 of the plate's half width of 280
  // outside it.
  for (float x : {-215.0f, 215.0f}) {
    Kit::Picture(plate, "ScrewHead", "circle", eng::Color::White(), {x, 0}, {62, 62});
    Kit::Picture(plate, "ScrewSlot", "pill", Look::INK_SOFT, {x, 0}, {34, 9});
  }
}

}  // namespace

void GameLogo(eng::GameObject& parent, const eng::Vector2& position) {
  eng::GameObject& logo = Kit::Child(parent, "Logo");
  Kit::Place(logo, Kit::CENTER, position, {900, 640});
  // Later siblings draw over earlier ones, so the plates are added from back to front.
  Plate(logo, "PlateBack", {-40, 170}, 9, Look::CONFETTI[3]);
  Plate(logo, "PlateMiddle", {50, 50}, -6, Look::CONFETTI[1]);
  Plate(logo, "PlateFront", {-20, -70}, 4, Look::CONFETTI[0]);
  Kit::TextAt(logo, "Title", "TAVRON", Look::TEXT_HERO, Look::ACCENT_DEEP, {0, -250}, {1000, 190}, true);
  Kit::TextAt(logo, "Subtitle", "Screw puzzle", Look::TEXT_BODY, Look::INK_SOFT, {0, -350}, {800, 70});
}

eng::GameObject& Badge(eng::GameObject& parent, std::string name, const eng::Vector2& position, float diameter,
                       const eng::Color& color) {
  eng::GameObject& holder = Kit::Child(parent, std::move(name));
  Kit::Place(holder, Kit::CENTER, position, {diameter, diameter});
  Kit::Shadow(holder, "circle", {0, 0}, {diameter, diameter});
  Kit::Picture(holder, "Rim", "circle", eng::Color::White(), {0, 0}, {diameter, diameter});
  eng::GameObject& face = Kit::Child(holder, "Face");
  // Being 28 smaller than the rim leaves a white ring 14 wide: a badge of 200 has a face of 172.
  Kit::Place(face, Kit::CENTER, {0, 0}, {diameter - 28, diameter - 28});
  Kit::Paint(face, "circle", color);
  return face;
}

void HeadingAndMessage(eng::GameObject& parent, const std::string& heading, const std::string& message, float y) {
  // The heading covers y - 20 to y + 100 and the message y - 155 to y - 25, a gap of 5, so a
  // taller box for either would overlap the other.
  Kit::TextAt(parent, "Heading", heading, 84, Look::INK, {0, y + 40}, {820, 120}, true);
  Kit::TextAt(parent, "Message", message, Look::TEXT_BODY, Look::INK_SOFT, {0, y - 90}, {760, 130});
}

eng::GameObject& SafeAreaPanel(eng::GameObject& parent) {
  eng::GameObject& panel = Kit::Child(parent, "SafeArea");
  Kit::Stretch(panel);
  panel.AddComponent<SafeAreaContents::SafeArea>();
  return panel;
}

}  // namespace VelkGames::UI::Templates::Parts
