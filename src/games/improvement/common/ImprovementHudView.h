#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string_view>

namespace engine
{
class Animator;
class Button;
class SceneObject;
} // namespace engine

namespace games
{

/// An improvement mode's strip on the range HUD: a settings button, and a second one inside the
/// extended layout, both opening the setup screen. Short layout at start, extended once a game
/// runs; each layout is a state of the strip's animator. Each mode names its two states, its second
/// settings button and what the strip shows beyond them.
class ImprovementHudView : public engine::Component
{
  public:
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Animator> _animator;
    /// What only the extended layout shows.
    engine::Ref<engine::SceneObject> _extendedContent;

    /// Both settings buttons run `settingsAction` (in place of an earlier one).
    void Init(std::function<void()> settingsAction);
    void ShowLite();
    void ShowExtended();
    /// While a shot flies the settings button does not react.
    void BlockSettingsButton(bool block);

    [[nodiscard]] bool IsExtended() const { return _isExtended; }

  protected:
    /// Where the strip and its two fixed parts sit.
    struct Geometry
    {
        /// From the frame's right edge: the strip stands top right, clear of the pause and club
        /// buttons, the title pill and the point panel.
        float x;
        float width;
        float settingsButtonX;
        float settingsButtonWidth;
        float extendedX;
        engine::Vector2 extendedSize;
    };
    /// The usual strip: a settings button and little more.
    static constexpr Geometry kNarrowStrip{.x = 24.0f,
                                           .width = 280.0f,
                                           .settingsButtonX = 8.0f,
                                           .settingsButtonWidth = 120.0f,
                                           .extendedX = -12.0f,
                                           .extendedSize = {136.0f, 48.0f}};

    /// A mode's strip: its name, geometry and the animator controller's name.
    struct Layout
    {
        const char* name;
        Geometry geometry;
        const char* animatorName;
    };

    /// Builds a strip: the constructor makes the strip, its settings button and the extended
    /// panel; the mode adds its view to `Strip()` and its own parts; `Finish` adds the animator
    /// and hides the strip.
    class Builder
    {
      public:
        Builder(engine::SceneObject& parent, const Layout& layout);

        [[nodiscard]] engine::SceneObject& Strip() const { return _strip; }
        [[nodiscard]] engine::SceneObject& Extended() const { return _extended; }
        /// The extended layout's settings button, labelled `key` unless that is null.
        engine::Button& InnerSettingsButton(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                            const char* key) const;
        /// The usual one: labelled, centred on the extended layout.
        engine::Button& InnerSettingsButton() const;
        void Finish(ImprovementHudView& view);

      private:
        Layout _layout;
        engine::SceneObject& _strip;
        engine::Button& _settingsButton;
        engine::SceneObject& _extended;
    };

    ImprovementHudView(std::string_view shortState, std::string_view extendedState)
        : _shortState(shortState), _extendedState(extendedState)
    {
    }

    /// The second settings button, which each mode keeps under its own name.
    [[nodiscard]] virtual engine::Button* SettingsButtonInSettings() const = 0;

  private:
    void ShowLayout(bool extended);
    void PlayState(std::string_view state);

    std::string_view _shortState;
    std::string_view _extendedState;
    std::function<void()> _settingsAction;
    bool _isExtended = false;
    bool _wired = false;
};

} // namespace games
