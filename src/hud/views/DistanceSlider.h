#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Slider.h"
#include "hud/views/HoldRepeat.h"

namespace engine
{
class Text;
}

namespace hud
{

class PointerEventSource;

/// The distance slider of the challenge settings: whole distances from 10 to 300 yards, or the
/// same range in metres for a signed-in user with metric distances, starting at 155 yards (in the
/// slider's unit) unless a stored value was assigned first.
class DistanceSlider : public engine::Cloneable<DistanceSlider, engine::Slider>
{
  public:
    static constexpr float StartDistanceValue = 155.0f;
    static constexpr float MinDistanceValue = 10.0f;
    static constexpr float MaxDistanceValue = 300.0f;

    /// The yard range until the start sets the range of the user's unit, so that a value assigned
    /// before the start is kept.
    DistanceSlider()
    {
        minValue = MinDistanceValue;
        maxValue = MaxDistanceValue;
    }

    engine::Ref<engine::Text> _distanceTxt;
    engine::Ref<PointerEventSource> _decreaseEventTrigger;
    engine::Ref<PointerEventSource> _increaseEventTrigger;

    /// Raised with the new whole distance.
    engine::Event<int> OnDistanceChangedEvent;
    bool AssignedDistanceFromSettings = false;

    [[nodiscard]] int CurrentDistance() const { return _currentDistance; }
    [[nodiscard]] bool Init() const { return _init; }
    [[nodiscard]] engine::Vector2 MinMaxDistance() const { return _minMaxDistance; }

    /// A stored value: set, reported (also when unchanged), and kept over the start value.
    void AssignDistanceSliderValue(float value);
    void OnIncreaseDistanceBtnClicked() { Step(1.0f); }
    void OnDecreaseDistanceBtnClicked() { Step(-1.0f); }

  protected:
    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void OnDistanceSliderValueChanged(float value);
    void Step(float step);

    engine::Vector2 _minMaxDistance{MinDistanceValue, MaxDistanceValue};
    int _currentDistance = 0;
    bool _init = false;
    HoldRepeat _hold;
};

} // namespace hud
