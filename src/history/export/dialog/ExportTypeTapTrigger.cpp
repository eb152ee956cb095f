/*
 * Forwards a click on the object to onTap, if set.
 */
#include "history/export/dialog/ExportTypeTapTrigger.h"

namespace exports
{

void ExportTypeTapTrigger::OnPointerClick(engine::PointerEventData&)
{
    if (onTap)
        onTap();
}

} // namespace exports
