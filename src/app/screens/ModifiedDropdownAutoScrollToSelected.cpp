/*
 * Passes the dropdown's current value as a row index to the shared scrolling helper whenever this
 * component is enabled.
 */
#include "app/screens/ModifiedDropdownAutoScrollToSelected.h"

#include "app/screens/DropdownAutoScrollToSelected.h"
#include "app/screens/ModifiedDropdown.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace app
{

// After cloning, the references must lead to the copied objects, or the copy would scroll its
// source's list.
void ModifiedDropdownAutoScrollToSelected::RemapReferences(const engine::CloneMap& map)
{
    _dd = map.Remap(_dd);
    _templateScroll = map.Remap(_templateScroll);
    _itemRectTransform = map.Remap(_itemRectTransform);
}

void ModifiedDropdownAutoScrollToSelected::OnEnable()
{
    if (const ModifiedDropdown* dropdown = _dd.Get())
        DropdownAutoScrollToSelected::ScrollToRow(_templateScroll.Get(), _itemRectTransform.Get(), dropdown->Value());
}

} // namespace app
