/*
 * Runs the shared part of a setup screen: it fills the controls, listens to them, locks them
 * during a game and restores them when the user leaves without applying. BeginInit and EndInit
 * enclose the step that shows the saved setup, and OnApply later sends the values, locks the
 * screen and renews the snapshot. Whether a game is running comes from a flag set by OnApply or
 * from the model, and it decides between a new game and an update.
 */
#include "games/improvement/setup/ImprovementSetupFrame.h"

#include "app/screens/ScreenController.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "games/improvement/setup/SetupLists.h"
#include "games/improvement/setup/SetupPresetsView.h"
#include "hud/settings/UISaversContainer.h"
#include "hud/views/ClubSelectionDropdown.h"

#include <algorithm>

namespace games
{

const std::vector<std::string>& ImprovementSetupFrame::ShotsItems()
{
    // Built on the first call and shared by all screens. Entry i holds i + 3, which lets ShowShots
    // use an index from here in the narrowed best-shots list too.
    static const std::vector<std::string> items = setup::NumberTexts(kMinShots, 10);
    return items;
}

// ---- Life cycle ----------------------------------------------------------------------------------

void ImprovementSetupFrame::Start()
{
    // These two listeners are not among the recorded removals, so they outlast Deinit and must be
    // added only once.
    if (_buttonsBound)
        return;
    _buttonsBound = true;
    const SetupFrame frame = Frame();
    const engine::Ref<ImprovementSetupFrame> self(this);
    if (engine::Button* reset = frame.reset.Get())
        reset->onClick.AddListener(
            [self]
            {
                if (ImprovementSetupFrame* live = self.Get())
                    live->OnReset();
            });
    if (engine::Button* apply = frame.apply.Get())
        apply->onClick.AddListener(
            [self]
            {
                if (ImprovementSetupFrame* live = self.Get())
                    live->OnApply();
            });
}

void ImprovementSetupFrame::OnDestroy() { RemoveListeners(); }

void ImprovementSetupFrame::BeginInit(GameImprovementModel* gameImprovementModel,
                                      simulation::GameTypeModel* gameTypeModel)
{
    _gameImprovementModel = gameImprovementModel;
    _gameTypeModel = gameTypeModel;
    // Modes that keep their game need the flag to survive until EndInit, which locks the screen by
    // it.
    if (!KeepsGameAcrossInit())
        _gameConfigured = false;
    // Reinit leaves the old listeners attached, so without this a second Init would make each
    // handler run twice per change.
    RemoveListeners();
    const SetupFrame frame = Frame();
    ListenTo(frame.shots, this, &ImprovementSetupFrame::FollowShotsList);
    ListenToControls();
    setup::Fill(frame.shots.Get(), ShotsItems(), kShotsIndexDefault);
    setup::Fill(frame.bestShots.Get(), ShotsItems(), kBestShotsIndexDefault);
    FillLists();
}

void ImprovementSetupFrame::EndInit(simulation::GameTypeModel* gameTypeModel)
{
    for (const auto& slot : Frame().clubSlots)
        if (hud::ClubSelectionDropdown* live = slot.Get())
            live->Init(gameTypeModel);
    // A repeated game keeps its targets: the lists, the reset button and the preset bar stay
    // locked until a new game.
    if (KeepsGameAcrossInit() && IsGameRunning())
        LockForGame();
    // Taken once the saved setup is on the screen, so leaving without Apply returns to those
    // values.
    TakeSnapshot();
    HookBackButtons(true);
    _inited = true;
    RefreshApplyButton();
}

void ImprovementSetupFrame::Reinit()
{
    SetControlsInteractable(true);
    if (SetupPresetsView* bar = Frame().presetBar.Get())
        bar->BlockView(false);
    // Only the flag is dropped here; IsGameRunning still answers true while the model holds a
    // game.
    _gameConfigured = false;
    _inited = false;
}

void ImprovementSetupFrame::Deinit()
{
    const SetupFrame frame = Frame();
    // BlockTarget may have left single slots blocked during the game.
    for (const auto& slot : frame.clubSlots)
        if (hud::ClubSelectionDropdown* live = slot.Get())
            live->SetInteractable(true);
    FreeModeSlots();
    if (SetupPresetsView* bar = frame.presetBar.Get())
        bar->BlockView(false);
    RemoveListeners();
    // Back still leaves the screen after this, but no longer restores the snapshot.
    HookBackButtons(false);
    if (!KeepsGameAcrossInit())
        _gameConfigured = false;
    _inited = false;
}

void ImprovementSetupFrame::BlockTarget(int index, bool block)
{
    // SetTargetInteractable indexes without a check, so the range is enforced here: with 3 slots,
    // 0 to 2 pass and 3 is ignored.
    if (index < 0 || index >= static_cast<int>(Frame().clubSlots.size()))
        return;
    SetTargetInteractable(index, !block);
}

void ImprovementSetupFrame::SetTargetInteractable(int index, bool interactable)
{
    if (hud::ClubSelectionDropdown* slot = Frame().clubSlots[static_cast<std::size_t>(index)].Get())
        slot->SetInteractable(interactable);
}

bool ImprovementSetupFrame::OnClose()
{
    if (_inited)
        RestoreSnapshot();
    return true;
}

void ImprovementSetupFrame::RemoveListeners()
{
    for (const auto& remove : _listenerRemovals)
        remove();
    // Emptying the list makes a repeated call harmless, such as OnDestroy after Deinit.
    _listenerRemovals.clear();
}

void ImprovementSetupFrame::HookBackButtons(bool restoreSnapshot)
{
    const engine::Ref<ImprovementSetupFrame> self(this);
    SetBackButtonListener(
        [self, restoreSnapshot]
        {
            if (ImprovementSetupFrame* live = self.Get(); live != nullptr && restoreSnapshot)
                live->RestoreSnapshot();
            if (app::ScreenController* controller = app::ScreenController::Instance())
                controller->Back();
        });
}

void ImprovementSetupFrame::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    // The frame's members are references, so the assignments below write into the mode's own
    // members even though the frame is const and local.
    const SetupFrame frame = Frame();
    frame.reset = map.Remap(frame.reset);
    frame.apply = map.Remap(frame.apply);
    frame.handedness = map.Remap(frame.handedness);
    frame.presetBar = map.Remap(frame.presetBar);
    frame.savers = map.Remap(frame.savers);
    for (auto& slot : frame.clubSlots)
        slot = map.Remap(slot);
    for (auto* list : frame.lists)
        *list = map.Remap(*list);
    _listenerRemovals.clear();
    // Lets the clone's own Start bind its buttons.
    _buttonsBound = false;
}

