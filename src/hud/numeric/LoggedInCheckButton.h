#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Button;
}

namespace hud
{

/// Put on a button whose action needs a logged-in user: with one the configured action runs,
/// without one a notice bubble beside the button asks the user to log in.
class LoggedInCheckButton : public engine::Cloneable<LoggedInCheckButton>
{
  public:
    static constexpr float kNoticeSeconds = 3.0f;

    std::string _messageKey = "ClubManagement_MustLogin";
    /// The actions for a logged-in user.
    std::vector<std::function<void()>> _clickEvent;

    void OnButtonClick();

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::Button> _button;
};

} // namespace hud
