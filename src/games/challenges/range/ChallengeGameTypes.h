#pragma once

#include "games/challenges/CGameScoreCard.h"
#include "games/challenges/ChallengeScoring.h"
#include "games/challenges/range/ChallengeFieldContent.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <string>

namespace engine
{
class SceneObject;
struct Vector3;
} // namespace engine

namespace games::challenges
{

class ChallengesGameController;

/// The rules of one challenge type on the range: its field, how a shot is scored and how the
/// result is shown. The session controller runs the parts common to every type.
class ChallengeGameType
{
  public:
    ChallengeGameType(ChallengesGameController& controller, float watchBallSeconds, float winnerScreenSeconds);
    virtual ~ChallengeGameType() = default;
    ChallengeGameType(const ChallengeGameType&) = delete;
    ChallengeGameType& operator=(const ChallengeGameType&) = delete;

    [[nodiscard]] virtual simulation::GAME_RULES_TYPE Rules() const = 0;
    /// The type's part of the mode setup (field, pin, card units).
    virtual void ModeSetUp() = 0;
    /// After the session's tee step: tracers, rounds strip, mini board, pill, dials. Always true.
    virtual bool PrepareTee();
    /// Closest to pin and target practice wrap the session's step; long drive has none.
    virtual bool TakeShot();
    /// The range's watch routine; true ends the watch.
    virtual bool WatchShot() = 0;
    /// The new-challenge action.
    void NewGame();
    virtual void ShutDownCleanUp() {}

    /// The mini board's score column for a score of this type (empty: leave the row empty).
    [[nodiscard]] virtual std::string BoardScore(float score, bool hasValidScore) const = 0;

  protected:
    void FillRoundsStrip();
    void FillMiniBoard();
    void ShowPostShotPill(float yards);
    [[nodiscard]] engine::Vector3 PinPosition() const;
    [[nodiscard]] engine::Vector3 BallPosition() const;
    [[nodiscard]] bool IsSimulationComplete() const;
    [[nodiscard]] bool IsReplay() const;
    [[nodiscard]] engine::SceneObject* Pin() const;
    [[nodiscard]] engine::SceneObject* Green() const;
    [[nodiscard]] engine::SceneObject* Rings() const;
    [[nodiscard]] engine::SceneObject* YardMarkers() const;
    void SetShown(engine::SceneObject* object, bool shown) const;
    void ShowDials(bool show) const;

    ChallengesGameController& _controller;
};

class LongDriveGameType final : public ChallengeGameType
{
  public:
    static constexpr float kWatchBallSeconds = 4.0f;
    static constexpr float kWinnerScreenSeconds = 3.0f;

    explicit LongDriveGameType(ChallengesGameController& controller);
    ~LongDriveGameType() override;

    [[nodiscard]] simulation::GAME_RULES_TYPE Rules() const override { return simulation::GAME_RULES_TYPE::LongDrive; }
    void ModeSetUp() override;
    bool PrepareTee() override;
    bool TakeShot() override;
    bool WatchShot() override;
    void ShutDownCleanUp() override;
    [[nodiscard]] std::string BoardScore(float score, bool hasValidScore) const override;

    [[nodiscard]] LongDriveMarkupView* Markups() const { return _markups.Get(); }

  private:
    engine::Ref<LongDriveMarkupView> _markups;
    engine::Ref<LongDriveBigboardsView> _bigboards;
};

class ClosestToPinGameType final : public ChallengeGameType
{
  public:
    static constexpr float kWatchBallSeconds = 8.0f;
    static constexpr float kWinnerScreenSeconds = 3.0f;

    explicit ClosestToPinGameType(ChallengesGameController& controller);

    [[nodiscard]] simulation::GAME_RULES_TYPE Rules() const override
    {
        return simulation::GAME_RULES_TYPE::ClosestToPin;
    }
    void ModeSetUp() override;
    bool PrepareTee() override;
    bool TakeShot() override;
    bool WatchShot() override;
    void ShutDownCleanUp() override;
    [[nodiscard]] std::string BoardScore(float score, bool hasValidScore) const override;

  private:
    void ShowRoughField(bool show) const;

    bool _resultShown = false;
    bool _groundSaved = false;
};

class TargetPracticeGameType final : public ChallengeGameType
{
  public:
    static constexpr float kWatchBallSeconds = 8.0f;
    static constexpr float kWinnerScreenSeconds = 3.0f;

    explicit TargetPracticeGameType(ChallengesGameController& controller);

    [[nodiscard]] simulation::GAME_RULES_TYPE Rules() const override { return simulation::GAME_RULES_TYPE::Bullseye; }
    void ModeSetUp() override;
    bool PrepareTee() override;
    bool TakeShot() override;
    bool WatchShot() override;
    [[nodiscard]] std::string BoardScore(float score, bool hasValidScore) const override;

    /// Scores a horizontal distance with the radii of the game and lights its ring.
    int CalculateShotScore(float distanceYards);
    void ResetTargetRings();
    void TargetRingGlow(TARGET_RINGS ring);
    [[nodiscard]] bool IsTargetRingsGlowing() const { return isTargetRingsGlowing; }
    [[nodiscard]] TARGET_RINGS LitRing() const { return _litRing; }

  private:
    TargetRingMaterials _materials;
    bool isTargetRingsGlowing = false;
    TARGET_RINGS _litRing = TARGET_RINGS::OB_NOGLOW;
};

} // namespace games::challenges
