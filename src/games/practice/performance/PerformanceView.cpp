#include "games/practice/performance/PerformanceView.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "games/practice/performance/PerformanceData.h"
#include "games/practice/performance/PraciceAreaTools.h"
#include "games/practice/performance/PracticeAreaPerformanceItemView.h"
#include "games/practice/performance/PracticeGreensPerformanceItemRandom.h"

namespace games::practice
{

namespace
{

/// A copy of the row template under the standard template's parent, filled and shown.
template <typename Row> Row* MakeRow(const Row& rowTemplate, engine::SceneObject* parent, const PerformanceData& data)
{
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
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (it->object.Get() != nullptr && it->view != nullptr)
            it->view->DestroyItem();
    _items.clear();

    PracticeAreaPerformanceItemView* standard = _standardTemplate.Get();
    PracticeGreensPerformanceItemRandom* random = _randomTemplate.Get();
    if (standard == nullptr || random == nullptr)
        return;
    engine::SceneObject* parent = standard->Owner().Parent();
    for (const PerformanceData& data : rows)
    {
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
    _items.clear();
}

PerformanceView* PerformanceView::Build(engine::SceneObject& parent)
{
    engine::SceneObject* root = &engine::DefaultControls::CreateRect("PerformanceView", &parent)->Owner();
    auto* view = root->AddComponent<PerformanceView>();
    view->_headerLabel = engine::DefaultControls::CreateText("Header", root, "");
    engine::SceneObject* list = &engine::DefaultControls::CreateRect("Rows", root)->Owner();
    view->_standardTemplate = PracticeAreaPerformanceItemView::Build(*list);
    view->_randomTemplate = PracticeGreensPerformanceItemRandom::Build(*list);
    return view;
}

} // namespace games::practice
