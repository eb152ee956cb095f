#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine
{
class Graphic;
}

namespace accounts
{

class ProfileImageView;

/// Gives the profile picture on its object the colour of another graphic, at the end of the frame
/// in which it is enabled (after that graphic got its colour for the frame).
class CopyProfileColor : public engine::Component
{
  public:
    engine::Ref<engine::Graphic> _targetGraphic;
    /// Copy the alpha too; otherwise the picture is opaque.
    bool _copyAlpha = false;

    void UpdateProfileColor();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine CopyAtEndOfFrame();

    engine::Ref<ProfileImageView> _profileImage;
};

} // namespace accounts
