/*
 * Shows one shot in a small cell: a heading, a score, the score's unit, a highlight frame and a
 * divider at the right edge. Build creates the cell hidden, with all its parts stored as
 * references, and the setters then fill in translated texts. SetShotNumber and SetScore work
 * independently of each other, and each is told separately whether the cell is the total. Parts
 * that are gone are skipped when written and read as empty text or false.
 */
#include "games/challenges/leaderboard/ShotItemView.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>

namespace games::challenges
{

namespace
{

namespace ui = app::ShellWidgets;

constexpr std::string_view kOutOfBoundsKey = "ChallengesMisc_Ob";
constexpr std::string_view kPointsUnitKey = "ChallengesMisc_Pts";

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

} // namespace

// For the total cell the number is ignored. The flag stored here is what IsTotal returns; SetScore
// has its own isTotal parameter and does not change it.
void ShotItemView::SetShotNumber(int number, bool isTotal)
{
    _isTotal = isTotal;
    if (isTotal)
    {
        SetText(_shotNumberTxt, app::LocalizationManager::GetLocalizedString(TotalKey));
        return;
    }
    // The translation serves as a format pattern: with a text such as "Shot {0}", the number 3
    // gives "Shot 3".
    const std::string format = app::LocalizationManager::GetLocalizedString(ShotHeaderKey);
    const engine::FormatArg args[] = {engine::FormatArg(number)};
    // If the pattern can't be formatted, the raw translation is shown instead of an empty heading.
    SetText(_shotNumberTxt, engine::TryFormatWith({}, format, args).value_or(format));
}

// Works out score and unit first and writes the labels afterwards, so the type of points decides
// both texts together.
void ShotItemView::SetScore(const std::string& text, POINTS_TYPE pointsType, bool isTotal)
{
    std::string score = text;
    std::string unit;
    switch (pointsType)
    {
    case POINTS_TYPE::INCHES:
        break;
    case POINTS_TYPE::POINTS:
        unit = app::LocalizationManager::GetLocalizedString(kPointsUnitKey);
        break;
    // The out-of-bounds test compares text, so it needs exactly "0"; a text such as "0.0" would be
    // shown as a distance with its unit.
    case POINTS_TYPE::YARDS:
        // A long drive of 0 left the fairway.
        if (text == "0")
            score = app::LocalizationManager::GetLocalizedString(kOutOfBoundsKey);
        else
            unit = app::UnitsConverter::CurrentDistanceUnitsShort();
        break;
    case POINTS_TYPE::STROKES:
        break;
    }
    // The style is set on every call, normal as well as bold, so a cell that showed a total before
    // doesn't stay bold.
    const engine::FontStyle style = isTotal ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    for (const engine::Ref<engine::Text>* label : {&_shotScoreTxt, &_shotScoreUnitsTxt})
        if (engine::Text* live = label->Get())
            live->fontStyle = style;
    if (engine::Text* live = _shotScoreTxt.Get())
    {
        live->text = score;
        live->alignment = engine::TextAnchor::MiddleCenter;
        if (auto* rect = live->Owner().GetComponent<engine::RectTransform>())
            rect->pivot = {PivotX, PivotY};
    }
    // Written even when the unit is empty; otherwise a reused cell would keep the unit of its
    // previous score.
    SetText(_shotScoreUnitsTxt, unit);
}

// The heading, the divider, the font style and the total flag stay as they are, so a cleared cell
// still tells which shot it stands for.
void ShotItemView::Clear()
{
    SetText(_shotScoreTxt, "");
    SetText(_shotScoreUnitsTxt, "");
    MarkBestShot(false);
}

void ShotItemView::MarkBestShot(bool mark)
{
    if (engine::SceneObject* highlight = _bestShotHighlightGo.Get())
        highlight->SetActive(mark);
}

void ShotItemView::ShowRightDivider(bool show)
{
    if (engine::SceneObject* divider = _rightDividerGo.Get())
        divider->SetActive(show);
}

bool ShotItemView::IsMarkedBest() const
{
    const engine::SceneObject* highlight = _bestShotHighlightGo.Get();
    return highlight != nullptr && highlight->ActiveSelf();
}

// Looks at the score label alone, which stands for both since SetScore gives score and unit the
// same style.
bool ShotItemView::IsBold() const
{
    const engine::Text* score = _shotScoreTxt.Get();
    return score != nullptr && score->fontStyle == engine::FontStyle::Bold;
}

std::string ShotItemView::ShotNumberText() const { return TextOf(_shotNumberTxt); }
std::string ShotItemView::ScoreText() const { return TextOf(_shotScoreTxt); }
std::string ShotItemView::UnitText() const { return TextOf(_shotScoreUnitsTxt); }

// Makes a cloned cell refer to its own parts. A reference left out here would still lead to the
// original cell, and changes to the copy would show up there.
void ShotItemView::RemapReferences(const engine::CloneMap& map)
{
    _bestShotHighlightGo = map.Remap(_bestShotHighlightGo);
    _shotNumberTxt = map.Remap(_shotNumberTxt);
    _shotScoreTxt = map.Remap(_shotScoreTxt);
    _shotScoreUnitsTxt = map.Remap(_shotScoreUnitsTxt);
    _rightDividerGo = map.Remap(_rightDividerGo);
}

ShotItemView* ShotItemView::Build(engine::SceneObject& parent)
{
    // The texts are stacked to fit the height of 112. Measured from the bottom, the unit takes 8
    // to 30, the score 30 to 70 and the heading 76 to 104, so a change to one height or offset has
    // to be checked against its neighbours.
    constexpr engine::Vector2 kSize{132.0f, 112.0f};
    engine::Image& cell = ui::Panel("ShotItem", parent, ui::SurfaceRaised());
    ui::Place(cell.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, kSize);
    auto* view = cell.Owner().AddComponent<ShotItemView>();

    // The highlight is a bright frame behind the texts, in the accent colour.
    engine::Image& highlight = ui::Panel("BestShotHighlight", cell.Owner(), ui::AccentDark());
    ui::Stretch(highlight.Owner(), 3.0f);
    // Highlight and divider start hidden and appear only through MarkBestShot and
    // ShowRightDivider.
    highlight.Owner().SetActive(false);
    view->_bestShotHighlightGo = &highlight.Owner();

    engine::Text& number = ui::Label("ShotNumber", cell.Owner(), "", 18, ui::TextSecondary());
    number.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(number.Owner(), {0.5f, 1.0f}, {0.0f, -8.0f}, {kSize.x - 8.0f, 28.0f});
    view->_shotNumberTxt = &number;

    engine::Text& score = ui::Label("ShotScore", cell.Owner(), "", 30, ui::TextPrimary());
    score.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(score.Owner(), {0.5f, 0.5f}, {0.0f, -6.0f}, {kSize.x - 8.0f, 40.0f});
    view->_shotScoreTxt = &score;

    engine::Text& unit = ui::Label("ShotScoreUnits", cell.Owner(), "", 16, ui::TextSecondary());
    unit.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(unit.Owner(), {0.5f, 0.0f}, {0.0f, 8.0f}, {kSize.x - 8.0f, 22.0f});
    view->_shotScoreUnitsTxt = &unit;

    engine::Image& divider = ui::Panel("RightDivider", cell.Owner(), ui::TextSecondary());
    ui::Place(divider.Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, {2.0f, kSize.y - 16.0f});
    divider.Owner().SetActive(false);
    view->_rightDividerGo = &divider.Owner();

    // Hidden as a whole because it is a template; a copy has to be activated by whoever makes it.
    cell.Owner().SetActive(false);
    return view;
}

} // namespace games::challenges
