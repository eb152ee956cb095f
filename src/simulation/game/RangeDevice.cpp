/*
 * Picks the launch monitor service afresh on every Service call, so an Override takes effect from
 * the next call, not for pointers already handed out.
 */
#include "simulation/game/RangeDevice.h"

#include "device/service/RudurezuDovoridOredoru.h"

namespace simulation
{

namespace
{

device::IMorvaneSW* g_override = nullptr;

} // namespace

device::IMorvaneSW* RangeDevice::Service()
{
    return g_override != nullptr ? g_override : device::RudurezuDovoridOredoru::Instance();
}

void RangeDevice::Override(device::IMorvaneSW* service) { g_override = service; }

} // namespace simulation
