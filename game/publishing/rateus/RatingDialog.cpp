/*
 * Shows at most one rating card at a time and closes it on either button. Open reuses a live
 * dialog or builds one from the template, then stores the address and binds the buttons. _Rate and
 * _Later both end in Close, whose closing_ flag also tells Current which dialogs no longer count.
 */
#include "game/publishing/rateus/RatingDialog.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "game/ui/screens/templates/UiKit.h"
#include "game/ui/screens/templates/UiLook.h"

namespace VelkGames::RateUs {

namespace {

namespace Kit = VelkGames::UI::Kit;
namespace Look = VelkGames::UI::Look;

// Over the result screens and the coin counter, under the toast.
constexpr int ORDER_RATING_DIALOG = 55;
constexpr eng::Color RATING_BACKDROP{0.063f, 0.075f, 0.192f, 0.55f};

void BuildRatingDialog(eng::GameObject& root) {
  Kit::SceneCanvas(root, ORDER_RATING_DIALOG);
  auto* dialog = root.AddComponent<RatingDialog>();
  eng::GameObject& backdrop = Kit::Child(root, "Backdrop");
  Kit::Stretch(backdrop);
  // The backdrop is painted across the whole canvas to take the touches, so the screen beneath
  // cannot be pressed while the card is up.
  Kit::Paint(backdrop, "", RATING_BACKDROP, true);

  eng::GameObject& card = Kit::Card(backdrop, "Card", {0, 60}, {860, 840});
  Kit::TextAt(card, "Title", RatingDialog::TITLE, Look::TEXT_BODY + 20, Look::INK, {0, 310}, {780, 110}, true);
  Kit::TextAt(card, "Stars", "\u2605\u2605\u2605\u2605\u2605", 110, Look::GOLD, {0, 170}, {700, 140}, true);
  Kit::TextAt(card, "Message", RatingDialog::MESSAGE, Look::TEXT_CAPTION, Look::INK_SOFT, {0, 30}, {740, 130});
  dialog->rateButton =
      &Kit::PillButton(card, "RateButton", "Rate Tavron", Kit::CENTER, {0, -135}, {560, 140}, Look::ACCENT, Look::ON_ACCENT);
  dialog->laterButton =
      &Kit::PillButton(card, "LaterButton", "Not now", Kit::CENTER, {0, -290}, {560, 100}, Look::PANEL, Look::INK_SOFT);
  if (auto* laterLabel = dialog->laterButton->gameObject()->GetComponentInChildren<eng::Text>(true))
    laterLabel->setFontSize(Look::TEXT_BODY);
}

}  // namespace

eng::Prefab RatingDialogTemplate() { return {"RatingDialog", BuildRatingDialog}; }

// A dialog that has been told to close may still be found by the search. Skipping it lets Open
// build a new one instead of returning one about to vanish.
RatingDialog* RatingDialog::Current() {
  for (RatingDialog* dialog : eng::FindObjectsOfType<RatingDialog>())
    if (!dialog->closing_) return dialog;
  return nullptr;
}

RatingDialog* RatingDialog::Open(std::string storePageUrl) {
  // The address passed in is dropped here: the open dialog keeps the one it was created with.
  if (RatingDialog* open = Current()) return open;
  eng::GameObject* root = eng::Instantiate(RatingDialogTemplate());
  if (!root) return nullptr;
  // Keeps the card up through a scene load; it goes away when a button closes it.
  eng::DontDestroyOnLoad(root);
  auto* dialog = root->GetComponent<RatingDialog>();
  dialog->storePageUrl_ = std::move(storePageUrl);
  eng::Ref<RatingDialog> self(dialog);
  if (dialog->rateButton)
    dialog->rateButton->onClick().AddListener([self] {
      if (self) self->_Rate();
    });
  if (dialog->laterButton)
    dialog->laterButton->onClick().AddListener([self] {
      if (self) self->_Later();
    });
  return dialog;
}

void RatingDialog::_Rate() {
  // A second tap before the object is gone must not open the store page again.
  if (closing_) return;
  // Refused (and logged) by the opener unless it is an https address.
  eng::Application::OpenURL(storePageUrl_);
  // Closes whether or not the page could be opened.
  Close();
}

void RatingDialog::_Later() { Close(); }

void RatingDialog::Close() {
  if (closing_) return;
  closing_ = true;
  eng::Destroy(gameObject());
}

}  // namespace VelkGames::RateUs
