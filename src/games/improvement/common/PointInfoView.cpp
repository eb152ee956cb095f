/*
 * Fills and wires the panel for the point in play. A mode creates the panel with `BuildPanel`,
 * puts its view on it and calls `FinishPanel`, which adds the two buttons; `Init` must come after
 * that, because it connects the buttons that exist at its first call. The click listeners read the
 * stored actions through the view, so later `Init` calls only need to swap the actions.
 */
#include "games/improvement/common/PointInfoView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/clubs/Club.h"

namespace games
{

namespace ui = app::ShellWidgets;

namespace
{

void SetButtonShown(const engine::Ref<engine::Button>& button, bool show)
{
    if (engine::Button* live = button.Get())
        live->Owner().SetActive(show);
}

/// Runs `action` of the view while it lives; the view may be gone when a stale click arrives.
void Listen(engine::Button* button, const engine::Ref<PointInfoView>& view,
            std::function<void()> PointInfoView::*action)
{
    if (button == nullptr)
        return;
    // The listener keeps a pointer to the member and not a copy of the action, so it follows
    // whatever `Init` stored last. An empty action makes the click do nothing.
    button->onClick.AddListener(
        [view, action]
        {
            if (PointInfoView* live = view.Get(); live != nullptr && live->*action)
                (live->*action)();
        });
}

// The button is made without a caption and the localisation `key` is then set on its text. `size`
// is passed both to the widget and to its placement.
engine::Button& RowButton(const char* name, const char* key, engine::SceneObject& panel, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size)
{
    engine::Button& button = ui::FlatButton(name, panel, "", size, false);
    ui::Place(button.Owner(), anchor, position, size);
    if (engine::Text* label = button.Owner().GetComponentInChildren<engine::Text>(true))
        app::ExtensionsMethods::SetLocalizedText(*label, key);
    return button;
}

} // namespace

void PointInfoView::Init(std::function<void()> replayAction, std::function<void()> deleteAction)
{
    _replayAction = std::move(replayAction);
    _deleteAction = std::move(deleteAction);
    // Listeners are added at the first call only. Adding them each time would make one click run
    // the action once for every `Init` so far.
    if (!_wired)
    {
        _wired = true;
        const engine::Ref<PointInfoView> self(this);
        Listen(_replayButton.Get(), self, &PointInfoView::_replayAction);
        Listen(_deleteButton.Get(), self, &PointInfoView::_deleteAction);
    }
    // Each `Init` starts with the buttons hidden; they appear when `ShowButtons(true)` is called.
    ShowButtons(false);
}

void PointInfoView::ShowButtons(bool show)
{
    SetButtonShown(_replayButton, show);
    SetButtonShown(_deleteButton, show);
}

bool PointInfoView::AreButtonsShown() const
{
    // The replay button answers for both, since `ShowButtons` switches the pair together. A
    // missing replay button counts as not shown.
    const engine::Button* replay = _replayButton.Get();
    return replay != nullptr && replay->Owner().ActiveSelf();
}

void PointInfoView::ShowClubLine(const engine::Ref<engine::Text>& line, std::string_view key, int pointNumber,
                                 int numberOfPoints, const std::string& clubName)
{
    // The argument order is fixed for the text behind `key`: point number, count, club name. A
    // club without a localised name gives an empty third argument.
    if (engine::Text* text = line.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(
            *text, key, {pointNumber, numberOfPoints, simulation::Club::GetLocalizedClubName(clubName).value_or("")});
}

void PointInfoView::ShowShotLine(const engine::Ref<engine::Text>& line, std::string_view key, int shotNumber,
                                 int numberOfShots)
{
    if (engine::Text* text = line.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*text, key, {shotNumber, numberOfShots});
}

engine::Image& PointInfoView::BuildPanel(const char* name, engine::SceneObject& parent, engine::Vector2 position,
                                         engine::Vector2 size)
{
    engine::Image& panel = ui::Panel(name, parent, ui::Surface());
    // Anchored to the middle of the parent's top edge, so a negative y in `position` moves the
    // panel down.
    ui::Place(panel.Owner(), {0.5f, 1.0f}, position, size);
    return panel;
}

void PointInfoView::FinishPanel(PointInfoView& view, const ButtonRow& row)
{
    // The view's own object serves as the panel, so the view must already sit on it. With
    // `kRightEdgeButtons` the positions -120 and -42 lie 78 apart, which leaves 8 between buttons
    // 70 wide.
    engine::SceneObject& panel = view.Owner();
    view._replayButton =
        &RowButton("ReplayButton", "PauseMenu_Replay", panel, row.anchor, row.replayPosition, row.size);
    view._deleteButton =
        &RowButton("DeleteButton", "PauseMenu_Delete", panel, row.anchor, row.deletePosition, row.size);
    panel.SetActive(false);
}

} // namespace games
