/*
 * Moves the in-game settings between objects and treats values and blocked flags separately:
 * UpdateSettings and GetCopy carry the values and drop the flags, CopyBlockings carries the flags
 * alone. Because UpdateSettings unblocks what it writes, flags that must survive an update have to
 * be copied after it. Settings are listed by hand, so a new one has to be added to both lists here
 * and to the JSON writer and reader in UserSettings.cpp.
 */
#include "app/settings/UserIngameSettings.h"

namespace app
{

UserIngameSettings::UserIngameSettings() : CameraAnglesArray(DefaultCameraAngles()) {}

UserIngameSettings::CameraAngleArray UserIngameSettings::DefaultCameraAngles()
{
    CameraAngleArray angles;
    // The fill has to come first, since element 0 is overwritten next; the other six elements keep
    // FollowBall.
    angles.fill(CameraAngles::FollowBall);
    angles[0] = CameraAngles::FirstPerson; // practice
    return angles;
}

void UserIngameSettings::UpdateSettings(const UserIngameSettings& settings)
{
    // Values only: the blocked flags are the settings screen's and stay out of the stored object.
    for (std::size_t i = 0; i < kCameraAngleCount; ++i)
        CameraAnglesArray[i] = settings.CameraAnglesArray[i].Value;
    Tracer = settings.Tracer.Value;
    RangeMarkers = settings.RangeMarkers.Value;
    Centerline = settings.Centerline.Value;
    IsLefty = settings.IsLefty.Value;
    IsSpinAxis = settings.IsSpinAxis.Value;
    IsTotal = settings.IsTotal.Value;
    IsDispersionCircles = settings.IsDispersionCircles.Value;
    IsDispersionCirclesTotal = settings.IsDispersionCirclesTotal.Value;
    GroundCondition = settings.GroundCondition.Value;
    WindDirection = settings.WindDirection.Value;
    WindSpeed = settings.WindSpeed.Value;
    Humidity = settings.Humidity.Value;
    Altitude = settings.Altitude.Value;
    Temperature = settings.Temperature.Value;
    CameraOffset = settings.CameraOffset.Value;
    SelectedBag = settings.SelectedBag;
}

UserIngameSettings UserIngameSettings::GetCopy() const
{
    // Copy construction would bring the blocked flags along; filling a default object through
    // UpdateSettings leaves them behind.
    UserIngameSettings copy;
    copy.UpdateSettings(*this);
    return copy;
}

// SelectedBag is a plain int without a flag, so it has no line here.
void UserIngameSettings::CopyBlockings(const UserIngameSettings& from)
{
    for (std::size_t i = 0; i < kCameraAngleCount; ++i)
        CameraAnglesArray[i].IsBlocked = from.CameraAnglesArray[i].IsBlocked;
    Tracer.IsBlocked = from.Tracer.IsBlocked;
    RangeMarkers.IsBlocked = from.RangeMarkers.IsBlocked;
    Centerline.IsBlocked = from.Centerline.IsBlocked;
    IsLefty.IsBlocked = from.IsLefty.IsBlocked;
    IsSpinAxis.IsBlocked = from.IsSpinAxis.IsBlocked;
    IsTotal.IsBlocked = from.IsTotal.IsBlocked;
    IsDispersionCircles.IsBlocked = from.IsDispersionCircles.IsBlocked;
    IsDispersionCirclesTotal.IsBlocked = from.IsDispersionCirclesTotal.IsBlocked;
    GroundCondition.IsBlocked = from.GroundCondition.IsBlocked;
    WindDirection.IsBlocked = from.WindDirection.IsBlocked;
    WindSpeed.IsBlocked = from.WindSpeed.IsBlocked;
    Humidity.IsBlocked = from.Humidity.IsBlocked;
    Altitude.IsBlocked = from.Altitude.IsBlocked;
    Temperature.IsBlocked = from.Temperature.IsBlocked;
    CameraOffset.IsBlocked = from.CameraOffset.IsBlocked;
}

SettingValue<CameraAngles>&
UserIngameSettings::GetCameraAngleSettingByGameRuleType(simulation::GAME_RULES_TYPE gameRuleType)
{
    // Type 1 maps to element 0 and type 7 to element 6; type 0 gives -1 and type 8 gives 7, and
    // both end in the fallback below.
    const auto index = static_cast<std::int32_t>(gameRuleType) - 1;
    const bool isChallenge = gameRuleType == simulation::GAME_RULES_TYPE::LongDrive ||
                             gameRuleType == simulation::GAME_RULES_TYPE::ClosestToPin ||
                             gameRuleType == simulation::GAME_RULES_TYPE::Bullseye;
    // The challenges always film the ball; a type without a camera view of its own (None) too.
    if (isChallenge || index < 0 || index >= static_cast<std::int32_t>(kCameraAngleCount))
    {
        // Reset before each return because the caller gets a writable reference. All fallback
        // types share this one member, so a reference kept from an earlier call sees the reset
        // too.
        _challengeCameraAngle = CameraAngles::FollowBall;
        return _challengeCameraAngle;
    }
    return CameraAnglesArray[static_cast<std::size_t>(index)];
}

} // namespace app
