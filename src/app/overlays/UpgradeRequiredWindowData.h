#pragma once

#include "engine/core/Object.h"

#include <string_view>

namespace engine
{
class SceneObject;
}

namespace app
{

class UpgradeRequiredWindowUI;

/// The small notice bubble that points at a control for a few seconds.
class UpgradeRequiredWindowData
{
  public:
    [[nodiscard]] UpgradeRequiredWindowUI* Ui() const { return _ui.Get(); }
    void SetUi(UpgradeRequiredWindowUI* ui);

    /// Shows the localised texts of the keys `header` and `message` pointing at `callerObject`
    /// for `delay` seconds (a delay of 0 or less keeps the earlier one). Without a caller the
    /// texts change but the bubble stays off.
    void Show(engine::SceneObject* callerObject, std::string_view header, std::string_view message, float delay);
    void Hide();
    /// The per-frame step; `deltaTime` in seconds.
    void Update(float deltaTime);

    [[nodiscard]] bool IsHidden() const { return _isHidden; }

  private:
    engine::Ref<UpgradeRequiredWindowUI> _ui;
    float _delayTime = 0.0f;
    bool _isHidden = false;
};

} // namespace app
