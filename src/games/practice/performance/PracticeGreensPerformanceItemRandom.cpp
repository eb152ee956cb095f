/*
 * Fills and builds the performance row for targets with a distance range: a summary line with one
 * further line per shot below it. The row template contains a hidden shot line that serves as a
 * template of its own. FillData writes the summary, clones that line for each shot and then
 * stretches the row so the list leaves room for the lines. The clones are tracked in _shotItems so
 * that DestroyItem can remove them before the row. FillData adds lines without removing earlier
 * ones, so a row is filled once, as UpdatePerformance does with each fresh copy.
 */
#include "games/practice/performance/PracticeGreensPerformanceItemRandom.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "data/Shot.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/practice/performance/PerformanceColumns.h"
#include "games/practice/performance/PerformanceData.h"
#include "games/practice/performance/PerformanceTexts.h"
#include "games/practice/performance/PracticeGreensPerformanceShotItem.h"

#include <stdexcept>

namespace games::practice
{

namespace
{

void SetText(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* live = label.Get())
        live->text = text;
}

} // namespace

// Points a cloned line at its own four labels. Otherwise the texts of each shot would be written
// into the template line.
void PracticeGreensPerformanceShotItem::RemapReferences(const engine::CloneMap& map)
{
    ShotNumber = map.Remap(ShotNumber);
    ClubName = map.Remap(ClubName);
    Distance = map.Remap(Distance);
    HitMiss = map.Remap(HitMiss);
}

