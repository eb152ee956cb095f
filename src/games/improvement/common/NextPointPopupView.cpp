/*
 * Runs the pause between two points: a popup whose buttons and countdown all end in `Run`, which
 * unlocks closing and calls one stored action. A mode builds the card with `Builder`, hands over
 * its actions with `WireButtons` and then calls `Show`, which starts the clock that `Update` reads
 * each frame. `canHideScreen` and the countdown flags are the shared state, and `Run` settles them
 * before the action starts.
 */
#include "games/improvement/common/NextPointPopupView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/improvement/common/ClubPictures.h"
#include "simulation/clubs/Club.h"

#include <string>

namespace games
{

namespace ui = app::ShellWidgets;

void NextPointPopupView::ShowClub(const std::string& clubName)
{
    if (engine::Text* name = ClubNameLabel())
    {
        // The name written next is finished text and not a key, so the label's localisation is
        // reset first. A club without a localised name leaves the label empty.
        app::ExtensionsMethods::ResetLocalization(*name);
        name->text = simulation::Club::GetLocalizedClubName(clubName).value_or("");
    }
    // Recorded even when there is no image to show it on, so `ClubPictureName` follows the last
    // club asked for.
    _clubPictureName = "_Textures/clubs/" + simulation::Club::GetClubHighresSpriteName(clubName);
    if (engine::Image* picture = _clubImage.Get())
        ClubPictures::Show(*picture, clubName);
}

void NextPointPopupView::WireButtons(std::function<void()> proceed, std::function<void()> redo,
                                     std::function<void()> returnToPrevShot)
{
    _proceed = std::move(proceed);
    _redo = std::move(redo);
    _returnToPrevShot = std::move(returnToPrevShot);
    // The listeners hold this reference and not a bare `this`, so a click that arrives after the
    // popup is gone does nothing.
    const engine::Ref<NextPointPopupView> self(this);
    const auto wire = [&self](engine::Button* button, std::function<void()> NextPointPopupView::*action)
    {
        if (button == nullptr)
            return;
        // `WireButtons` may run again for a later point; without this, one click would run its
        // action once per wiring.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(
            [self, action]
            {
                // The action is looked up through the member pointer at click time, so the click
                // runs what the popup holds then.
                if (NextPointPopupView* popup = self.Get())
                    popup->Run(popup->*action);
            });
    };
    wire(_proceedButton.Get(), &NextPointPopupView::_proceed);
    wire(RedoButton(), &NextPointPopupView::_redo);
    wire(_returnToPrevShotButton.Get(), &NextPointPopupView::_returnToPrevShot);
    canHideScreen = false;
}

void NextPointPopupView::Run(const std::function<void()>& action)
{
    // Set before the action runs, so the action can close the popup. If it calls `WireButtons`
    // instead, the block set there stays in force.
    canHideScreen = true;
    // The countdown acts at most once per showing, whichever of it and a button comes first.
    _countdownRunning = false;
    // Copied: the action may re-initialise this popup.
    const std::function<void()> call = action;
    // An empty action is allowed: the click still unlocks closing and stops the countdown.
    if (call)
        call();
}

void NextPointPopupView::Show()
{
    // Keeps the countdown off while the base class shows the screen; the start time is taken only
    // afterwards.
    _countdownRunning = false;
    UIScreen::Show();
    _countdownRunning = true;
    _countdownExpired = false;
    _countdownStart = engine::Time::GameTimeSeconds();
    // Written at once, so the label does not keep the previous showing's last value until the next
    // `Update`.
    if (engine::Text* timer = TimerLabel())
        timer->text = ":10";
}

void NextPointPopupView::Hide()
{
    _countdownRunning = false;
    UIScreen::Hide();
}

void NextPointPopupView::Update()
{
    if (!_countdownRunning)
        return;
    if (_countdownExpired)
    {
        // The frame after the time ran out: proceed as the button does, if still shown.
        _countdownRunning = false;
        // If the popup is hidden or inactive by now, the countdown ends without proceeding and
        // closing stays blocked.
        if (!IsHidden() && Owner().ActiveInHierarchy())
            Run(_proceed);
        return;
    }
    const double elapsed = engine::Time::GameTimeSeconds() - _countdownStart;
    // Shows the remaining time as whole seconds: 3.2 seconds after the start, 6.8 remain and the
    // label reads ":7".
    if (engine::Text* timer = TimerLabel())
        timer->text = ":" + engine::FormatInvariant("{0:F0}", DefaultTimeInterval - elapsed);
    // Only marks the expiry, so this frame's label is still displayed; the next `Update` proceeds.
    if (elapsed >= DefaultTimeInterval)
        _countdownExpired = true;
}

NextPointPopupView::Builder::Builder(engine::SceneObject& parent, const Layout& layout)
    : _layout(layout), _card(ui::Panel(layout.name, parent, ui::Surface()).Owner())
{
    ui::Place(_card, {0.5f, 0.5f}, {0.0f, 0.0f}, layout.geometry.size);
}

engine::Text& NextPointPopupView::Builder::Label(const char* name, float y, int fontSize, engine::Color colour)
{
    const Geometry& geometry = _layout.geometry;
    engine::Text& text = ui::Label(name, _card, "", fontSize, colour);
    text.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(text.Owner(), {0.5f, 1.0f}, {0.0f, y}, {geometry.labelWidth, geometry.labelHeight});
    return text;
}

engine::Button& NextPointPopupView::Builder::RowButton(const char* name, ButtonLabel label, float x, bool primary)
{
    const engine::Vector2 size{_layout.geometry.buttonWidth, 44.0f};
    // A localised button starts with an empty caption and gets its key further down; a fixed
    // caption is passed in directly.
    engine::Button& made = ui::FlatButton(name, _card, label.localised ? "" : label.text, size, primary);
    // Captions of two or three words: a smaller type that wraps within the button.
    if (engine::Text* caption = made.Owner().GetComponentInChildren<engine::Text>(true))
        caption->fontSize = 16;
    ui::Place(made.Owner(), {0.5f, 0.0f}, {x, 40.0f}, size);
    if (label.localised)
        if (engine::Text* text = made.Owner().GetComponentInChildren<engine::Text>(true))
            app::ExtensionsMethods::SetLocalizedText(*text, label.text);
    return made;
}

engine::Button& NextPointPopupView::Builder::Finish(NextPointPopupView& view)
{
    // On the usual card, buttons 150 wide at a step of 165 leave gaps of 15. The row spans 480 of
    // the card's 520, which leaves 20 at either side.
    const Geometry& geometry = _layout.geometry;
    engine::Image& picture = ui::Panel("ClubImage", _card, engine::Color::White());
    ui::Place(picture.Owner(), {0.5f, 0.5f}, {0.0f, geometry.pictureY}, {geometry.pictureSide, geometry.pictureSide});
    view._clubImage = &picture;
    view._returnToPrevShotButton =
        &RowButton("ReturnToPrevShotButton", _layout.returnToPrevShot, -geometry.buttonStep, false);
    engine::Button& redo = RowButton(_layout.redoButtonName, _layout.redo, 0.0f, false);
    view._proceedButton = &RowButton("ProceedButton", _layout.proceed, geometry.buttonStep, true);
    _card.SetActive(false);
    return redo;
}

} // namespace games
