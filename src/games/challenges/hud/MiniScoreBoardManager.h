#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace games::challenges
{

/// One row of the mini score board: its column texts (two are used).
class MiniScoreBoardRow : public engine::Cloneable<MiniScoreBoardRow>
{
  public:
    std::vector<engine::Ref<engine::Text>> _columns;

    /// Sets a column (0-based) as a localised text; a column outside the row is ignored.
    void FillInRowAtColumn(int whichColumn, const std::string& newData);
    /// The column's text; empty outside the row.
    [[nodiscard]] std::string ColumnText(int whichColumn) const;
};

/// The three-row board of a challenge: the best three of this game (single player) or the
/// leading players (multi-player).
class MiniScoreBoardManager : public engine::Cloneable<MiniScoreBoardManager>
{
  public:
    static constexpr std::string_view SPHeader = "ChallengeCTP_Top3";
    static constexpr std::string_view SPHeaderColumn01 = "ChallengeCTP_Date";
    static constexpr std::string_view SPHeaderColumn02 = "ChallengeCTP_Score";
    static constexpr std::string_view MPHeader = "ChallengeCTP_Leaderboard";
    static constexpr std::string_view MPHeaderColumn01 = "ChallengeCTP_PlayerName";
    static constexpr std::string_view MPHeaderColumn02 = "ChallengeCTP_Score";
    static constexpr int kSiblingIndex = 4;

    engine::Ref<engine::Text> _headerLabel;
    engine::Ref<MiniScoreBoardRow> headerRow;
    std::vector<engine::Ref<MiniScoreBoardRow>> _rows;

    void Init();
    /// The headers of a single-player or multi-player board; every data row emptied.
    void SetUp(bool isSinglePlayer);
    /// `whichColumn` counts from 1; rows and columns outside the board are ignored.
    void UpdateDataRow(int whichRow, int whichColumn, const std::string& newData);
    /// The header row at a 0-based column.
    void UpdateHeaderRow(int whichColumn, const std::string& newData);
    /// Empties both columns of every data row.
    void ClearRows();
    void Display(bool show);
    [[nodiscard]] bool IsDisplayed() const;
    /// The row's columns joined by "|" (for checks); empty for a row outside the board.
    [[nodiscard]] std::string RowText(int whichRow) const;

    /// Builds the board in code under the HUD.
    static MiniScoreBoardManager* Build(engine::SceneObject& parent);
};

/// A localised text: a key is looked up, any other text comes back as it is.
[[nodiscard]] std::string LocalizedOrSelf(const std::string& text);

} // namespace games::challenges
