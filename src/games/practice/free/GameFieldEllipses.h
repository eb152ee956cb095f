#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <vector>

namespace hud
{
class GameSettings;
}

namespace games
{

class GameFieldEllipseView;
class ShotsDispersionData;

/// The 3D dispersion ellipses of free practice, one per set in set order.
class GameFieldEllipses : public engine::Cloneable<GameFieldEllipses>
{
  public:
    void Show(bool show, hud::GameSettings* gameSettings);
    /// A view for the new set; shown only while the dispersion circles are on.
    void AddNewEllipse(ShotsDispersionData* set);
    void DrawDispersionEllipse(int index, int colorIndex);
    /// Destroys every view.
    void Reset();
    [[nodiscard]] int Count() const { return static_cast<int>(_ellipses.size()); }
    [[nodiscard]] GameFieldEllipseView* At(int index) const;

  private:
    std::vector<engine::Ref<GameFieldEllipseView>> _ellipses;
    hud::GameSettings* _gameSettings = nullptr;
    bool _shown = true;
};

} // namespace games
