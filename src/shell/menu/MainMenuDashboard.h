#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

namespace app
{

/// Keeps the main menu's header current: the launch monitor's link state and who is playing
/// (a guest until someone logs in).
class MainMenuDashboard : public engine::Cloneable<MainMenuDashboard>
{
  public:
    engine::Ref<engine::Text> _deviceStatus;
    engine::Ref<engine::Image> _deviceStatusDot;
    engine::Ref<engine::Text> _userName;

  protected:
    void Update() override;
};

} // namespace app
