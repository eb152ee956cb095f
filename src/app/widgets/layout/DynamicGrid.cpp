/*
 * Derives a grid's column and row counts from its settings and child count, then divides the
 * rectangle by them to get the cell size. LateUpdate compares child counts and reruns UpdateGrid
 * only after a change.
 */
#include "app/widgets/layout/DynamicGrid.h"

#include "app/log/AppLog.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectGeometry.h"

namespace app
{

namespace
{

/// `count` / `per`, plus one when a positive remainder is left.
int DivideRoundingUp(int count, int per)
{
    // 7 by 3 gives 3 and 6 by 3 gives 2. A count of -1, from a grid without children, by 3 gives
    // 0.
    const int whole = count / per;
    return count % per > 0 ? whole + 1 : whole;
}

} // namespace

void DynamicGrid::RemapReferences(const engine::CloneMap& map)
{
    _gridLayout = map.Remap(_gridLayout);
    _transform = map.Remap(_transform);
}

void DynamicGrid::Start() { UpdateGrid(); }

void DynamicGrid::LateUpdate()
{
    if (Owner().ChildCount() != _seenChildren)
        UpdateGrid();
}

void DynamicGrid::UpdateGrid()
{
    // Recorded before the early returns, so a grid with bad settings logs once per change of child
    // count instead of on each late update.
    _seenChildren = Owner().ChildCount();
    if (col <= 0 && row <= 0)
    {
        AppLog::LogError("DynamicGrid '" + Owner().Name() + "': set a positive col or row");
        return;
    }
    const int cells = static_cast<int>(Owner().ChildCount()) - 1;
    // The check above guarantees a positive divisor: if one setting is not positive, the other is.
    // With 8 children and col 3, 7 cells need 3 rows.
    _rows = row > 0 ? row : DivideRoundingUp(cells, col);
    _cols = col > 0 ? col : DivideRoundingUp(cells, row);
    engine::GridLayoutGroup* grid = _gridLayout ? _gridLayout.Get() : GetComponent<engine::GridLayoutGroup>();
    const engine::RectTransform* rect = _transform ? _transform.Get() : GetComponent<engine::RectTransform>();
    if (grid == nullptr || rect == nullptr)
        return;
    // Without cells along an axis its size would not be finite: that axis keeps its cell size.
    const engine::Vector2 size = engine::RectGeometry::Size(rect->Owner());
    if (_cols > 0)
        grid->cellSize.x = size.x / static_cast<float>(_cols);
    if (_rows > 0)
        grid->cellSize.y = size.y / static_cast<float>(_rows);
}

} // namespace app
