/*
 * Shows practice performance as a list of rows cloned from two hidden templates, one for fixed
 * distances and one for distance ranges. Build lays out the header, the column headings and the
 * list, and puts both templates inside that list. UpdatePerformance then destroys the previous
 * rows and makes one new row per data entry, so Build, or a remapped copy of a built view, has to
 * come first. The rows made are remembered in _items, which is what the next update tears down.
 */
#include "games/practice/performance/PerformanceView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "games/practice/performance/PerformanceColumns.h"
#include "games/practice/performance/PerformanceData.h"
#include "games/practice/performance/PraciceAreaTools.h"
#include "games/practice/performance/PracticeAreaPerformanceItemView.h"
#include "games/practice/performance/PracticeGreensPerformanceItemRandom.h"

#include <tuple>

namespace games::practice
{

namespace
{

/// A copy of the row template under the standard template's parent, filled and shown.
template <typename Row> Row* MakeRow(const Row& rowTemplate, engine::SceneObject* parent, const PerformanceData& data)
{
    // The templates are built inactive, so the copy has to be switched on; filling it first means
    // its texts are in place before it is shown.
    Row* row = engine::Instantiate(rowTemplate, parent);
    row->FillData(data);
    row->Owner().SetActive(true);
    return row;
}

} // namespace

void PerformanceView::UpdatePerformance(const std::vector<PerformanceData>& rows, const std::string& headerText)
{
    if (!headerText.empty())
        if (engine::Text* header = _headerLabel.Get())
            header->text = headerText;
    // The view pointer is raw and points to a component of the object, so the reference is tested
    // first: once the object is gone, the pointer is not followed.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (it->object.Get() != nullptr && it->view != nullptr)
            it->view->DestroyItem();
    // Cleared before the templates are checked, so a missing template leaves an empty list and no
    // entries for destroyed rows.
    _items.clear();

    PracticeAreaPerformanceItemView* standard = _standardTemplate.Get();
    PracticeGreensPerformanceItemRandom* random = _randomTemplate.Get();
    // Both templates are required, even when the given rows would need just one kind.
    if (standard == nullptr || random == nullptr)
        return;
    // Both kinds of row go under this one parent, so they appear in the order of the data and not
    // sorted by kind.
    engine::SceneObject* parent = standard->Owner().Parent();
    for (const PerformanceData& data : rows)
    {
        // A row from 100 to 100 takes the standard template, one from 100 to 150 the randomizer
        // template. GetPerformanceDatas sorts sub-activities with the same test.
        if (PraciceAreaTools::IsFixedDistance(data.MinDistance, data.MaxDistance))
        {
            auto* row = MakeRow(*standard, parent, data);
            _items.push_back({&row->Owner(), row});
        }
        else
        {
            auto* row = MakeRow(*random, parent, data);
            _items.push_back({&row->Owner(), row});
        }
    }
}

std::vector<engine::SceneObject*> PerformanceView::ItemObjects() const
{
    std::vector<engine::SceneObject*> objects;
    // Rows whose object has been destroyed elsewhere are skipped, so the result can be shorter
    // than ItemCount().
    for (const Item& item : _items)
        if (engine::SceneObject* object = item.object.Get())
            objects.push_back(object);
    return objects;
}

void PerformanceView::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _headerLabel = map.Remap(_headerLabel);
    _standardTemplate = map.Remap(_standardTemplate);
    _randomTemplate = map.Remap(_randomTemplate);
    // The entries belong to the original's rows. A copy that kept them would destroy those rows at
    // its next update.
    _items.clear();
}

PerformanceView* PerformanceView::Build(engine::SceneObject& parent)
{
    namespace columns = performance_columns;
    namespace ui = app::ShellWidgets;
    // Below the panel's header and tabs, above its back and apply buttons.
    engine::SceneObject* root = &engine::DefaultControls::CreateRect("PerformanceView", &parent)->Owner();
    ui::Anchor(*root, {0.0f, 0.0f}, {1.0f, 1.0f}, {60.0f, 90.0f}, {-60.0f, -150.0f});
    auto* view = root->AddComponent<PerformanceView>();
    engine::Text& header = ui::Label("Header", *root, "", 20, ui::TextPrimary());
    header.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(header.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {800.0f, 30.0f});
    view->_headerLabel = &header;
    engine::SceneObject* headings = &engine::DefaultControls::CreateRect("Headings", root)->Owner();
    // The headings fill a band 30 high, from 40 to 70 below the top edge; the rows start at 76,
    // which leaves a gap of 6.
    ui::Anchor(*headings, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -70.0f}, {0.0f, -40.0f});
    // The column constants are the ones the row templates place their cells with, so a heading and
    // its cells move together when a constant changes.
    for (const auto& [name, key, column] :
         {std::tuple{"Target", "SkillsAssessment_Target", columns::kTarget},
          std::tuple{"Club", "ProfileHistory_Club", columns::kClub},
          std::tuple{"Distance", "Menu_Distance", columns::kDistance},
          std::tuple{"Shots", "ProfileHistory_Shots", columns::kShots},
          std::tuple{"Hits", "Practice_Hits", columns::kHits},
          std::tuple{"Misses", "Practice_Misses", columns::kMisses},
          std::tuple{"Accuracy", "Practice_Accuracy", columns::kAccuracy}})
    {
        engine::Text& heading = ui::Label(name, *headings, "", 15, ui::TextSecondary());
        heading.alignment = engine::TextAnchor::MiddleLeft;
        app::ExtensionsMethods::SetLocalizedText(heading, key);
        columns::Place(heading.Owner(), column, 0.0f, 30.0f);
    }
    // The rows one under another, each as tall as its lines.
    engine::SceneObject* list = &engine::DefaultControls::CreateRect("Rows", root)->Owner();
    ui::Anchor(*list, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -76.0f});
    auto* stack = list->AddComponent<engine::VerticalLayoutGroup>();
    stack->spacing = 6.0f;
    // The group must leave heights alone, because a randomizer row sets its own height from its
    // number of shots.
    stack->childControlHeight = false;
    stack->childForceExpandHeight = false;
    stack->childControlWidth = false;
    stack->childForceExpandWidth = false;
    // The templates live in the list itself, since UpdatePerformance takes the parent of new rows
    // from the standard template.
    view->_standardTemplate = PracticeAreaPerformanceItemView::Build(*list);
    view->_randomTemplate = PracticeGreensPerformanceItemRandom::Build(*list);
    return view;
}

} // namespace games::practice
