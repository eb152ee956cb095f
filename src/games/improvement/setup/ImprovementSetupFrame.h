#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine
{
class Button;
class CloneMap;
class Slider;
} // namespace engine

namespace hud
{
class ClubSelectionDropdown;
class UISaversContainer;
} // namespace hud

namespace simulation
{
class GameTypeModel;
}

namespace games
{

class GameImprovementModel;
class SetupPresetsView;

/// The controls every improvement setup screen has, as references to the mode's own members:
/// each mode keeps the member names scripts and tests know, and the shared frame reaches them
/// through this.
struct SetupFrame
{
    engine::Ref<engine::Button>& reset;
    engine::Ref<engine::Button>& apply;
    /// Shots per block (club, target) and the best shots kept of them.
    engine::Ref<engine::Dropdown>& shots;
    engine::Ref<engine::Dropdown>& bestShots;
    /// 0 left-handed, 1 right-handed.
    engine::Ref<engine::Slider>& handedness;
    engine::Ref<SetupPresetsView>& presetBar;
    engine::Ref<hud::UISaversContainer>& savers;
    /// The club pickers in play order; the game blocks them one by one.
    std::span<engine::Ref<hud::ClubSelectionDropdown>> clubSlots;
    /// Every list of the screen (`shots` and `bestShots` among them), locked while a game runs.
    std::vector<engine::Ref<engine::Dropdown>*> lists;
};

/// What the three improvement setup screens do alike, apart from their presets: binding the reset
/// and apply buttons, the best-shots rule, snapshots of the controls for the back key, locking
/// while a game runs, and the Init / Reinit / Deinit flow. A mode states its controls through
/// `Frame()` and its rules through the hooks below.
///
/// A game counts as running once Apply configured one (until Reinit or Deinit) or while the model
/// holds the mode's game data. Apply then sends an update of the running game in place of a new one.
class ImprovementSetupFrame : public app::UIScreen
{
  public:
    /// Fewest shots per block and best shots the lists offer.
    static constexpr int kMinShots = 3;
    static constexpr int kShotsIndexDefault = 2;     ///< "5"
    static constexpr int kBestShotsIndexDefault = 2; ///< "5"

    /// "3" to "10": the shots per block and the best shots before the rule narrows them.
    [[nodiscard]] static const std::vector<std::string>& ShotsItems();

    /// The lists, the reset button and the preset bar usable again (a new game); the next `Init` runs.
    void Reinit();
    /// Every slot usable, the preset bar unblocked, listeners and back hooks removed; the next
    /// `Init` runs again.
    void Deinit();
    /// Blocks (or frees) the pickers of one target: the game blocks the one being played.
    void BlockTarget(int index, bool block);
    /// Leaving by the back key puts the controls back to the last snapshot.
    [[nodiscard]] bool OnClose() override;

    /// Starts a new game, or updates the running one, with the screen's values; then locks the
    /// screen for the game.
    void OnApply();
    /// Back to the first official preset.
    virtual void OnReset() = 0;

    [[nodiscard]] bool IsInited() const { return _inited; }
    /// The shared controls, for the layout that builds the screen.
    [[nodiscard]] SetupFrame Controls() { return Frame(); }

  protected:
    ImprovementSetupFrame() = default;
    ImprovementSetupFrame(const ImprovementSetupFrame& other) = default;

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // ---- What a mode states --------------------------------------------------------------------

