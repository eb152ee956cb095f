#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace games
{

class ShotsDispersionData;

/// One dispersion ellipse lying on the range, made from the template "Prefabs/GameFieldEllipse"
/// (a flat quad with the ellipse picture). It stays invisible (scale zero) until its set holds
/// three shots and has a minor axis.
class GameFieldEllipseView : public engine::Cloneable<GameFieldEllipseView>
{
  public:
    static constexpr const char* kTemplate = "Prefabs/GameFieldEllipse";
    static constexpr float ScaleFactor = 0.1f;
    static constexpr float HeightOffset = 0.02f;

    engine::Vector3 PinInitPos{0.0f, 0.01f, 0.0f};

    /// A copy of the template for the set at `index`; null when the template is not registered.
    [[nodiscard]] static GameFieldEllipseView* Create(int index, ShotsDispersionData* set);
    void Init(int index, ShotsDispersionData* set);
    /// Draws the total (or carry) ellipse of the set in the club colour of `colorIndex`.
    void DrawEllipse(bool isTotal, int colorIndex);

    [[nodiscard]] int ClubIndex() const { return _clubIndex; }
    [[nodiscard]] int SortingOrder() const { return _sortingOrder; }
    [[nodiscard]] engine::Color SpriteColor() const { return _color; }
    /// Registers the template (a quad lying flat on the ground).
    static void RegisterTemplate();

  private:
    int _clubIndex = 0;
    ShotsDispersionData* _shotsDispersionData = nullptr;
    int _sortingOrder = 0;
    engine::Color _color = engine::Color::White();
};

} // namespace games
