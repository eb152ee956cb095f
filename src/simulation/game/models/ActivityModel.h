#pragma once

#include <memory>

namespace data
{
class Activity;
}

namespace simulation
{

/// The range's current activity row, or none (a guest, or no session open).
struct ActivityModel
{
    std::shared_ptr<data::Activity> Activity;
};

} // namespace simulation