void PracticeGreensPerformanceItemRandom::FillData(const PerformanceData& data)
{
    SetText(_targetText, performance_texts::TargetText(data.FieldType));
    // Each end is converted and rounded separately, and no unit is added, which gives a text such
    // as "100 - 150".
    SetText(_distanceText, engine::Format("{0} - {1}", performance_texts::WholeDistance(data.MinDistance),
                                          performance_texts::WholeDistance(data.MaxDistance)));
    const int index = ToIndex(data.FieldType);
    // Thrown before the first shot line is made, so a bad field leaves no lines behind.
    if (index < 0 || index >= static_cast<int>(_greensIcons.size()))
        throw std::out_of_range("Index of field is higher than count in field images");
    // The icons lie on top of one another, so the others are switched off as the matching one is
    // switched on.
    for (std::size_t i = 0; i < _greensIcons.size(); ++i)
        if (engine::SceneObject* icon = _greensIcons[i].Get())
            icon->SetActive(static_cast<int>(i) == index);

    const std::size_t shots = data.Shots ? data.Shots->size() : 0;
    SetText(_shotsText, engine::Format("{0}", static_cast<int>(shots)));
    SetText(_hitsText, engine::Format("{0}", data.Hits));
    SetText(_missesText, engine::Format("{0}", data.Misses));
    SetText(_accuracyText, performance_texts::WholePercent(data.Accuracy));

    PracticeGreensPerformanceShotItem* shotTemplate = _shotItemTemplate.Get();
    // Leaving here also skips the resizing below, so the row keeps the height of its summary line.
    if (shotTemplate == nullptr || !data.Shots)
        return;
    // New lines become siblings of the template line, inside the holder that starts at the lower
    // edge of the summary.
    engine::SceneObject* parent = shotTemplate->Owner().Parent();
    int number = 0;
    for (const auto& shot : *data.Shots)
    {
        // Counted before the null check, so a missing shot keeps its number and its space. For a
        // list of shot, null, shot the lines are numbered 1 and 3, the second sits two line
        // heights down, and the row grows by three line heights.
        ++number;
        if (shot == nullptr)
            continue;
        auto* line = engine::Instantiate(*shotTemplate, parent);
        // Lines are placed by hand, as their holder has no layout group. The first sits at 0 and
        // later ones go downwards, hence the minus sign.
        if (auto* rect = line->Owner().GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {0.0f, -performance_columns::kShotLineHeight * static_cast<float>(number - 1)};
        SetText(line->ShotNumber, engine::Format("{0}", number));
        // The plain club name without the pattern, as the line stands under the Club heading.
        SetText(line->ClubName, performance_texts::ClubText(shot->ClubName, false));
        SetText(line->Distance, performance_texts::WholeDistance(shot->TargetDistance));
        SetText(line->HitMiss, app::LocalizationManager::GetLocalizedString(
                                   shot->ChallengeScoreDetail != 0 ? "PracticeGreens_Hit" : "PracticeGreens_Miss"));
        line->Owner().SetActive(true);
        // Kept as a reference, so a line destroyed elsewhere reads as null in DestroyItem.
        _shotItems.emplace_back(line);
    }
    // The row grows by its shot lines, so the list puts the next row below them.
    if (auto* rect = Owner().GetComponent<engine::RectTransform>())
        rect->sizeDelta.y = performance_columns::kRowHeight + performance_columns::kShotLineHeight * static_cast<float>(number);
}

void PracticeGreensPerformanceItemRandom::DestroyItem()
{
    // The lines go first, last to first, and the row's own object after them.
    for (auto it = _shotItems.rbegin(); it != _shotItems.rend(); ++it)
        if (PracticeGreensPerformanceShotItem* line = it->Get())
            engine::Destroy(&line->Owner());
    // Done before the row's object is destroyed, because this component belongs to it and its
    // members must not be touched afterwards.
    _shotItems.clear();
    engine::Destroy(&Owner());
}

void PracticeGreensPerformanceItemRandom::RemapReferences(const engine::CloneMap& map)
{
    _targetText = map.Remap(_targetText);
    _distanceText = map.Remap(_distanceText);
    _shotsText = map.Remap(_shotsText);
    _hitsText = map.Remap(_hitsText);
    _missesText = map.Remap(_missesText);
    _accuracyText = map.Remap(_accuracyText);
    // The copied row needs the shot template inside its own hierarchy. With the old reference
    // FillData would put the new lines under the original row.
    _shotItemTemplate = map.Remap(_shotItemTemplate);
    for (auto& icon : _greensIcons)
        icon = map.Remap(icon);
    // Lines made from the template belong to the original row, not to a copy of it.
    _shotItems.clear();
}

PracticeGreensPerformanceItemRandom* PracticeGreensPerformanceItemRandom::Build(engine::SceneObject& parent)
{
    namespace columns = performance_columns;
    engine::SceneObject* root = &engine::DefaultControls::CreateRect("PerformanceItemRandom", &parent)->Owner();
    app::ShellWidgets::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, {columns::kAccuracy.x + 120.0f, columns::kRowHeight});
    auto* view = root->AddComponent<PracticeGreensPerformanceItemRandom>();
    // Takes parent, height and font size as parameters because it makes both the summary cells and
    // the smaller cells of the shot line.
    const auto text = [](const char* name, engine::SceneObject* at, columns::Column column, float height, int size)
    {
        engine::Text* cell = engine::DefaultControls::CreateText(name, at, "");
        cell->fontSize = size;
        cell->color = app::ShellWidgets::TextPrimary();
        cell->alignment = engine::TextAnchor::MiddleLeft;
        columns::Place(cell->Owner(), column, 0.0f, height);
        return cell;
    };
    const float row = columns::kRowHeight;
    // There is no club cell in the summary, since one row can hold shots with different clubs; the
    // club appears on the shot lines instead.
    view->_targetText = text("Target", root, columns::kTarget, row, 18);
    view->_distanceText = text("Distance", root, columns::kDistance, row, 18);
    view->_shotsText = text("Shots", root, columns::kShots, row, 18);
    view->_hitsText = text("Hits", root, columns::kHits, row, 18);
    view->_missesText = text("Misses", root, columns::kMisses, row, 18);
    view->_accuracyText = text("Accuracy", root, columns::kAccuracy, row, 18);
    for (int i = 0; i < kFieldCount; ++i)
    {
        engine::SceneObject* icon =
            &engine::DefaultControls::CreateImage("Green" + std::string(FieldName(FromIndexToPracticeAreaField(i))),
                                                  root, {24.0f, 24.0f})
                 ->Owner();
        app::ShellWidgets::Place(*icon, {0.0f, 1.0f}, {columns::kIcon.x, -6.0f}, {24.0f, 24.0f});
        icon->GetComponent<engine::Image>()->color = columns::FieldColour(i);
        // Added in field order, which FillData relies on when it compares list positions with the
        // field's index.
        view->_greensIcons.emplace_back(icon);
    }
    // The shots, one line each, under the row's first line.
    engine::SceneObject* lines = &engine::DefaultControls::CreateRect("ShotLines", root)->Owner();
    // Both vertical offsets are -row, so the holder is a strip of no height at the lower edge of
    // the summary, and the shot lines hang down from it.
    app::ShellWidgets::Anchor(*lines, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -row}, {0.0f, -row});
    engine::SceneObject* line = &engine::DefaultControls::CreateRect("ShotLine", lines)->Owner();
    app::ShellWidgets::Place(*line, {0.0f, 1.0f}, {0.0f, 0.0f}, {columns::kAccuracy.x, columns::kShotLineHeight});
    auto* shotItem = line->AddComponent<PracticeGreensPerformanceShotItem>();
    const float shotLine = columns::kShotLineHeight;
    // The line reuses the summary's columns: the shot number stands under Target and the result
    // under Hits.
    shotItem->ShotNumber = text("ShotNumber", line, columns::kTarget, shotLine, 15);
    shotItem->ClubName = text("ClubName", line, columns::kClub, shotLine, 15);
    shotItem->Distance = text("Distance", line, columns::kDistance, shotLine, 15);
    shotItem->HitMiss = text("HitMiss", line, columns::kHits, shotLine, 15);
    // Hidden on its own account, because the row around it is shown once filled and an active
    // template line would appear as an empty shot.
    line->SetActive(false);
    view->_shotItemTemplate = shotItem;
    // Hidden like the standard template; a copy becomes visible when MakeRow activates it.
    root->SetActive(false);
    return view;
}

} // namespace games::practice
