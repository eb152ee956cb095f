#pragma once

#include "engine/core/Event.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/improvement/hub/IGameImprovementMode.h"

#include <functional>
#include <string>
#include <string_view>

namespace app
{
class ScreenController;
}

namespace data
{
class Activity;
class Shot;
} // namespace data

namespace games
{

class GameImprovementModel;

/// The part of an improvement mode's block cycle that does not depend on the mode's own types:
/// the hub and its model, the delete-shot listening, the points' stored sub-activities and the
/// range settings a setup changes. `ImprovementGameType` builds the typed cycle on top of it.
/// Main thread only.
class ImprovementModeBase : public IGameImprovementMode
{
  public:
    ~ImprovementModeBase() override;
    ImprovementModeBase(const ImprovementModeBase&) = delete;
    ImprovementModeBase& operator=(const ImprovementModeBase&) = delete;

    /// Signed-in users only: creates the point's sub-activity (type 103, the mode's sub type and
    /// columns from `FillSubActivity`), stores it and keeps it as the model's `SubActivity`.
    void StartSubActivity() override;
    /// Closes the model's `SubActivity`, when there is one, and forgets it.
    void FinishSubActivity() override;

  protected:
    /// `modeName` ("Bag Mapping", ...) names the mode in the log.
    ImprovementModeBase(GameImprovementController& hub, std::string_view modeName);

    [[nodiscard]] GameImprovementModel& Model() const;
    [[nodiscard]] const GameImprovementController::References& Refs() const { return _hub.Refs(); }

    /// Sets the sub type and the mode's own columns of a new sub-activity.
    virtual void FillSubActivity(data::Activity& subActivity) const = 0;
    /// The hub's `OnDeleteShot`, while listened to.
    virtual void OnDeleteShot() = 0;
    void ListenToDeleteShot();
    void StopListeningToDeleteShot();

    /// Every flight of a point has the point's tracer colour: the point index is the colour index.
    void ColourTracersByPoint() const;
    /// The range's handedness setting; no change without the settings view.
    void ApplyHandedness(bool isLefty) const;
    [[nodiscard]] bool IsRangeLefty() const;
    /// The setup is applied: the game loop may leave its options state, shots are unlocked and
    /// the hub starts the game.
    void StartConfiguredGame();

    /// Signed-in users only: the current activity's last shot row gets the mode's columns from
    /// `write`, is marked dirty and stored; `failure` is logged when storing fails.
    void StoreLastShotRow(const std::function<void(data::Shot&)>& write, std::string_view failure) const;
    /// Logs "The <mode> <what>" as an error.
    void LogError(std::string_view what) const;

    /// Compact JSON with every double quote escaped by a backslash, as activities store it.
    [[nodiscard]] static std::string EscapeQuotes(std::string_view json);
    [[nodiscard]] static app::ScreenController* Screens();
    static void NavigateBack();

    GameImprovementController& _hub;

  private:
    std::string_view _modeName;
    engine::SubscriptionId _deleteShotHandle = 0;
};

} // namespace games
