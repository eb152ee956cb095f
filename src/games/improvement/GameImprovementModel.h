#pragma once

#include <memory>
#include <string_view>

namespace data
{
class Activity;
}

namespace simulation
{
class GameTypeModel;
}

namespace games
{

class BagMappingGameData;
class BagMappingPointSetup;
class SAGameData;
class SkillAssessmentTargetSetup;
class WedgeMatrixGameData;
class WedgeMatrixPointSetup;

/// The shared state of the running improvement mode in the range: the point and shot being
/// played, the shots per point and those kept, the point's sub-activity, the mode's game data and
/// the three flags that pace the range's game loop. One per range scene; main thread only.
/// Plain state: nothing is validated on write, every writer is the hub or a mode.
class GameImprovementModel
{
  public:
    static constexpr int InitialTargetIndex = -1;
    static constexpr int InitialShotIndex = 1;
    /// Seconds between the last shot's hit result and the next-point popup.
    static constexpr float NextPointPopUpDelay = 3.5f;
    static constexpr std::string_view SkillsAssessmentNewGameButtonNameString = "SkillsAssessment_NewAssesment";
    static constexpr std::string_view BagMappingNewGameButtonNameString = "BagMapping_NewBagMapping";
    static constexpr std::string_view WedgeMatrixNewGameButtonNameString = "WedgeMatrix_NewWedgeMatrix";
    static constexpr std::string_view SkillsAssessmentRestartGameButtonNameString = "SkillsAssessment_RepeatAssesment";
    static constexpr std::string_view BagMappingRestartGameButtonNameString = "BagMapping_RepeatBagMapping";
    static constexpr std::string_view WedgeMatrixRestartGameButtonNameString = "WedgeMatrix_RepeatWedgeMatrix";

    /// `gameTypeModel` selects which game data the derived values read; may be null (no mode).
    explicit GameImprovementModel(const simulation::GameTypeModel* gameTypeModel) : _gameTypeModel(gameTypeModel) {}

    /// The sub-activity of the point being played; empty for a guest and between points.
    std::shared_ptr<data::Activity> SubActivity;
    /// The loop moves the tee and arms the launch monitor only while this is set.
    bool IsReadyForShot = false;
    /// Set by a mode when its setup is applied for a new game.
    bool SetupCompleted = false;
    /// 1-based shot number at the current point.
    int CurrentShot = 0;
    int MaxShotsPerPoint = 0;
    /// Shots kept per point when the game moves on.
    int MaxBestShotsSelected = 0;
    /// 0-based index of the current point; -1 before the first point of a game. Doubles as the
    /// tracer colour index in Bag Mapping and Wedge Matrix.
    int CurrentPoint = 0;
    /// The last shot of the last point has been hit.
    bool IsGameCompleted = false;
    /// The current flight's hit result has been handled; cleared by the loop after each shot.
    bool IsHitResultDisplayed = false;
    /// Shared with the results and history screens; replaced or cleared by the modes.
    std::shared_ptr<games::WedgeMatrixGameData> WedgeMatrixGameData;
    std::shared_ptr<games::SAGameData> SkillsAssessmentGameData;
    std::shared_ptr<games::BagMappingGameData> BagMappingGameData;

    [[nodiscard]] bool IsCurrentShotTheLastOne() const { return CurrentShot == MaxShotsPerPoint; }
    /// The element at `CurrentPoint` of the mode's list; null without game data, with an empty
    /// list or a negative index. Callers keep `CurrentPoint` below the list's length.
    [[nodiscard]] BagMappingPointSetup* BagMappingActivePoint() const;
    [[nodiscard]] SkillAssessmentTargetSetup* SAActiveTarget() const;
    [[nodiscard]] WedgeMatrixPointSetup* WedgeMatrixActivePoint() const;
    /// The current point is the game's last (Wedge Matrix: also at its last swing length).
    [[nodiscard]] bool IsCurrentTargetTheLastOne() const;
    /// The 1-based number to announce for the coming point.
    [[nodiscard]] int NextPointNumber() const;
    /// The exit popup's new-game and repeat keys of the current mode; empty outside the modes.
    [[nodiscard]] std::string_view NewGameButtonName() const;
    [[nodiscard]] std::string_view RestartGameButtonName() const;

    [[nodiscard]] const simulation::GameTypeModel* GameType() const { return _gameTypeModel; }

  private:
    const simulation::GameTypeModel* _gameTypeModel;
};

} // namespace games
