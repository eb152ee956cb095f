#pragma once

namespace games::practice
{

struct PerformanceData;

/// One row view of the practice-area performance list.
class IPerformaceItem
{
  public:
    virtual ~IPerformaceItem() = default;

    virtual void FillData(const PerformanceData& data) = 0;
    /// Removes the row view (and what it made) from the list.
    virtual void DestroyItem() = 0;
};

} // namespace games::practice
