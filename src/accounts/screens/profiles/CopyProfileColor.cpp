/*
 * On each enable, a routine waits for the end of the frame and then hands the target graphic's
 * colour to the ProfileImageView found on the same object in Awake.
 */
#include "accounts/screens/profiles/CopyProfileColor.h"

#include "accounts/screens/profiles/ProfileImageView.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Graphic.h"

namespace accounts
{

void CopyProfileColor::Awake() { _profileImage = GetComponent<ProfileImageView>(); }

void CopyProfileColor::OnEnable() { StartRoutine(CopyAtEndOfFrame()); }

engine::Routine CopyProfileColor::CopyAtEndOfFrame()
{
    co_await engine::WaitForEndOfFrame();
    UpdateProfileColor();
}

void CopyProfileColor::UpdateProfileColor()
{
    ProfileImageView* picture = _profileImage.Get();
    const engine::Graphic* target = _targetGraphic.Get();
    if (picture == nullptr || target == nullptr)
        return;
    // Works on a copy, so forcing the alpha to 1 leaves the target graphic untouched.
    engine::Color color = target->color;
    if (!_copyAlpha)
        color.a = 1.0f;
    picture->UpdateView(color);
}

} // namespace accounts
