/*
 * Shows the player on turn as a strip with the shot number, the name and one cell per round. Build
 * creates the strip and a template cell; Init and ReInit clone that template once per round, and
 * SetRoundsAndScores then refreshes the strip from one player's scores. A TurnItemView is either
 * in the no-score state with its icon or shows a score with an optional unit. The game-type model
 * sits in a static pointer that is not owned, so the latest Init decides for all strips and the
 * model must outlive their use.
 */
#include "games/challenges/hud/RoundsAndTurnsView.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cmath>

namespace games::challenges
{

namespace
{

/// The short points unit, "PTS" in English.
constexpr std::string_view kPointsUnitKey = "ChallengesMisc_PointsAbbr";

// Switches the label's whole object, which is the state that ShownText later reads back.
void SetShown(const engine::Ref<engine::Text>& text, bool shown)
{
    if (engine::Text* label = text.Get())
        label->Owner().SetActive(shown);
}

std::string DefaultNumberText(float value) { return engine::Format("{0}", value); }

} // namespace

TurnItemView* TurnItemView::CloneItself(bool reset)
{
    // The copy gets the template's own parent, so it joins the same layout group.
    engine::SceneObject* copy = engine::Instantiate(Owner(), Owner().Parent());
    // BuildCells leaves the template inactive, so the copy has to be switched on explicitly.
    copy->SetActive(true);
    auto* cell = copy->GetComponent<TurnItemView>();
    if (cell != nullptr && reset)
        cell->Reset();
    return cell;
}

void TurnItemView::RemapReferences(const engine::CloneMap& map)
{
    // Without this, cells cloned from the template would write their scores into the template's
    // labels.
    _roundNumberTxt = map.Remap(_roundNumberTxt);
    _roundScoreTxt = map.Remap(_roundScoreTxt);
    _roundScoreUnitsTxt = map.Remap(_roundScoreUnitsTxt);
    _noScoreIcon = map.Remap(_noScoreIcon);
}

void TurnItemView::SetRoundNumber(int round)
{
    if (engine::Text* text = _roundNumberTxt.Get())
        text->text = engine::Format("{0}", round);
}

void TurnItemView::Reset()
{
    SetShown(_roundScoreTxt, false);
    SetShown(_roundScoreUnitsTxt, false);
    if (engine::SceneObject* icon = _noScoreIcon.Get())
        icon->SetActive(true);
}

void TurnItemView::SetRoundScore(const std::string& score, const std::string& units)
{
    if (engine::Text* text = _roundScoreTxt.Get())
    {
        text->text = score;
        text->Owner().SetActive(true);
    }
    if (engine::SceneObject* icon = _noScoreIcon.Get())
        icon->SetActive(false);
    if (engine::Text* text = _roundScoreUnitsTxt.Get())
    {
        text->text = units;
        text->Owner().SetActive(!units.empty());
    }
}

std::string TurnItemView::ShownText() const
{
    const engine::Text* score = _roundScoreTxt.Get();
    // Visibility decides, not the text: Reset hides the score label but leaves the old score in
    // it.
    if (score == nullptr || !score->Owner().ActiveSelf())
        return "-";
    const engine::Text* units = _roundScoreUnitsTxt.Get();
    if (units != nullptr && units->Owner().ActiveSelf() && !units->text.empty())
        return score->text + " " + units->text;
    return score->text;
}

void RoundsAndTurnsView::ShowShotNumber(int round)
{
    // The translation is itself the format string, so it decides where the number stands.
    if (engine::Text* text = _shotNumberTxt.Get())
        text->text = engine::Format(app::LocalizationManager::GetLocalizedString("ChallengesMisc_Shot"), round);
}

void RoundsAndTurnsView::BuildCells()
{
    // This drops references only. The objects of earlier cells have to be destroyed before, as
    // ReInit does.
    _turnItemsList.clear();
    TurnItemView* master = _shotItemMaster.Get();
    if (master == nullptr)
        return;
    // Rounds count from 1 and the list from 0, so round 1 is normally entry 0. A round count of 0
    // or less makes no cells.
    for (int round = 1; round <= _roundsNumber; ++round)
    {
        TurnItemView* cell = master->CloneItself(true);
        if (cell == nullptr)
            continue;
        cell->Owner().SetName("Round" + std::to_string(round));
        cell->SetRoundNumber(round);
        _turnItemsList.emplace_back(cell);
    }
    // The template stays as a hidden source of further cells.
    master->Owner().SetActive(false);
}

void RoundsAndTurnsView::Init(int roundsNumber, const simulation::GameTypeModel* gameTypeModel)
{
    s_gameTypeModel = gameTypeModel;
    _roundsNumber = roundsNumber;
    Owner().SetSiblingIndex(kSiblingIndex);
    ShowShotNumber(1);
    if (engine::Text* name = _playerNameTxt.Get())
        name->text.clear();
    BuildCells();
}

void RoundsAndTurnsView::ReInit(int roundsNumber)
{
    // The player's name and the game-type model stay as they were; only the shot number and the
    // cells start again.
    ShowShotNumber(1);
    _roundsNumber = roundsNumber;
    // The old cells must go before BuildCells runs, because it clears the list through which they
    // are reached.
    for (const engine::Ref<TurnItemView>& cell : _turnItemsList)
        if (TurnItemView* live = cell.Get())
            engine::Destroy(&live->Owner());
    BuildCells();
}

void RoundsAndTurnsView::Reset()
{
    for (const engine::Ref<TurnItemView>& cell : _turnItemsList)
        if (TurnItemView* live = cell.Get())
            live->Reset();
}

void RoundsAndTurnsView::Destroy() { engine::Destroy(&Owner()); }

bool RoundsAndTurnsView::IsActive() const { return Owner().ActiveInHierarchy(); }

void RoundsAndTurnsView::Show(bool show) { Owner().SetActive(show); }

void RoundsAndTurnsView::SetRoundsAndScores(const std::string& playerName, const std::vector<float>& roundScores,
                                            int maxRounds, POINTS_TYPE pointsType, int currentRound)
{
    ShowShotNumber(currentRound);
    if (engine::Text* name = _playerNameTxt.Get())
        name->text = playerName;
    // The loop below touches only rounds that have a score. With three cells and one score, cells
    // 2 and 3 would otherwise keep the previous player's values.
    Reset();
    const bool longDrive = s_gameTypeModel != nullptr &&
                           s_gameTypeModel->CurrentGameType() == simulation::GAME_RULES_TYPE::LongDrive;
    // Stops at the shorter of the two lists, so scores beyond the last cell are not shown.
    for (std::size_t i = 0; i < _turnItemsList.size() && i < roundScores.size(); ++i)
    {
        TurnItemView* cell = _turnItemsList[i].Get();
        if (cell == nullptr)
            continue;
        const float score = roundScores[i];
        std::string text = pointsType == POINTS_TYPE::INCHES ? CGameScoreCard::GetFormattedScore(score, pointsType)
                                                              : DefaultNumberText(score);
        // In a long drive a score at the level of 0 is shown as out of bounds; in other games it
        // is an ordinary number. Long-drive scores of 250 and 0 in a three-round game give "250"
        // with its unit, then "OB" without one.
        const bool outOfBounds = longDrive && IsSameScoreLevel(score, 0.0f);
        if (outOfBounds)
            text = "OB";
        // Six-round strips have no room for units.
        const std::string units = maxRounds == 3 && !outOfBounds ? GetUnits(pointsType) : std::string();
        cell->SetRoundScore(text, units);
    }
}

std::string RoundsAndTurnsView::GetUnits(POINTS_TYPE pointsType)
{
    switch (pointsType)
    {
    case POINTS_TYPE::YARDS:
        // Asked for at each call, so the label follows the unit in use at that moment.
        return app::UnitsConverter::CurrentDistanceUnitsShort();
    case POINTS_TYPE::POINTS:
        return app::LocalizationManager::GetLocalizedString(kPointsUnitKey);
    default:
        return {};
    }
}

std::string RoundsAndTurnsView::CellsText() const
{
    std::string text;
    // A three-round strip whose first score is 12 without a unit gives "12|-|-".
    for (const engine::Ref<TurnItemView>& cell : _turnItemsList)
    {
        if (!text.empty())
            text += "|";
        const TurnItemView* live = cell.Get();
        text += live != nullptr ? live->ShownText() : "-";
    }
    return text;
}

std::string RoundsAndTurnsView::PlayerName() const
{
    const engine::Text* name = _playerNameTxt.Get();
    return name != nullptr ? name->text : std::string();
}

std::string RoundsAndTurnsView::ShotText() const
{
    const engine::Text* shot = _shotNumberTxt.Get();
    return shot != nullptr ? shot->text : std::string();
}

RoundsAndTurnsView* RoundsAndTurnsView::Build(engine::SceneObject& parent)
{
    namespace ui = app::ShellWidgets;
    // Bottom centre: shot number and player on the left, the round cells in a row.
    engine::SceneObject* root = &engine::DefaultControls::CreateRect("RoundsAndTurns", &parent)->Owner();
    ui::Place(*root, {0.5f, 0.0f}, {0.0f, 140.0f}, {640.0f, 70.0f});
    ui::Stretch(ui::Panel("Background", *root, {0.0f, 0.0f, 0.0f, 0.6f}).Owner());
    auto* strip = root->AddComponent<RoundsAndTurnsView>();
    strip->_shotNumberTxt = &ui::Label("ShotNumber", *root, "", 16, ui::TextSecondary());
    ui::Place(strip->_shotNumberTxt->Owner(), {0.0f, 1.0f}, {10.0f, -6.0f}, {150.0f, 24.0f});
    strip->_playerNameTxt = &ui::Label("PlayerName", *root, "", 18, ui::TextPrimary());
    ui::Place(strip->_playerNameTxt->Owner(), {0.0f, 1.0f}, {10.0f, -36.0f}, {150.0f, 26.0f});
    engine::SceneObject* cells = &engine::DefaultControls::CreateRect("Cells", root)->Owner();
    // The width of 460 holds six cells: 6 * 70 plus five gaps of 6 makes 450.
    ui::Place(*cells, {0.0f, 1.0f}, {170.0f, -4.0f}, {460.0f, 62.0f});
    auto* layout = cells->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 6.0f;
    // With size control and expansion off, the group only positions the cells, and they keep the
    // template's 70 by 62.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    // The template has to be a child of the layout object, since CloneItself puts copies beside
    // it.
    engine::SceneObject* master = &engine::DefaultControls::CreateRect("TurnItem", cells)->Owner();
    ui::Place(*master, {0.0f, 1.0f}, {0.0f, 0.0f}, {70.0f, 62.0f});
    ui::Stretch(ui::Panel("Cell", *master, ui::SurfaceRaised()).Owner());
    auto* item = master->AddComponent<TurnItemView>();
    item->_roundNumberTxt = &ui::Label("RoundNumber", *master, "", 14, ui::TextSecondary());
    ui::Place(item->_roundNumberTxt->Owner(), {0.0f, 1.0f}, {4.0f, -2.0f}, {62.0f, 18.0f});
    item->_roundScoreTxt = &ui::Label("RoundScore", *master, "", 18, ui::TextPrimary());
    ui::Place(item->_roundScoreTxt->Owner(), {0.0f, 1.0f}, {4.0f, -20.0f}, {62.0f, 22.0f});
    item->_roundScoreUnitsTxt = &ui::Label("RoundScoreUnits", *master, "", 12, ui::TextSecondary());
    ui::Place(item->_roundScoreUnitsTxt->Owner(), {0.0f, 1.0f}, {4.0f, -42.0f}, {62.0f, 16.0f});
    engine::SceneObject* icon = &ui::Panel("NoScoreIcon", *master, ui::TextSecondary()).Owner();
    ui::Place(*icon, {0.5f, 0.5f}, {0.0f, -6.0f}, {18.0f, 4.0f});
    item->_noScoreIcon = icon;
    // Puts the template itself in the no-score state, so its labels and icon already agree before
    // the first copy is made.
    item->Reset();
    strip->_shotItemMaster = item;
    root->SetActive(false);
    return strip;
}

} // namespace games::challenges
