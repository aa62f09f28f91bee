#include "game/ui/screens/templates/TutorialTemplates.h"

#include "engine/ui/CanvasGroup.h"
#include "game/ui/screens/feedback/Feedbacks.h"
#include "game/ui/screens/templates/UiKit.h"
#include "game/ui/screens/templates/UiLook.h"
#include "game/ui/screens/tutorial/HandTutorials.h"

namespace VelkGames::UI::Templates {

namespace {

using namespace Systems::Tutorial;
using namespace Systems::Feedback;

constexpr eng::Vector2 HAND_SIZE{150, 200};
// The fingertip of the "hand" picture, as a fraction of its rectangle: the hand is pivoted
// there, so a press shrinks it towards the point it touches.
constexpr eng::Vector2 FINGERTIP{0.34f, 0.97f};
constexpr float RING_DIAMETER = 170;
// Where the swipe and the figure eight play, below the board's middle, and their captions.
constexpr eng::Vector2 TRACK_POSITION{0, -430};
constexpr eng::Vector2 CAPTION_SIZE{900, 90};
constexpr float CAPTION_GAP = 230;

const eng::Color HAND_COLOUR{1, 1, 1, 1};
const eng::Color RING_COLOUR{Look::ACCENT.r, Look::ACCENT.g, Look::ACCENT.b, 0};

// The window root every tutorial shares: fills the safe area, fades through its group.
template <class T>
T& TutorialRoot(eng::GameObject& root) {
  Kit::Stretch(root);
  root.AddComponent<eng::CanvasGroup>()->setAlpha(0);
  return *root.AddComponent<T>();
}

// The hand picture, transparent until a loop fades it in, its fingertip on the parent's pivot.
eng::Image& Hand(eng::GameObject& parent, const char* name = "Hand") {
  eng::GameObject& hand = Kit::Child(parent, name);
  Kit::Place(hand, Kit::CENTER, {0, 0}, HAND_SIZE, FINGERTIP);
  eng::Image& picture = Kit::Paint(hand, HAND_SPRITE, HAND_COLOUR);
  picture.setAlpha(0);
  return picture;
}

eng::Text& Caption(eng::GameObject& parent, const char* words, const eng::Vector2& position) {
  eng::GameObject& holder = Kit::Child(parent, "Caption");
  Kit::Place(holder, Kit::CENTER, position, CAPTION_SIZE);
  // Light on the board's dark surface, where the captions sit.
  return Kit::Label(holder, words, Look::TEXT_BODY, Look::ON_ACCENT, true);
}

eng::GameObject& Track(eng::GameObject& root) {
  eng::GameObject& track = Kit::Child(root, "Track");
  Kit::Place(track, Kit::CENTER, TRACK_POSITION, {0, 0});
  return track;
}

void BuildTap(eng::GameObject& root) {
  auto& tutorial = TutorialRoot<TapHandTutorial>(root);
  eng::GameObject& point = Kit::Child(root, "Point");
  tutorial.pointRectTransform = &Kit::Place(point, Kit::CENTER, TRACK_POSITION, {0, 0});
  eng::Image& ring = Kit::Picture(point, "TapRing", "ring:10", RING_COLOUR, {0, 0}, {RING_DIAMETER, RING_DIAMETER});
  tutorial.tapImage = &ring;
  tutorial.tapRectTransform = ring.gameObject()->GetComponent<eng::RectTransform>();
  eng::Image& hand = Hand(point);
  tutorial.handImage = &hand;
  tutorial.handRectTransform = hand.gameObject()->GetComponent<eng::RectTransform>();
}

// The swipe and the eight move the hand's rectangle and scale its picture, so the picture
// is a child of the moving rectangle.
void MovingHand(BaseHandTutorial& tutorial, eng::GameObject& track) {
  eng::GameObject& mover = Kit::Child(track, "Hand");
  tutorial.handRectTransform = &Kit::Place(mover, Kit::CENTER, {0, 0}, {0, 0});
  tutorial.handImage = &Hand(mover, "Picture");
}

void BuildSwipe(eng::GameObject& root) {
  auto& tutorial = TutorialRoot<SwipeHandTutorial>(root);
  eng::GameObject& track = Track(root);
  MovingHand(tutorial, track);
  tutorial.handRectTransform->setAnchoredPosition(tutorial.leftTo);
  tutorial.text = &Caption(root, "Tap a screw, then a free hole", TRACK_POSITION + eng::Vector2(0, -CAPTION_GAP));
  tutorial.textRectTransform = tutorial.text->gameObject()->GetComponent<eng::RectTransform>();
}

void BuildEight(eng::GameObject& root) {
  auto& tutorial = TutorialRoot<EightSlideHandTutorial>(root);
  tutorial.duration = 2.4f;  // one round of the eight; a second is too quick to follow
  eng::GameObject& track = Track(root);
  MovingHand(tutorial, track);
  tutorial.handImage->setAlpha(1);
  tutorial.text = &Caption(root, "Slide your finger", TRACK_POSITION + eng::Vector2(0, -CAPTION_GAP));
  tutorial.textRectTransform = tutorial.text->gameObject()->GetComponent<eng::RectTransform>();
}

void BuildInfo(eng::GameObject& root) {
  auto& tutorial = TutorialRoot<InfoTutorial>(root);
  const eng::Vector2 size{860, 220};
  eng::GameObject& card = Kit::Card(root, "Panel", TRACK_POSITION, size);
  tutorial.handRectTransform = card.transform().parent()->gameObject()->GetComponent<eng::RectTransform>();
  eng::Image& hand = Kit::Picture(card, "Hand", HAND_SPRITE, Look::ACCENT, {-size.x / 2 + 90, 0}, HAND_SIZE * 0.6f);
  tutorial.handImage = &hand;
  eng::GameObject& words = Kit::Child(card, "Caption");
  Kit::Place(words, Kit::CENTER, {70, 0}, {size.x - 220, size.y - 40});
  tutorial.text = &Kit::Label(words, "Clear every plate from the board", Look::TEXT_BODY, Look::INK, true);
  tutorial.textRectTransform = words.GetComponent<eng::RectTransform>();
}

// A bubble's root is a point (it is placed where the feedback appears); its content grows
// from nothing around that point.
template <class T>
T& FeedbackRoot(eng::GameObject& root, const eng::Vector2& size, eng::GameObject*& content) {
  Kit::Place(root, Kit::CENTER, {0, 0}, {0, 0});
  root.AddComponent<eng::CanvasGroup>();
  auto& feedback = *root.AddComponent<T>();
  content = &Kit::Child(root, "Content");
  feedback.content = &Kit::Place(*content, Kit::CENTER, {0, 0}, size);
  return feedback;
}

void BuildTextFeedback(eng::GameObject& root) {
  eng::GameObject* content = nullptr;
  const eng::Vector2 size{440, 104};
  auto& feedback = FeedbackRoot<TextFeedback>(root, size, content);
  Kit::Shadow(*content, "pill", {0, 0}, size);
  eng::GameObject& face = Kit::Child(*content, "Bubble");
  Kit::Stretch(face);
  Kit::Paint(face, "pill", eng::Color::White());
  eng::GameObject& words = Kit::Child(*content, "Label");
  Kit::Stretch(words, 8);
  feedback.textLabel = &Kit::Label(words, "Feedback", Look::TEXT_CAPTION, eng::Color::Black(), true);
}

void BuildEmojiFeedback(eng::GameObject& root) {
  eng::GameObject* content = nullptr;
  auto& feedback = FeedbackRoot<EmojiFeedback>(root, {150, 150}, content);
  feedback.image = &Kit::Paint(*content, "", eng::Color::White());
  feedback.emojiSpriteData = EmojiSpriteData::Drawn();
}

}  // namespace

eng::Prefab TapHandTutorialTemplate() { return {"TapHandTutorial", BuildTap}; }
eng::Prefab SwipeHandTutorialTemplate() { return {"SwipeHandTutorial", BuildSwipe}; }
eng::Prefab EightSlideHandTutorialTemplate() { return {"EightSlideHandTutorial", BuildEight}; }
eng::Prefab InfoTutorialTemplate() { return {"InfoTutorial", BuildInfo}; }

std::vector<Systems::Windows::WindowTemplate> TutorialTemplates() {
  using Systems::Windows::WindowTemplate;
  return {WindowTemplate::Of<TapHandTutorial>(TapHandTutorialTemplate()),
          WindowTemplate::Of<SwipeHandTutorial>(SwipeHandTutorialTemplate()),
          WindowTemplate::Of<EightSlideHandTutorial>(EightSlideHandTutorialTemplate()),
          WindowTemplate::Of<InfoTutorial>(InfoTutorialTemplate())};
}

eng::Prefab TextFeedbackTemplate() { return {"TextFeedback", BuildTextFeedback}; }
eng::Prefab EmojiFeedbackTemplate() { return {"EmojiFeedback", BuildEmojiFeedback}; }

std::vector<Systems::Windows::WindowTemplate> FeedbackTemplates() {
  using Systems::Windows::WindowTemplate;
  return {WindowTemplate::Of<TextFeedback>(TextFeedbackTemplate()),
          WindowTemplate::Of<EmojiFeedback>(EmojiFeedbackTemplate())};
}

}  // namespace VelkGames::UI::Templates
