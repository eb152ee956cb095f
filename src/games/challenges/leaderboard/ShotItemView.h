#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "games/challenges/CGameScoreCard.h"

#include <string>
#include <string_view>

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace games::challenges
{

/// One shot cell of the single-player leaderboard (or the total cell of a cumulative game).
class ShotItemView : public engine::Cloneable<ShotItemView>
{
  public:
    static constexpr std::string_view ShotHeaderKey = "ChallengesMisc_Shot";
    static constexpr std::string_view TotalKey = "TOTAL";
    static constexpr std::string_view ScoreFormat = "{0}";
    static constexpr float PivotX = 0.5f;
    static constexpr float PivotY = 0.5f;

    /// The cell header: the translation of "TOTAL", or "ChallengesMisc_Shot" with the number.
    void SetShotNumber(int number, bool isTotal);
    /// The score and its unit: none for `INCHES`, the points word for `POINTS`, the short
    /// distance unit for `YARDS` (whose "0" is an out-of-bounds shot: the word, no unit). Bold in
    /// the total cell.
    void SetScore(const std::string& text, POINTS_TYPE pointsType, bool isTotal);
    /// Empties score and unit and hides the highlight.
    void Clear();
    void MarkBestShot(bool mark);
    void ShowRightDivider(bool show);

    [[nodiscard]] bool IsTotal() const { return _isTotal; }
    [[nodiscard]] bool IsMarkedBest() const;
    [[nodiscard]] bool IsBold() const;
    [[nodiscard]] std::string ShotNumberText() const;
    [[nodiscard]] std::string ScoreText() const;
    [[nodiscard]] std::string UnitText() const;

    /// A hidden cell under `parent`, to be used as a template.
    static ShotItemView* Build(engine::SceneObject& parent);

    engine::Ref<engine::SceneObject> _bestShotHighlightGo;
    engine::Ref<engine::Text> _shotNumberTxt;
    engine::Ref<engine::Text> _shotScoreTxt;
    engine::Ref<engine::Text> _shotScoreUnitsTxt;
    engine::Ref<engine::SceneObject> _rightDividerGo;

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    bool _isTotal = false;
};

} // namespace games::challenges
