#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine
{
class Button;
class Slider;
} // namespace engine

namespace hud
{

/// The camera offset popup: a slider that turns the range camera sideways while it is dragged
/// (0 to 1, 0.5 centred), with Apply, Reset and Cancel. Only Apply stores the offset; every other
/// way out puts back the offset the camera had when the popup opened.
class CameraOffsetView : public engine::Cloneable<CameraOffsetView, app::UIScreen>
{
  public:
    static constexpr float kCentredOffset = 0.5f;

    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::Button> _outsideBackButton;
    engine::Ref<engine::Button> _resetButton;
    engine::Ref<engine::Button> _applyButton;

    /// The live offset while editing.
    std::function<void(float)> OnOffsetChanged;
    /// The applied offset.
    std::function<void(float)> OnApplyOffset;

    /// Starts editing from the camera's current offset.
    void Init(float sliderValue);
    void Apply();
    void ResetOffset();
    void Cancel();
    /// Closed by navigation (the back key): without Apply or Cancel the previous offset returns.
    [[nodiscard]] bool OnClose() override;

    [[nodiscard]] bool IsFinished() const { return _changeOffsetFinished; }

  protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Restore();
    void RaiseOffsetChanged(float value) const;

    float _prevOffsetSliderVal = kCentredOffset;
    bool _changeOffsetFinished = false;
    bool _wired = false;
};

} // namespace hud
