#pragma once

#include <memory>
#include <vector>

namespace history
{

class SessionDataSort;

/// The ordered shot groups of one history, each at a fixed address while the list lives.
using SessionGroups = std::vector<std::unique_ptr<SessionDataSort>>;

} // namespace history