// ---- Screen values -------------------------------------------------------------------------------

void ImprovementSetupFrame::FollowShotsList(int index)
{
    const SetupFrame frame = Frame();
    engine::Dropdown* best = frame.bestShots.Get();
    const engine::Dropdown* shots = frame.shots.Get();
    if (shots == nullptr || best == nullptr)
        return;
    const std::optional<int> count = setup::NumberAt(*shots, index);
    if (!count)
        return;
    // With 7 shots the list holds "3" to "7", five entries, and index 4 selects "7".
    const std::vector<std::string> items = setup::NumberTexts(kMinShots, *count);
    setup::Fill(best, items, static_cast<int>(items.size()) - 1);
}

void ImprovementSetupFrame::ShowShots(int shots, int bestShots)
{
    const SetupFrame frame = Frame();
    // Shots come first because FollowShotsList rebuilds the best-shots list and selects its last
    // entry, which would overwrite a best-shots value set earlier.
    const int shotsIndex = setup::IndexOf(ShotsItems(), std::to_string(shots));
    if (shotsIndex >= 0)
    {
        setup::Select(frame.shots.Get(), shotsIndex);
        FollowShotsList(shotsIndex);
    }
    if (engine::Dropdown* best = frame.bestShots.Get())
    {
        const int bestIndex = setup::IndexOf(ShotsItems(), std::to_string(bestShots));
        // Both lists start at 3, so the index fits either one and only needs an upper limit. For 5
        // shots and 8 best shots, index 5 is cut to 2, which is "5".
        if (bestIndex >= 0)
            setup::Select(best, std::min(bestIndex, static_cast<int>(best->options.size()) - 1));
    }
}

void ImprovementSetupFrame::ShowHandedness(bool lefty)
{
    if (engine::Slider* handedness = Frame().handedness.Get())
        handedness->SetValue(lefty ? 0.0f : 1.0f);
}

int ImprovementSetupFrame::SelectedNumber(const engine::Ref<engine::Dropdown>& list)
{
    return setup::SelectedNumber(list.Get());
}

bool ImprovementSetupFrame::IsLeftySelected() const
{
    const engine::Slider* handedness = FrameOf().handedness.Get();
    // A screen without the slider reads as right-handed.
    return handedness != nullptr && handedness->Value() <= 0.0f;
}

bool ImprovementSetupFrame::IsGameRunning() const
{
    // Either source is enough, so a game already in the model counts even if this screen never
    // applied one.
    return _gameConfigured || (_gameImprovementModel != nullptr && ModelHoldsGame(*_gameImprovementModel));
}

void ImprovementSetupFrame::TakeSnapshot()
{
    if (hud::UISaversContainer* savers = Frame().savers.Get())
        savers->SaveUISavers();
}

void ImprovementSetupFrame::RestoreSnapshot()
{
    const SetupFrame frame = Frame();
    hud::UISaversContainer* savers = frame.savers.Get();
    if (savers == nullptr)
        return;
    savers->ReturnUISavers();
    // The lists come back silently: the best-shots list and the slots follow the restored values.
    if (!IsGameRunning())
    {
        if (engine::Dropdown* best = frame.bestShots.Get())
        {
            // Read before FollowShotsList, which selects the last entry and would lose the
            // restored choice.
            const int bestIndex = best->Value();
            if (const engine::Dropdown* shots = frame.shots.Get())
                FollowShotsList(shots->Value());
            setup::Select(best, std::min(bestIndex, static_cast<int>(best->options.size()) - 1));
        }
        FollowNumberLists();
    }
    RefreshApplyButton();
}

void ImprovementSetupFrame::SetControlsInteractable(bool interactable)
{
    // The apply button is left out here, so a running game can still be updated through OnApply.
    const SetupFrame frame = Frame();
    if (engine::Button* reset = frame.reset.Get())
        reset->SetInteractable(interactable);
    for (const auto* list : frame.lists)
        if (engine::Dropdown* live = list->Get())
            live->SetInteractable(interactable);
    SetModeControlsInteractable(interactable);
}

void ImprovementSetupFrame::LockForGame()
{
    SetControlsInteractable(false);
    if (SetupPresetsView* bar = Frame().presetBar.Get())
        bar->BlockView(true);
}

// ---- Buttons -------------------------------------------------------------------------------------

void ImprovementSetupFrame::OnApply()
{
    if (!CanApply())
        return;
    // Must be read before the flag is set below, since IsGameRunning answers true from then on and
    // the setup would go out as an update.
    const bool newGame = !IsGameRunning();
    if (newGame)
        _gameConfigured = true;
    SendSetup(newGame);
    LockForGame();
    // The applied values become the ones that leaving the screen returns to.
    TakeSnapshot();
}

} // namespace games
