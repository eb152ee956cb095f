#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine
{
class Image;
class Slider;
class Text;
} // namespace engine

namespace games::challenges
{

/// The shot-order switch of the challenge settings with its enabled and locked looks (an event
/// always plays its shots consecutively, so there it is locked).
class ShotOrderSelectionView final : public engine::Cloneable<ShotOrderSelectionView>
{
  public:
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::Image> _handleImage;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Slider> _slider;
    engine::Color _backgroundImageEnabledColor{0.22f, 0.24f, 0.28f, 1.0f};
    engine::Color _backgroundImageDisabledColor{0.16f, 0.17f, 0.19f, 1.0f};
    engine::Color _handleImageEnabledColor{0.18f, 0.66f, 0.42f, 1.0f};
    engine::Color _handleImageDisabledColor{0.40f, 0.42f, 0.45f, 1.0f};
    engine::Color _textEnabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _textDisabledColor{1.0f, 1.0f, 1.0f, 0.4f};

    /// Lets the switch take input or locks it, and colours its parts to match.
    void SetInteractable(bool value);
    [[nodiscard]] bool IsInteractable() const { return _interactable; }

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    bool _interactable = true;
};

} // namespace games::challenges
