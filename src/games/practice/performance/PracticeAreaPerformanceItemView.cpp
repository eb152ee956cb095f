/*
 * Fills and builds the single-line performance row used for fixed-distance targets. Build creates
 * the cells and two stacks of field icons once, as an inactive template. A copy of it has its
 * references remapped to its own children, after which FillData writes the figures and picks the
 * one icon that fits the game type and field. DestroyItem removes the row together with its scene
 * object.
 */
#include "games/practice/performance/PracticeAreaPerformanceItemView.h"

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
#include "games/practice/fairways/FairwaysSettings.h"
#include "games/practice/performance/PerformanceColumns.h"
#include "games/practice/performance/PerformanceData.h"
#include "games/practice/performance/PerformanceTexts.h"

#include <stdexcept>

namespace games::practice
{

namespace
{

// A label that is unset or already destroyed is passed over, so a row lacking some cells can still
// be filled.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* live = label.Get())
        live->text = text;
}

// An index of -1 matches no icon and so hides the whole list. The cast keeps the comparison
// signed, which -1 needs.
void ShowOnly(const std::vector<engine::Ref<engine::SceneObject>>& icons, int index)
{
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (engine::SceneObject* icon = icons[i].Get())
            icon->SetActive(static_cast<int>(i) == index);
}

} // namespace

void PracticeAreaPerformanceItemView::FillData(const PerformanceData& data)
{
    const bool fairway = data.GameType == PracticeAreaGameType::Fairways;
    SetText(_targetText, performance_texts::TargetText(data.FieldType));
    // Standard rows are grouped by club, so the first shot speaks for the whole group. With no
    // usable first shot the pattern is filled from an empty club name.
    const bool hasShots = data.Shots && !data.Shots->empty() && data.Shots->front() != nullptr;
    SetText(_clubText, performance_texts::ClubText(hasShots ? data.Shots->front()->ClubName : std::string(), true));

    const int index = ToIndex(data.FieldType);
    // ShowOnly would accept a bad index and simply show no icon, so the range is checked here. The
    // target and club texts have already been written when this throws.
    if (index < 0 || index >= static_cast<int>(_greensIcons.size()))
        throw std::out_of_range("Index of field is higher than count in field images");
    // One list receives the index and the other -1: for a fairway with index 2 the green icons are
    // all hidden and the third fairway icon is shown.
    ShowOnly(_greensIcons, fairway ? -1 : index);
    ShowOnly(_fairwaysIcons, fairway ? index : -1);

    // Set for both game types, not just for fairways, so the result does not depend on what the
    // row held before.
    if (engine::RectTransform* header = _distanceHeader.Get())
        header->anchoredPosition.x = fairway ? kFairwayDistanceHeaderX : 0.0f;
    if (engine::SceneObject* dogLeg = _dogLegIcon.Get())
        dogLeg->SetActive(fairway);

    // A straight fairway has no bend, so no distance to show.
    if (fairway && !FairwaysSettings::HasBend(data.FieldType))
        SetText(_distanceText, app::LocalizationManager::GetLocalizedString("Practice_NA"));
    else
        SetText(_distanceText, performance_texts::WholeDistance(data.MinDistance) + " " +
                                   app::UnitsConverter::CurrentDistanceUnitsShort());

    // The count comes from the shot list, while hits, misses and accuracy were worked out
    // beforehand by GetPerformance.
    const int shots = data.Shots ? static_cast<int>(data.Shots->size()) : 0;
    SetText(_shotsText, engine::Format("{0}", shots));
    SetText(_hitsText, engine::Format("{0}", data.Hits));
    SetText(_missesText, engine::Format("{0}", data.Misses));
    SetText(_accuracyText, performance_texts::WholePercent(data.Accuracy));
}

// The row's scene object owns this component, so the view must not be used after this call.
void PracticeAreaPerformanceItemView::DestroyItem() { engine::Destroy(&Owner()); }

// Without this a copied row would still point at the template's labels, and FillData would write
// there. A new reference field needs its own line here.
void PracticeAreaPerformanceItemView::RemapReferences(const engine::CloneMap& map)
{
    _targetText = map.Remap(_targetText);
    _clubText = map.Remap(_clubText);
    _distanceText = map.Remap(_distanceText);
    _shotsText = map.Remap(_shotsText);
    _hitsText = map.Remap(_hitsText);
    _missesText = map.Remap(_missesText);
    _accuracyText = map.Remap(_accuracyText);
    _distanceHeader = map.Remap(_distanceHeader);
    _dogLegIcon = map.Remap(_dogLegIcon);
    for (auto& icon : _greensIcons)
        icon = map.Remap(icon);
    for (auto& icon : _fairwaysIcons)
        icon = map.Remap(icon);
}

PracticeAreaPerformanceItemView* PracticeAreaPerformanceItemView::Build(engine::SceneObject& parent)
{
    namespace columns = performance_columns;
    engine::SceneObject* root = &engine::DefaultControls::CreateRect("PerformanceItem", &parent)->Owner();
    // The width is taken from the last column, reaching 120 past its x, so it follows when the
    // columns are moved.
    app::ShellWidgets::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, {columns::kAccuracy.x + 120.0f, columns::kRowHeight});
    auto* view = root->AddComponent<PracticeAreaPerformanceItemView>();
    // Gives the cells one common style; the texts stay empty until FillData runs.
    const auto text = [root](const char* name, columns::Column column)
    {
        engine::Text* cell = engine::DefaultControls::CreateText(name, root, "");
        cell->fontSize = 18;
        cell->color = app::ShellWidgets::TextPrimary();
        cell->alignment = engine::TextAnchor::MiddleLeft;
        columns::Place(cell->Owner(), column);
        return cell;
    };
    view->_targetText = text("Target", columns::kTarget);
    view->_clubText = text("Club", columns::kClub);
    view->_distanceText = text("Distance", columns::kDistance);
    view->_shotsText = text("Shots", columns::kShots);
    view->_hitsText = text("Hits", columns::kHits);
    view->_missesText = text("Misses", columns::kMisses);
    view->_accuracyText = text("Accuracy", columns::kAccuracy);
    view->_distanceHeader = engine::DefaultControls::CreateRect("DistanceHeader", root);
    columns::Place(view->_distanceHeader->Owner(), columns::kDistance);
    const auto icon = [root](const std::string& name, engine::Color colour)
    {
        engine::Image* made = engine::DefaultControls::CreateImage(name, root, {24.0f, 24.0f});
        made->color = colour;
        app::ShellWidgets::Place(made->Owner(), {0.0f, 1.0f}, {columns::kIcon.x, -6.0f}, {24.0f, 24.0f});
        return &made->Owner();
    };
    view->_dogLegIcon = icon("DogLegIcon", app::ShellWidgets::TextSecondary());
    // The icons of both lists share one position, which is why FillData leaves just one of them
    // active. They must be added in field order, because FillData uses the field's index as the
    // position in the list.
    for (int i = 0; i < kFieldCount; ++i)
    {
        const std::string name(FieldName(FromIndexToPracticeAreaField(i)));
        view->_greensIcons.emplace_back(icon("Green" + name, columns::FieldColour(i)));
        view->_fairwaysIcons.emplace_back(icon("Fairway" + name, columns::FieldColour(i)));
    }
    // The template itself stays hidden; MakeRow switches on the copies.
    root->SetActive(false);
    return view;
}

} // namespace games::practice
