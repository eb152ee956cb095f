#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "games/challenges/CGameScoreCard.h"
#include "simulation/game/models/GameModel.h"

#include <string>
#include <string_view>

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace games::challenges
{

/// One row of a leaderboard: rank, date, distance to the pin, score and player name. The header
/// row is a row initialised as header. Which columns show depends on the layout and points type.
class RankItemView : public engine::Cloneable<RankItemView>
{
  public:
    static constexpr std::string_view RankKey = "ChallengesMisc_Rank";
    static constexpr std::string_view DateKey = "ChallengesMisc_Date";
    static constexpr std::string_view DistanceKey = "ChallengesMisc_Distance";
    static constexpr std::string_view PinDistanceKey = "ChallengesMisc_PinDistance";
    static constexpr std::string_view PointsKey = "ChallengesMisc_Points";
    static constexpr std::string_view ScoreKey = "ChallengesMisc_Score";
    static constexpr std::string_view PlayerNameKey = "ChallengesMisc_PlayerName";
    static const engine::Color HeaderTextColor;
    static const engine::Color ItemTextColor;

    /// Which of the five columns show, and the header text key of the score column (empty: the
    /// header texts are not set).
    struct Columns
    {
        bool rank = true;
        bool date = false;
        bool distance = false;
        bool score = true;
        bool name = false;
        std::string_view scoreHeaderKey;
    };
    [[nodiscard]] static Columns ColumnsFor(simulation::GAME_TYPE layout, POINTS_TYPE pointsType);

    /// Stores the card and layout, sets the columns up and colours the texts.
    void Init(bool isHeader, const CGameScoreCard* scoreCard, simulation::GAME_TYPE gameType);
    /// Empties date, distance, score and name and gives the rank its plain form.
    void Clear();
    void SetRank(int rank);
    /// The rank as the translation of `key` (the tie mark).
    void SetRankKey(std::string_view key);
    void SetDate(const std::string& text);
    void SetDistance(const std::string& text);
    void SetPoints(const std::string& text);
    void SetPinDistance(const std::string& text);
    void SetPlayerName(const std::string& text);
    void HighlightAsBest(bool highlight);
    [[nodiscard]] bool IsHighlighted() const;

    [[nodiscard]] std::string RankText() const;
    [[nodiscard]] std::string DateText() const;
    [[nodiscard]] std::string DistanceText() const;
    [[nodiscard]] std::string ScoreText() const;
    [[nodiscard]] std::string PlayerNameText() const;
    [[nodiscard]] bool IsHeader() const { return _isHeader; }

    /// A shown copy under the template's parent (or `parent`); the template's own texts are cleared.
    [[nodiscard]] static RankItemView* CopyOf(RankItemView& rowTemplate, engine::SceneObject* parent = nullptr);
    /// A row of `width` pixels under `parent`, hidden, to be used as a template.
    static RankItemView* Build(engine::SceneObject& parent, const std::string& name, float width);

    engine::Ref<engine::Text> _rankTxt;
    engine::Ref<engine::Text> _dateTxt;
    engine::Ref<engine::Text> _distanceTxt;
    /// The score column.
    engine::Ref<engine::Text> _pinDistanceTxt;
    engine::Ref<engine::Text> _playerNameTxt;
    engine::Ref<engine::SceneObject> _bestScoreHighlightGo;

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    const CGameScoreCard* _scoreCard = nullptr;
    simulation::GAME_TYPE _gameType = simulation::GAME_TYPE::SINGLE_PLAYER;
    bool _isHeader = false;
};

} // namespace games::challenges
