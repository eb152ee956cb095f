/*
 * Drives one leaderboard row: five text labels and a highlight object that marks the best score.
 * Build makes a hidden template row, CopyOf clones it into a shown one, and Init then decides
 * through ColumnsFor which labels show, in which colour and, for a header, with which words. The
 * setters write texts into the labels and the text getters read them back, so the labels
 * themselves hold the row's data. Every label is reached through a reference that may be empty;
 * writes to an empty one do nothing and reads give an empty string.
 */
#include "games/challenges/leaderboard/RankItemView.h"

#include "app/localization/LocalizationManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>

namespace games::challenges
{

namespace
{

namespace ui = app::ShellWidgets;
using simulation::GAME_TYPE;

void SetText(const engine::Ref<engine::Text>& label, std::string_view text)
{
    if (engine::Text* live = label.Get())
        live->text = std::string(text);
}

std::string TextOf(const engine::Ref<engine::Text>& label)
{
    const engine::Text* live = label.Get();
    return live != nullptr ? live->text : std::string();
}

// Switches the label's whole scene object, not its text, so a hidden column keeps its text and
// shows it again when turned back on.
void ShowLabel(const engine::Ref<engine::Text>& label, bool show)
{
    if (engine::Text* live = label.Get())
        live->Owner().SetActive(show);
}

} // namespace

const engine::Color RankItemView::HeaderTextColor = engine::Color::FromBytes(140, 198, 2, 255);
const engine::Color RankItemView::ItemTextColor = engine::Color::FromBytes(234, 238, 241, 255);

// Starts from the defaults, rank and score on and the rest off, and adds what the layout needs.
// For example, SINGLE_PLAYER with INCHES gives rank, date, distance and a score column headed by
// PinDistanceKey, while MULTI_PLAYER with INCHES gives rank, name and that same score column.
RankItemView::Columns RankItemView::ColumnsFor(GAME_TYPE layout, POINTS_TYPE pointsType)
{
    Columns columns;
    switch (layout)
    {
    case GAME_TYPE::SINGLE_PLAYER:
        columns.date = true;
        // With YARDS the score is itself the distance: the score column takes the distance header,
        // and a separate distance column would show the same thing twice.
        columns.distance = pointsType != POINTS_TYPE::YARDS;
        columns.scoreHeaderKey = pointsType == POINTS_TYPE::YARDS    ? DistanceKey
                                 : pointsType == POINTS_TYPE::INCHES ? PinDistanceKey
                                                                     : PointsKey;
        break;
    case GAME_TYPE::MULTI_PLAYER:
        columns.name = true;
        columns.scoreHeaderKey = pointsType == POINTS_TYPE::YARDS    ? DistanceKey
                                 : pointsType == POINTS_TYPE::POINTS ? ScoreKey
                                                                     : PinDistanceKey;
        break;
    // The score header key stays empty here, and Init takes that as the sign to leave the header
    // texts alone.
    case GAME_TYPE::EVENT:
        columns.name = true;
        break;
    }
    return columns;
}

// Can be called again on the same row, since visibility and colour are set outright for each
// label. The card is kept as a plain pointer and is not owned by the row.
void RankItemView::Init(bool isHeader, const CGameScoreCard* scoreCard, GAME_TYPE gameType)
{
    _isHeader = isHeader;
    _scoreCard = scoreCard;
    _gameType = gameType;
    // Without a card the columns are laid out as for YARDS.
    const POINTS_TYPE pointsType = scoreCard != nullptr ? scoreCard->pointsType : POINTS_TYPE::YARDS;
    const Columns columns = ColumnsFor(gameType, pointsType);
    ShowLabel(_rankTxt, columns.rank);
    ShowLabel(_dateTxt, columns.date);
    ShowLabel(_distanceTxt, columns.distance);
    ShowLabel(_pinDistanceTxt, columns.score);
    ShowLabel(_playerNameTxt, columns.name);
    // All five header texts are written, even for columns that are hidden in this layout.
    if (isHeader && !columns.scoreHeaderKey.empty())
    {
        SetText(_rankTxt, app::LocalizationManager::GetLocalizedString(RankKey));
        SetText(_dateTxt, app::LocalizationManager::GetLocalizedString(DateKey));
        SetText(_distanceTxt, app::LocalizationManager::GetLocalizedString(DistanceKey));
        SetText(_playerNameTxt, app::LocalizationManager::GetLocalizedString(PlayerNameKey));
        SetText(_pinDistanceTxt, app::LocalizationManager::GetLocalizedString(columns.scoreHeaderKey));
    }
    const engine::Color color = isHeader ? HeaderTextColor : ItemTextColor;
    for (const engine::Ref<engine::Text>* label :
         {&_rankTxt, &_dateTxt, &_distanceTxt, &_pinDistanceTxt, &_playerNameTxt})
        if (engine::Text* live = label->Get())
            live->color = color;
}

// Judges the rank by its first character only: "12" stays, while a text such as "T3" or "-" is
// emptied. The column visibility, the colours and the header flag are left as Init set them.
void RankItemView::Clear()
{
    SetText(_dateTxt, "");
    SetText(_distanceTxt, "");
    SetText(_pinDistanceTxt, "");
    SetText(_playerNameTxt, "");
    // The plain form of the rank is its number; a tie mark goes.
    if (engine::Text* rank = _rankTxt.Get();
        rank != nullptr && !rank->text.empty() && (rank->text.front() < '0' || rank->text.front() > '9'))
        rank->text.clear();
    HighlightAsBest(false);
}

void RankItemView::SetRank(int rank) { SetText(_rankTxt, std::to_string(rank)); }
void RankItemView::SetRankKey(std::string_view key)
{
    SetText(_rankTxt, app::LocalizationManager::GetLocalizedString(key));
}
void RankItemView::SetDate(const std::string& text) { SetText(_dateTxt, text); }
void RankItemView::SetDistance(const std::string& text) { SetText(_distanceTxt, text); }
void RankItemView::SetPoints(const std::string& text) { SetText(_pinDistanceTxt, text); }
// Writes the same label as SetPoints, so the later of the two calls decides what the score column
// shows and what ScoreText returns.
void RankItemView::SetPinDistance(const std::string& text) { SetText(_pinDistanceTxt, text); }
void RankItemView::SetPlayerName(const std::string& text) { SetText(_playerNameTxt, text); }

void RankItemView::HighlightAsBest(bool highlight)
{
    if (engine::SceneObject* live = _bestScoreHighlightGo.Get())
        live->SetActive(highlight);
}

// A row without a highlight object counts as not highlighted.
bool RankItemView::IsHighlighted() const
{
    const engine::SceneObject* live = _bestScoreHighlightGo.Get();
    return live != nullptr && live->ActiveSelf();
}

std::string RankItemView::RankText() const { return TextOf(_rankTxt); }
std::string RankItemView::DateText() const { return TextOf(_dateTxt); }
std::string RankItemView::DistanceText() const { return TextOf(_distanceTxt); }
std::string RankItemView::ScoreText() const { return TextOf(_pinDistanceTxt); }
std::string RankItemView::PlayerNameText() const { return TextOf(_playerNameTxt); }

// Meant for a template from Build, which is hidden, so the copy has to be switched on explicitly.
RankItemView* RankItemView::CopyOf(RankItemView& rowTemplate, engine::SceneObject* parent)
{
    RankItemView* copy = engine::Instantiate(rowTemplate, parent != nullptr ? parent : rowTemplate.Owner().Parent());
    copy->Owner().SetActive(true);
    // Comes after the clone on purpose: Clear then empties the template's labels and not those of
    // the copy.
    rowTemplate.Clear();
    return copy;
}

// Points the copy's references at its own labels. Without this, the setters of a copy would write
// into the template's labels, so a new reference field in the class needs its line here too.
void RankItemView::RemapReferences(const engine::CloneMap& map)
{
    _rankTxt = map.Remap(_rankTxt);
    _dateTxt = map.Remap(_dateTxt);
    _distanceTxt = map.Remap(_distanceTxt);
    _pinDistanceTxt = map.Remap(_pinDistanceTxt);
    _playerNameTxt = map.Remap(_playerNameTxt);
    _bestScoreHighlightGo = map.Remap(_bestScoreHighlightGo);
}

// The view is added to the panel's own object, so Owner() of the view is the whole row.
RankItemView* RankItemView::Build(engine::SceneObject& parent, const std::string& name, float width)
{
    constexpr float kHeight = 44.0f;
    engine::Image& row = ui::Panel(name, parent, ui::Surface());
    ui::Place(row.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {width, kHeight});
    auto* view = row.Owner().AddComponent<RankItemView>();

    engine::Image& highlight = ui::Panel("BestScoreHighlight", row.Owner(), ui::AccentDark());
    ui::Stretch(highlight.Owner());
    highlight.Owner().SetActive(false);
    view->_bestScoreHighlightGo = &highlight.Owner();

    // Five columns side by side; each layout shows some of them (the hidden ones keep their place).
    struct Column
    {
        const char* name;
        float x;
        float width;
        engine::TextAnchor alignment;
        engine::Ref<engine::Text> RankItemView::*field;
    };
    // Date and PlayerName both start at 110 because ColumnsFor does not show them together. At a
    // width of 900 the name runs from 110 to 610 and the score from 640 to 884, which leaves the
    // same margin of 16 on the right as the rank has on the left.
    const std::array<Column, 5> columns{{
        {"Rank", 16.0f, 90.0f, engine::TextAnchor::MiddleLeft, &RankItemView::_rankTxt},
        {"Date", 110.0f, 170.0f, engine::TextAnchor::MiddleLeft, &RankItemView::_dateTxt},
        {"Distance", 290.0f, 170.0f, engine::TextAnchor::MiddleLeft, &RankItemView::_distanceTxt},
        {"PlayerName", 110.0f, width - 400.0f, engine::TextAnchor::MiddleLeft, &RankItemView::_playerNameTxt},
        {"Score", width - 260.0f, 244.0f, engine::TextAnchor::MiddleRight, &RankItemView::_pinDistanceTxt},
    }};
    for (const Column& column : columns)
    {
        engine::Text& text = ui::Label(column.name, row.Owner(), "", 20, ItemTextColor);
        text.alignment = column.alignment;
        ui::Place(text.Owner(), {0.0f, 0.5f}, {column.x, 0.0f}, {column.width, kHeight});
        // The member pointer in the table ties each label to its field, so a column is fully
        // described by its one table line.
        view->*column.field = &text;
    }
    // The row stays hidden as a template; CopyOf shows the copies.
    row.Owner().SetActive(false);
    return view;
}

} // namespace games::challenges
