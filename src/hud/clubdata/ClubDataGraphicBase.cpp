/*
 * Draws a club at impact by turning pictures and lines and filling angle sectors. SetClubImage
 * picks and mirrors the picture and gives it its default angle; UpdateView of the side or top view
 * then replaces that angle with the measured one. UpdateView therefore has to come after
 * SetClubImage, or the default angle would win. Left-handed players get the same values with
 * turning directions reversed.
 */
#include "hud/clubdata/ClubDataGraphicBase.h"

#include "engine/scene/CloneMap.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "simulation/clubs/ClubInfo.h"

#include <cmath>

namespace hud
{

namespace
{

/// Angle brought into 0..360.
float Wrap360(float degrees)
{
    // std::fmod keeps the sign of its input, so -30 stays -30 and needs the extra turn to become
    // 330.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    return wrapped;
}

float DefaultAngleOf(engine::SceneObject* picture)
{
    if (picture == nullptr || picture->ChildCount() == 0)
        return 0.0f;
    const engine::SceneObject* drawing = picture->Child(0);
    // The negated angle counters the drawing's own rotation: a drawing at 30 gives -30, and one at
    // -30 gives -330, which is the same turn as 30.
    return -Wrap360(drawing->GetTransform().EulerAngles().z);
}

void Fill(engine::Image* image, float amount, bool clockwise)
{
    if (image == nullptr)
        return;
    image->fillClockwise = clockwise;
    // The amount is a fraction of the full circle, so callers divide degrees by 360: 45 degrees is
    // 0.125.
    image->SetFillAmount(amount);
}

void Fill(engine::Image* image, float amount, bool clockwise, int origin)
{
    if (image == nullptr)
        return;
    image->fillOrigin = origin;
    Fill(image, amount, clockwise);
}

} // namespace

void ClubDataGraphicBase::RemapReferences(const engine::CloneMap& map)
{
    _driverClub = map.Remap(_driverClub);
    _woodClub = map.Remap(_woodClub);
    _hybridClub = map.Remap(_hybridClub);
    _ironClub = map.Remap(_ironClub);
    _putterClub = map.Remap(_putterClub);
    _activeClub = map.Remap(_activeClub);
}

void ClubDataGraphicBase::SetAngle(engine::SceneObject* object, float degrees)
{
    if (object != nullptr)
        object->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

void ClubDataGraphicBase::Init()
{
    // Later calls keep the angles captured first, even if the drawings have been turned since.
    if (_isInited)
        return;
    driverDefaultAngle = DefaultAngleOf(_driverClub.Get());
    woodDefaultAngle = DefaultAngleOf(_woodClub.Get());
    hybridDefaultAngle = DefaultAngleOf(_hybridClub.Get());
    ironDefaultAngle = DefaultAngleOf(_ironClub.Get());
    putterDefaultAngle = DefaultAngleOf(_putterClub.Get());
    _isInited = true;
}

float ClubDataGraphicBase::GetDefaultClubRotation()
{
    // Captures the angles on first use, so callers need not call Init beforehand.
    Init();
    const engine::SceneObject* active = _activeClub.Get();
    if (active == nullptr)
        return 0.0f;
    if (active == _driverClub.Get())
        return driverDefaultAngle;
    if (active == _woodClub.Get())
        return woodDefaultAngle;
    if (active == _hybridClub.Get())
        return hybridDefaultAngle;
    if (active == _ironClub.Get())
        return ironDefaultAngle;
    if (active == _putterClub.Get())
        return putterDefaultAngle;
    return 0.0f;
}

void ClubDataGraphicBase::SetClubImage(const simulation::ClubInfo& clubInfo, bool isLefty)
{
    for (engine::SceneObject* picture :
         {_driverClub.Get(), _woodClub.Get(), _hybridClub.Get(), _ironClub.Get(), _putterClub.Get()})
        if (picture != nullptr)
            picture->SetActive(false);
    const std::string& type = clubInfo.ClubType;
    engine::SceneObject* chosen = nullptr;
    // An undefined club borrows the driver's picture, and wedges share the iron's.
    if (type == "Driver" || type == "Undefined")
        chosen = _driverClub.Get();
    else if (type == "Wood")
        chosen = _woodClub.Get();
    else if (type == "Hybrid")
        chosen = _hybridClub.Get();
    else if (type == "Iron" || type == "Wedge")
        chosen = _ironClub.Get();
    else if (type == "Putter")
        chosen = _putterClub.Get();
    // With an unknown type or a missing picture, _activeClub keeps its earlier value; that picture
    // stays hidden but is still scaled and turned below.
    if (chosen != nullptr)
    {
        _activeClub = chosen;
        chosen->SetActive(true);
    }
    engine::SceneObject* active = _activeClub.Get();
    if (active == nullptr)
        return;
    // A scale of -1 in x mirrors the picture, and mirroring reverses the sense of rotation, hence
    // the negated angle below.
    active->GetTransform().SetLocalScale({isLefty ? -1.0f : 1.0f, 1.0f, 1.0f});
    // Looks the angle up through _activeClub, so it must follow the assignment above.
    const float d = GetDefaultClubRotation();
    SetAngle(active, isLefty ? -d : d);
}

void ClubDataLeftGraphicView::RemapReferences(const engine::CloneMap& map)
{
    ClubDataGraphicBase::RemapReferences(map);
    _dynamicLoftSector = map.Remap(_dynamicLoftSector);
    _angleOfAttackSectorPositive = map.Remap(_angleOfAttackSectorPositive);
    _angleOfAttackSectorNegaitive = map.Remap(_angleOfAttackSectorNegaitive);
    _dynamicLoftLine = map.Remap(_dynamicLoftLine);
    _angleOfAttackLine = map.Remap(_angleOfAttackLine);
}

void ClubDataLeftGraphicView::UpdateView(float dynamicLoft, float angleOfAttack, bool isLefty)
{
    const float q = isLefty ? -dynamicLoft : dynamicLoft;
    // A negative loft empties the sector, yet the line and the club still turn to it.
    Fill(_dynamicLoftSector.Get(), dynamicLoft >= 0.0f ? dynamicLoft / 360.0f : 0.0f, isLefty);
    SetAngle(_dynamicLoftLine.Get(), q);
    const int origin = isLefty ? 3 : 1;
    // One of the two attack sectors is filled and the other emptied, and at 0 both are empty. An
    // angle of -4 fills the negative sector to 4 / 360, about 0.011, and puts the line at -4, or
    // at 4 for a left-handed player.
    Fill(_angleOfAttackSectorNegaitive.Get(), angleOfAttack <= 0.0f ? std::fabs(angleOfAttack) / 360.0f : 0.0f,
         !isLefty, origin);
    Fill(_angleOfAttackSectorPositive.Get(), angleOfAttack >= 0.0f ? angleOfAttack / 360.0f : 0.0f, isLefty, origin);
    SetAngle(_angleOfAttackLine.Get(), isLefty ? -angleOfAttack : angleOfAttack);
    // The dynamic loft replaces the picture's default angle.
    SetAngle(_activeClub.Get(), q);
}

void ClubDataRightGraphicView::RemapReferences(const engine::CloneMap& map)
{
    ClubDataGraphicBase::RemapReferences(map);
    for (auto& line : _verticalGrid)
        line = map.Remap(line);
    _swingPathSectorPositive = map.Remap(_swingPathSectorPositive);
    _swingPathSectorNegative = map.Remap(_swingPathSectorNegative);
    _faceToPathSectorPositive = map.Remap(_faceToPathSectorPositive);
    _faceToPathSectorNegaitive = map.Remap(_faceToPathSectorNegaitive);
    _swingPathLine = map.Remap(_swingPathLine);
    _faceToPathLine = map.Remap(_faceToPathLine);
}

void ClubDataRightGraphicView::UpdateView(float swingPath, float faceToPath, bool isLefty)
{
    const float q = isLefty ? swingPath : -swingPath;
    const int origin = isLefty ? 1 : 3;
    // The sector named negative shows positive (in-to-out) paths, and the other way round.
    Fill(_swingPathSectorNegative.Get(), swingPath >= 0.0f ? swingPath / 360.0f : 0.0f, !isLefty, origin);
    Fill(_swingPathSectorPositive.Get(), swingPath <= 0.0f ? std::fabs(swingPath) / 360.0f : 0.0f, isLefty, origin);
    SetAngle(_swingPathLine.Get(), q);
    // The grid turns with the swing path, so its lines stay aligned with the path line.
    for (const auto& line : _verticalGrid)
        SetAngle(line.Get(), q);
    // Turning the sectors' own objects to the path angle makes face to path open from the path
    // line, not from the target direction.
    for (engine::Image* sector : {_faceToPathSectorNegaitive.Get(), _faceToPathSectorPositive.Get()})
        if (sector != nullptr)
            SetAngle(&sector->Owner(), q);
    // As with the swing path, the sector named negative shows the positive values; the fill origin
    // is left as it is set on the image.
    Fill(_faceToPathSectorNegaitive.Get(), faceToPath >= 0.0f ? faceToPath / 360.0f : 0.0f, !isLefty);
    Fill(_faceToPathSectorPositive.Get(), faceToPath <= 0.0f ? std::fabs(faceToPath) / 360.0f : 0.0f, isLefty);
    const float p = isLefty ? faceToPath : -faceToPath;
    // Face to path is relative to the path, so the angles add up. For a right-handed player, a
    // path of 6 and a face to path of -2 give q = -6 and p = 2, which puts the face line and the
    // club at -4; for a left-handed one they stand at 4.
    SetAngle(_faceToPathLine.Get(), q + p);
    SetAngle(_activeClub.Get(), q + p);
}

} // namespace hud
