#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "games/challenges/CGameScoreCard.h"

#include <string>
#include <vector>

namespace engine
{
class CloneMap;
class SceneObject;
class Text;
} // namespace engine

namespace simulation
{
class GameTypeModel;
}

namespace games::challenges
{

/// One round's cell of the rounds strip.
class TurnItemView : public engine::Cloneable<TurnItemView>
{
  public:
    engine::Ref<engine::Text> _roundNumberTxt;
    engine::Ref<engine::Text> _roundScoreTxt;
    engine::Ref<engine::Text> _roundScoreUnitsTxt;
    /// Shown while the round has no score.
    engine::Ref<engine::SceneObject> _noScoreIcon;

    /// A copy under the same parent, activated; `reset` clears its score.
    TurnItemView* CloneItself(bool reset);
    void SetRoundNumber(int round);
    /// Score and unit hidden, the no-score icon shown.
    void Reset();
    /// The score shown, the icon hidden; the unit shown only when it is not empty.
    void SetRoundScore(const std::string& score, const std::string& units);
    /// "score unit" as shown, "-" while the round has no score (for checks).
    [[nodiscard]] std::string ShownText() const;

    void RemapReferences(const engine::CloneMap& map) override;
};

/// The strip of the player on turn: "Shot N", the player's name and one cell per round.
class RoundsAndTurnsView : public engine::Cloneable<RoundsAndTurnsView>
{
  public:
    static constexpr int kSiblingIndex = 3;

    engine::Ref<engine::Text> _shotNumberTxt;
    engine::Ref<engine::Text> _playerNameTxt;
    engine::Ref<TurnItemView> _shotItemMaster;
    std::vector<engine::Ref<TurnItemView>> _turnItemsList;
    int _roundsNumber = 0;

    void Init(int roundsNumber, const simulation::GameTypeModel* gameTypeModel);
    void ReInit(int roundsNumber);
    /// Every cell cleared.
    void Reset();
    void Destroy();
    [[nodiscard]] bool IsActive() const;
    void Show(bool show);
    void SetRoundsAndScores(const std::string& playerName, const std::vector<float>& roundScores, int maxRounds,
                            POINTS_TYPE pointsType, int currentRound);
    /// `YARDS` the short distance unit, `POINTS` the short points unit ("PTS"), anything else empty.
    [[nodiscard]] static std::string GetUnits(POINTS_TYPE pointsType);

    /// The cells as shown, joined by "|" (for checks).
    [[nodiscard]] std::string CellsText() const;
    [[nodiscard]] std::string PlayerName() const;
    [[nodiscard]] std::string ShotText() const;

    /// Builds the strip in code under the HUD (inactive until a game starts).
    static RoundsAndTurnsView* Build(engine::SceneObject& parent);

  private:
    void BuildCells();
    void ShowShotNumber(int round);

    /// The game-type model shared by all strips.
    static inline const simulation::GameTypeModel* s_gameTypeModel = nullptr;
};

} // namespace games::challenges
