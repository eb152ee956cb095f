#pragma once

#include "app/widgets/toggles/SliderToggle.h"

#include <functional>

namespace app
{

/// The handedness switch: on each value of the player's switch (`_isPlayer`), while a range is
/// running, the range's in-game settings are told left-handed for a value of 0.5 or less and
/// right-handed above it. Outside a range nothing happens.
class CustomSwitch : public engine::Cloneable<CustomSwitch, SliderToggle>
{
  public:
    /// Receives true for left-handed.
    using HandednessHandler = std::function<void(bool isLefty)>;

    bool _isPlayer = false;

    /// The running range's receiver of the handedness (its settings panel); the range installs it
    /// while its game manager lives and clears it (empty handler) when it goes.
    static void SetRangeHandednessHandler(HandednessHandler handler);
    [[nodiscard]] static bool HasRangeHandednessHandler();

  protected:
    void Start() override;

  private:
    void OnValue(float value) const;
};

} // namespace app
