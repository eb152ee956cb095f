/*
 * Decides green or hit from one of three sources: the fairway target's shape, the practice green
 * setting, or the alpha of the ground texture under a downward ray. The fairway setting is tested
 * first wherever it applies, so it overrides the others. Points given in feet are relative to the
 * tee and have the ball's zero position added, while points given as vectors are already in scene
 * metres. The callback overload stands apart: it hands the point to the render probe without
 * looking at game type or settings.
 */
#include "simulation/range/GreensDetectService.h"

#include "app/core/ExtensionsMethods.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Rounding.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene3d/LayerMask.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/Physics.h"
#include "games/practice/fairways/DogTargetHelper.h"
#include "games/practice/settings/PracticeAreaSettingsView.h"
#include "simulation/game/models/GameTypeModel.h"

namespace simulation
{

// Null arguments are accepted: without a game type model the rules read as None, which passes the
// mode check, and without settings both practice targets count as off.
void GreensDetectService::Init(CGameManager* cGameManager, const GameTypeModel* gameTypeModel,
                               const games::practice::PracticeAreaSettingsView* practiceAreaSettings)
{
    _cGameManager = cGameManager;
    _gameTypeModel = gameTypeModel;
    _practiceAreaSettings = practiceAreaSettings;
}

bool GreensDetectService::CheckIsGreen(double posXfeet, double posZfeet)
{
    const GAME_RULES_TYPE rules = _gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : GAME_RULES_TYPE::None;
    // The challenges and the bag and wedge modes play on plain ground: their scoring assumes it.
    if (rules != GAME_RULES_TYPE::None && rules != GAME_RULES_TYPE::Practice &&
        rules != GAME_RULES_TYPE::SkillsAssessment)
        return false;

    const float x = static_cast<float>(posXfeet * static_cast<double>(kFeetToMeters));
    const float z = static_cast<float>(posZfeet * static_cast<double>(kFeetToMeters));
    if (IsFairwayEnabled())
    {
        // Inside the fairway target is fairway; everything around it rolls as green.
        const float u = (x + _ballZeroPos.x - DogTargetXZeroPos) / DogTargetSize;
        // A ball on the tee gives u = (0 + 118.5399 + 64.34) / 365.76, about 0.5, the middle of
        // the square; 600 feet down the range is 182.88 m, so v is 0.5 too.
        const float v = (z + _ballZeroPos.z) / DogTargetSize;
        return !CheckFairwayTarget(u, v);
    }
    if (IsPracticeGreenEnabled())
        return true;
    // The fairway target is known to be off here, so this call goes on to the texture probe and
    // also updates the last ray.
    return CheckIsHit({x + _ballZeroPos.x, _ballZeroPos.y, z + _ballZeroPos.z});
}

// With the fairway target on, inside counts as a hit, the opposite sense to the feet-based
// CheckIsGreen, where inside means not green. The last ray stays unchanged on that path.
bool GreensDetectService::CheckIsHit(const engine::Vector3& pos)
{
    if (IsFairwayEnabled())
    {
        const engine::Vector2 uv = ConvertToRelativePos(pos);
        return CheckFairwayTarget(uv.x, uv.y);
    }
    // The given height is replaced by the detection height: starting at 2 with a length of 3, the
    // ray reaches down to y = -1.
    return ProbeGreenTexel({pos.x, _detectHeight, pos.z}, &_lastRay);
}

void GreensDetectService::CheckIsGreen(const engine::Vector3& pos, CameraFairwayDetect::DetectCallback callback)
{
    if (_fairwayDetect == nullptr)
    {
        if (callback)
            callback(false);
        return;
    }
    _fairwayDetect->Detect(pos, std::move(callback));
}

engine::Vector3 GreensDetectService::ConvertFromFeetToMeters(double posXfeet, double posZfeet) const
{
    return {static_cast<float>(posXfeet * static_cast<double>(kFeetToMeters)) + _ballZeroPos.x, _ballZeroPos.y,
            static_cast<float>(posZfeet * static_cast<double>(kFeetToMeters)) + _ballZeroPos.z};
}

// Expects the ball's zero position to be included already; adding it again would shift the point
// across the target.
engine::Vector2 GreensDetectService::ConvertToRelativePos(const engine::Vector3& posMeters)
{
    return {(posMeters.x - DogTargetXZeroPos) / DogTargetSize, posMeters.z / DogTargetSize};
}

bool GreensDetectService::IsFairwayEnabled() const
{
    return _practiceAreaSettings != nullptr && _practiceAreaSettings->IsFairwayEnabled();
}

bool GreensDetectService::IsPracticeGreenEnabled() const
{
    return _practiceAreaSettings != nullptr && _practiceAreaSettings->IsPracticeGreenEnabled();
}

bool GreensDetectService::CheckFairwayTarget(float u, float v) const
{
    return _dogTargetHelper != nullptr && _dogTargetHelper->CheckTarget(u, v);
}

bool GreensDetectService::ProbeGreenTexel(const engine::Vector3& origin, engine::Ray* ray)
{
    const engine::Ray probe{origin, engine::Vector3::Down()};
    // Stored before any early return, so the caller gets the ray even when nothing is hit.
    if (ray != nullptr)
        *ray = probe;
    const int layer = engine::LayerMask::NameToLayer(kEnvironmentLayer);
    // A negative layer cannot be used as a shift count, so this check must precede the mask; layer
    // 8, for example, gives the mask 256.
    if (layer < 0)
        return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(probe.origin, probe.direction, hit, kProbeLength, 1 << layer))
        return false;

    const engine::SceneObject* object = hit.GameObject();
    const auto* renderer = object != nullptr ? object->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer == nullptr || renderer->sharedMaterial == nullptr)
        return false;
    const std::shared_ptr<engine::Texture2D> texture = renderer->sharedMaterial->mainTexture;
    if (texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0)
        return false;

    // Texel under the hit, rounded halves to even; coordinates of exactly 1 follow the texture's
    // wrap mode.
    const int column = engine::rounding::RoundHalfEvenToInt(hit.textureCoord.x * static_cast<float>(texture->Width()));
    const int row = engine::rounding::RoundHalfEvenToInt(hit.textureCoord.y * static_cast<float>(texture->Height()));
    const float alpha = texture->GetPixel(column, row).a;
    return app::ExtensionsMethods::NearEquals(alpha, 1.0f, 4);
}

} // namespace simulation
