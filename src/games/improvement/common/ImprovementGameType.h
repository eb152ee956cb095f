#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/improvement/common/ImprovementModeBase.h"

#include <memory>
#include <optional>
#include <vector>

namespace games
{

/// The block cycle the three improvement modes run alike, typed by the mode's `Traits`: the views
/// found in the scene (HUD strip, point panel, next-point popup, setup and results screens), the
/// setup's completed / updated flow, locking and counting shots, keeping the best shots of a block,
/// redo, deleted flights, the results screen and the steps of a new or repeated game. The mode's
/// class derives from it and states its rules, keys, statistics and texts.
///
/// `Traits` names the mode's types (`Mode`, `HudView`, `InfoView`, `PopupView`, `SetupView`,
/// `ResultsView`, `Preset`, `GameData`, `Point`, `ShotPtr`), `kRules` and `kName`, and the small
/// accessors of its model data and shots (see one of the modes for the full list). The member
/// definitions are in `ImprovementGameTypeImpl.h`; the mode's source includes them and
/// instantiates the class for its traits.
template <typename Traits> class ImprovementGameType : public ImprovementModeBase
{
  public:
    using HudViewType = typename Traits::HudView;
    using InfoViewType = typename Traits::InfoView;
    using PopupViewType = typename Traits::PopupView;
    using SetupViewType = typename Traits::SetupView;
    using ResultsViewType = typename Traits::ResultsView;
    using PresetType = typename Traits::Preset;
    using GameDataType = typename Traits::GameData;
    using PointType = typename Traits::Point;
    using ShotPtr = typename Traits::ShotPtr;

    ~ImprovementGameType() override;

    /// Registers the mode's factory with the hub's mode table.
    static void Register();

    // ---- The hub's contract, alike in every mode ----
    /// Shows the point panel and listens to the hub's `OnDeleteShot`.
    void StartGameplay() override;
    void ShotStarted() override;
    /// During a replay only the replay and delete buttons come back; otherwise the mode records
    /// the shot, the panels are refreshed and the results open once the game is completed.
    void AddShotToCurrentTarget(const engine::Vector3& ballPosition) override;
    /// Keeps the best shots of the current block.
    void CleanupPrevPoint() override;
    /// Opens the setup screen, clearing the history, with the saved setup; an initialised screen
    /// keeps its state.
    void ShowSettings() override;
    void OnFlightWasDeleted(simulation::TFlightData& flight) override;
    void BlockSettingsButton(bool block) override;

    /// The popup's redo: the mode empties the block just played, its club is unlocked and the hub
    /// starts it again.
    void RedoPoint();

    [[nodiscard]] HudViewType* HudView() const { return _hudView.Get(); }
    [[nodiscard]] ResultsViewType* ResultsView() const { return _resultsView.Get(); }
    [[nodiscard]] SetupViewType* SetupView() const { return _setupView.Get(); }

  protected:
    explicit ImprovementGameType(GameImprovementController& hub);

    /// The model's game data of this mode (may be empty), its current point, its points.
    [[nodiscard]] std::shared_ptr<GameDataType>& Data() const;
    [[nodiscard]] PointType* ActivePoint() const;
    /// Null without game data.
    [[nodiscard]] std::vector<PointType>* Points() const;

    // ---- Wiring, from the mode's constructor ----
    /// Finds the point panel, gives it the hub's replay and delete actions and hides it;
    /// `showFirst` shows it once before it is wired.
    void AttachInfoView(bool showFirst = false);
    /// Finds the HUD strip; the mode gives it its settings action.
    [[nodiscard]] HudViewType* FindHudView();

    // ---- The setup's flow ----
    /// Stores the counts and the new game data, hides the setup screen and extends the HUD strip.
    void ApplySetup(int shotsPerPoint, int bestShots, std::shared_ptr<GameDataType> data);
    /// After a setup update: refreshes the panels, selects the point's club and hides the setup.
    void FinishSetupUpdate();
    void SelectActiveClub() const;
    void HideSetup() const;
    /// The setup shown first: a signed-in user's last setup (may be absent), else the default.
    [[nodiscard]] std::optional<PresetType> SavedSetup() const;

    void BlockCurrentPoint(bool block) const;
    void ShowReplayDeleteButtons(bool show) const;
    /// Remembers `popup`, lets `init` fill it, shows it clearing the history and hides the replay
    /// and delete buttons.
    template <typename Init> void PresentNextPointPopup(PopupViewType& popup, Init init);
    [[nodiscard]] InfoViewType* InfoView() const { return _infoView.Get(); }
    [[nodiscard]] PopupViewType* PopupView() const { return _popupView.Get(); }

    /// The last shot of the game was added: the best shots are kept and the results screen opens.
    void ShowFinalResult();

    // ---- New game and repeat ----
    /// A repeat needs the setup screen and game data with points.
    [[nodiscard]] bool HasGameToRepeat() const;
    /// Resets the game data and opens the setup screen again with `preset`.
    void RestartSetup(const PresetType& preset);
    /// Forgets the results screen and the game data and hides the replay and delete buttons.
    void ForgetGame();
    /// The results screen of the finished game (if any) is left for a new game: back, and it is
    /// told so. A template: not every mode's results screen has that call.
    template <typename Results> static void LeaveResultsForNewGame(Results* results);

    // ---- What each mode states ----
    /// Adds the flight just watched to `point` (may be null) and stores its columns.
    virtual void RecordShot(PointType* point) = 0;
    /// Empties the current block (`point` may be null) for a redo.
    virtual void EmptyBlock(PointType* point) = 0;
    /// Right after a deleted flight's shot left `point`, before the panels are refreshed.
    virtual void OnShotRemoved(PointType& /*point*/) {}
    /// Before the results screen is shown; hides every screen by default.
    virtual void PrepareResultsScreen();
    virtual void InitResults(ResultsViewType& results) = 0;

    engine::Ref<HudViewType> _hudView;
    engine::Ref<InfoViewType> _infoView;
    engine::Ref<PopupViewType> _popupView;
    engine::Ref<SetupViewType> _setupView;
    engine::Ref<ResultsViewType> _resultsView;

  private:
    [[nodiscard]] typename Traits::Mode& Self() { return static_cast<typename Traits::Mode&>(*this); }
    void OnDeleteShot() override;
    void SubscribeSetup(SetupViewType& setup);
    void UnsubscribeSetup();

    engine::SubscriptionId _setupCompletedHandle = 0;
    engine::SubscriptionId _setupUpdatedHandle = 0;
};

} // namespace games
