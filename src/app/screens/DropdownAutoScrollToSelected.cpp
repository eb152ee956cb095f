/*
 * Offsets a dropdown list's content by whole rows whenever the component is enabled, using the
 * dropdown's current value as the row number. `OnEnable` gathers the references and `ScrollToRow`
 * does the placing; a missing dropdown, scroll view, row or content leaves the list as it is.
 */
#include "app/screens/DropdownAutoScrollToSelected.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/ScrollRect.h"

namespace app
{

void DropdownAutoScrollToSelected::ScrollToRow(engine::ScrollRect* scroll, engine::RectTransform* item,
                                               int selectedIndex)
{
    if (scroll == nullptr || item == nullptr)
        return;
    engine::RectTransform* content = scroll->content.Get();
    if (content == nullptr)
        return;
    const float rowHeight = engine::RectGeometry::Size(item->Owner()).y;
    // For rows 40 high and index 3 the content moves to y = 120, which puts rows 0 to 2 before the
    // visible part.
    content->anchoredPosition = {0.0f, rowHeight * static_cast<float>(selectedIndex)};
}

void DropdownAutoScrollToSelected::RemapReferences(const engine::CloneMap& map)
{
    _dd = map.Remap(_dd);
    _templateScroll = map.Remap(_templateScroll);
    _itemRectTransform = map.Remap(_itemRectTransform);
}

void DropdownAutoScrollToSelected::OnEnable()
{
    if (const engine::Dropdown* dropdown = _dd.Get())
        ScrollToRow(_templateScroll.Get(), _itemRectTransform.Get(), dropdown->Value());
}

} // namespace app
