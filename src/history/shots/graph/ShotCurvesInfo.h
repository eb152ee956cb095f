#pragma once

#include "engine/core/Object.h"
#include "hud/tiles/GraphCurve.h"

namespace history
{

/// The two drawn paths of one table row: in the top graph and in the bottom graph.
struct ShotCurvesInfo
{
    engine::Ref<hud::GraphCurve> TopCurve;
    engine::Ref<hud::GraphCurve> BottomCurve;

    /// Shows or hides both.
    void SetActive(bool active) const;
    /// The selected look (a thicker line) on both, or the normal one.
    void Select(bool select) const;
    /// Destroys both curve objects.
    void Destroy() const;
};

} // namespace history
