#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine
{
class Animator;
}

namespace app
{

/// Shows and hides a panel whose animation is an animator state machine driven by one bool
/// parameter; the animator's states do the movement.
class ShowHideAnimationHelper : public engine::Cloneable<ShowHideAnimationHelper>
{
  public:
    engine::Ref<engine::Animator> _animator;
    std::string _showParameterName = "Show";
    std::string _hideImmediatelyAnimationName = "ProfilePanelIsHidden";

    /// Enables the animator when it is off, then sets the show parameter.
    void Show(bool show);
    /// Plays the hidden state at once.
    void HideImmediately();
    /// The current value of the show parameter.
    [[nodiscard]] bool IsShowed() const;

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace app