    [[nodiscard]] virtual SetupFrame Frame() = 0;
    /// Listens to the mode's own lists and pickers (the shots list is listened to already).
    virtual void ListenToControls() {}
    /// Fills the mode's own lists (the shots lists are filled already).
    virtual void FillLists() {}
    [[nodiscard]] virtual bool ModelHoldsGame(const GameImprovementModel& model) const = 0;
    /// Runs the rules of the mode's number lists at their selected entries.
    virtual void FollowNumberLists() {}
    /// The mode's controls beyond the lists, the reset button and the club slots, as the screen
    /// is locked for a game (false) or freed for the next one (true).
    virtual void SetModeControlsInteractable(bool /*interactable*/) {}
    /// Frees the mode's slots for the next game (the club slots are freed already).
    virtual void FreeModeSlots() {}
    /// The pickers of one target, `index` within the club slots.
    virtual void SetTargetInteractable(int index, bool interactable);
    /// Whether a configured game survives Deinit and Init, so a repeated game opens locked.
    [[nodiscard]] virtual bool KeepsGameAcrossInit() const { return false; }
    /// Whether Apply may go ahead; a refusal is logged or marked by the mode.
    [[nodiscard]] virtual bool CanApply() { return true; }
    /// Raises the mode's event: a new game, or an update of the running one.
    virtual void SendSetup(bool newGame) = 0;
    /// Enables the apply button by the mode's rule; by default it is left alone.
    virtual void RefreshApplyButton() {}

    // ---- Shared steps --------------------------------------------------------------------------

    /// The first half of `Init`: the models, the listeners and the filled lists.
    void BeginInit(GameImprovementModel* gameImprovementModel, simulation::GameTypeModel* gameTypeModel);
    /// The second half of `Init`, once the saved setup is shown.
    void EndInit(simulation::GameTypeModel* gameTypeModel);

    /// Calls `handler` of `view` on every change of `list`, until the listeners are removed.
    template <typename View>
    void ListenTo(const engine::Ref<engine::Dropdown>& list, View* view, void (View::*handler)(int));
    /// Calls `handler` of `view` on every raise of a picker type's shared change event.
    template <typename View> void ListenTo(engine::Event<>& event, View* view, void (View::*handler)());

    /// Best shots offered from 3 to the shots at `index` of the shots list, the last selected.
    void FollowShotsList(int index);
    /// Selects the listed shots and best shots; a value the lists do not hold is left out.
    void ShowShots(int shots, int bestShots);
    void ShowHandedness(bool lefty);

    [[nodiscard]] static int SelectedNumber(const engine::Ref<engine::Dropdown>& list);
    [[nodiscard]] bool IsLeftySelected() const;
    [[nodiscard]] bool IsGameRunning() const;
    void TakeSnapshot();
    void RestoreSnapshot();
    /// The lists, the reset button, the mode's controls and the preset bar locked for a game.
    void LockForGame();
    /// The frame of a const screen, for reading.
    [[nodiscard]] SetupFrame FrameOf() const { return const_cast<ImprovementSetupFrame*>(this)->Frame(); }

    GameImprovementModel* _gameImprovementModel = nullptr;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    /// A game was configured by Apply; later Applies update it.
    bool _gameConfigured = false;
    /// Set while `Init` shows the saved setup: selecting entries then neither records the last
    /// setup nor stores anything, so opening the screen loses no last setup and sends no update.
    bool _quietSelection = false;

  private:
    void SetControlsInteractable(bool interactable);
    void RemoveListeners();
    void HookBackButtons(bool restoreSnapshot);

    /// Undoes one listener each; dropped unrun by a clone, whose lists are other objects.
    std::vector<std::function<void()>> _listenerRemovals;
    bool _buttonsBound = false;
    bool _inited = false;
};

template <typename View>
void ImprovementSetupFrame::ListenTo(const engine::Ref<engine::Dropdown>& list, View* view, void (View::*handler)(int))
{
    engine::Dropdown* live = list.Get();
    if (live == nullptr)
        return;
    const engine::Ref<View> self(view);
    const engine::SubscriptionId id = live->onValueChanged.AddListener(
        [self, handler](int index)
        {
            if (View* target = self.Get())
                (target->*handler)(index);
        });
    _listenerRemovals.emplace_back(
        [list, id]
        {
            if (engine::Dropdown* target = list.Get())
                target->onValueChanged.RemoveListener(id);
        });
}

template <typename View>
void ImprovementSetupFrame::ListenTo(engine::Event<>& event, View* view, void (View::*handler)())
{
    const engine::Ref<View> self(view);
    const engine::SubscriptionId id = event.Subscribe(
        [self, handler]
        {
            if (View* target = self.Get())
                (target->*handler)();
        });
    _listenerRemovals.emplace_back([&event, id] { event.Unsubscribe(id); });
}

} // namespace games
