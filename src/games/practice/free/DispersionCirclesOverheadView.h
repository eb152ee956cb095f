#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace hud
{
class GameSettings;
}

namespace games
{

class ShotsDispersionData;

/// The top-view panel of free practice with one ellipse per dispersion set: the panel's bottom
/// edge is the tee line (0 downrange), its top edge `MaxDistance` display units.
class DispersionCirclesOverheadView : public engine::Cloneable<DispersionCirclesOverheadView>
{
  public:
    /// One ellipse as the panel draws it, in panel pixels from the panel's centre line.
    struct PanelEllipse
    {
        float semiAxisA = 0.0f;
        float semiAxisB = 0.0f;
        float rotation = 0.0f;
        engine::Vector2 centre{0.0f, 0.0f};
        engine::Color color;
    };

    static constexpr float MaxDistance = 350.0f;
    /// The tee's scene x, metres.
    static constexpr float BallStartingPositionX = 118.5399f;

    /// Height of the ellipse image, pixels.
    float ImageHeight = 350.0f;

    void Show(bool show, hud::GameSettings* gameSettings);
    [[nodiscard]] bool IsShown() const { return _shown; }
    /// Appends the set unless it is there.
    void AddData(ShotsDispersionData* set);
    void DrawDispersionEllipse(int index, int colorIndex);
    void Reset();

    /// The drawn ellipse of the set at `index`; none while hidden.
    [[nodiscard]] std::optional<PanelEllipse> Drawn(int index) const;
    [[nodiscard]] int Count() const { return static_cast<int>(_sets.size()); }

  private:
    std::vector<ShotsDispersionData*> _sets;
    std::vector<std::optional<PanelEllipse>> _drawn;
    hud::GameSettings* _gameSettings = nullptr;
    bool _shown = false;
};

} // namespace games
