/*
 * Resolves which device status the overlays read.
 */
#include "app/overlays/DeviceLinkStatus.h"

namespace app
{

IDeviceLinkStatus* DeviceLinkStatus::Current()
{
    if (_current != nullptr)
        return _current;
    // Looked up afresh on each such call, not cached.
    return _running != nullptr ? _running() : nullptr;
}

} // namespace app
