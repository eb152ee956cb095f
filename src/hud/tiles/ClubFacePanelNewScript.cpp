/*
 * Switches a club face panel between two views and passes the shown shot to the one that is
 * active. The active state of _sideView decides which view counts, so it must be set before icons
 * or values are updated. The club type and a copy of the last shot are kept here, and
 * OnViewChanged uses them to fill the view just opened. Init comes first: it stores the holder,
 * prepares both sub-panels and connects the dropdown.
 */
#include "hud/tiles/ClubFacePanelNewScript.h"

#include "app/localization/LocalizationManager.h"
#include "engine/scene/CloneMap.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "hud/tiles/ClubFacePanelTopScript.h"

namespace hud
{

namespace
{
// A weak reference: a panel that never woke is destroyed without its OnDestroy.
engine::Ref<ClubFacePanelNewScript> gInstance;

void ResetRotation(engine::Image* image)
{
    if (image != nullptr)
        image->Owner().GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
}
} // namespace

ClubFacePanelNewScript* ClubFacePanelNewScript::Instance() { return gInstance.Get(); }

ClubFacePanelNewScript::FaceSprite ClubFacePanelNewScript::SpriteFor(simulation::ClubIconType type)
{
    switch (type)
    {
    case simulation::ClubIconType::Driver:
        return FaceSprite::Driver;
    case simulation::ClubIconType::Wood:
        return FaceSprite::Wood;
    case simulation::ClubIconType::Iron:
        return FaceSprite::Iron;
    case simulation::ClubIconType::Wedge:
        return FaceSprite::Wedge;
    // Undefined, the starting value of ClubTypeCurrent, ends up here too.
    default:
        return FaceSprite::Hybrid;
    }
}

void ClubFacePanelNewScript::RemapReferences(const engine::CloneMap& map)
{
    _dropdown = map.Remap(_dropdown);
    _topView = map.Remap(_topView);
    _sideView = map.Remap(_sideView);
    _topPanel = map.Remap(_topPanel);
    _sidePanel = map.Remap(_sidePanel);
    _topIcon = map.Remap(_topIcon);
    _sideIcon = map.Remap(_sideIcon);
}

void ClubFacePanelNewScript::OnDestroy()
{
    // Only the registered panel clears the slot, so destroying a second panel leaves Instance()
    // pointing to the first.
    if (gInstance.Get() == this)
        gInstance.Reset();
}

void ClubFacePanelNewScript::Init(GameUIHolder* holder, bool spinAxisOn)
{
    _holder = holder;
    // The first live panel keeps the slot; a later one still works but is not returned by
    // Instance().
    if (gInstance.Get() == nullptr)
        gInstance = this;
    if (ClubFacePanelTopScript* top = _topPanel.Get())
        top->Init();
    if (ClubFaceSidePanelScript* side = _sidePanel.Get())
        side->Init(spinAxisOn);
    if (engine::Dropdown* dropdown = _dropdown.Get())
    {
        // Options are cleared first so that a repeated Init does not list them twice. Their order
        // must match ClubFaceSelect, because OnViewChanged compares the option index with it.
        dropdown->ClearOptions();
        dropdown->AddOptions(std::vector<std::string>{app::LocalizationManager::GetLocalizedString("HeatMap_Top"),
                                                      app::LocalizationManager::GetLocalizedString("HeatMap_Side")});
        // Set silently, so that going back to the top view here does not run a listener left from
        // an earlier Init.
        dropdown->SetValueWithoutNotify(0);
        dropdown->onValueChanged.RemoveAllListeners();
        // The listener holds a weak reference, so a choice made after the panel is gone does
        // nothing.
        dropdown->onValueChanged.AddListener(
            [self = engine::Ref<ClubFacePanelNewScript>(this)](int option)
            {
                if (ClubFacePanelNewScript* live = self.Get())
                    live->OnViewChanged(option);
            });
    }
    if (engine::SceneObject* top = _topView.Get())
        top->SetActive(true);
    if (engine::SceneObject* side = _sideView.Get())
        side->SetActive(false);
}

bool ClubFacePanelNewScript::IsSideView() const
{
    const engine::SceneObject* side = _sideView.Get();
    return side != nullptr && side->ActiveSelf();
}

void ClubFacePanelNewScript::OnViewChanged(int option)
{
    const bool side = option == static_cast<int>(ClubFaceSelect::SIDE);
    if (engine::SceneObject* view = _sideView.Get())
        view->SetActive(side);
    if (engine::SceneObject* view = _topView.Get())
        view->SetActive(!side);
    // Has to follow the SetActive calls, since it picks the icon through IsSideView. It also
    // resets the value texts, so the shot is written only after it.
    ChangeClubFaceIcon(ClubTypeCurrent);
    // ResetData leaves FlightDataCurrent alone, so the last shot is still there to show in the new
    // view.
    UpdateValueText(FlightDataCurrent ? &*FlightDataCurrent : nullptr);
}

void ClubFacePanelNewScript::ChangeClubFaceIcon(simulation::ClubIconType type)
{
    ClubTypeCurrent = type;
    ResetData();
    _shownSprite = SpriteFor(type);
    const bool side = IsSideView();
    engine::Image* icon = side ? _sideIcon.Get() : _topIcon.Get();
    // Top faces use slots 0 to 4 and side faces 5 to 9: an iron (2) takes slot 2 in the top view
    // and 2 + 5 = 7 in the side view.
    if (icon != nullptr)
        icon->sprite = _sprites[static_cast<std::size_t>(_shownSprite) + (side ? 5 : 0)];
}

void ClubFacePanelNewScript::UpdateValueText(const simulation::TFlightData* flight)
{
    // Kept by value, so the panel does not depend on the caller's record staying alive; null
    // forgets the last shot.
    if (flight != nullptr)
        FlightDataCurrent = *flight;
    else
        FlightDataCurrent.reset();
    // Only the active view is written. The other one catches up when OnViewChanged opens it.
    if (IsSideView())
    {
        if (ClubFaceSidePanelScript* side = _sidePanel.Get())
            side->UpdateValueText(flight, _holder);
    }
    else if (ClubFacePanelTopScript* top = _topPanel.Get())
        top->UpdateValueText(flight, _holder);
}

void ClubFacePanelNewScript::ResetData()
{
    ResetRotation(_topIcon.Get());
    ResetRotation(_sideIcon.Get());
    // Both icons are straightened above, but arrows and texts are reset only in the active view.
    if (IsSideView())
    {
        if (ClubFaceSidePanelScript* side = _sidePanel.Get())
        {
            side->ResetArrow();
            side->ResetValueText();
        }
        return;
    }
    if (ClubFacePanelTopScript* top = _topPanel.Get())
    {
        top->ResetArrow();
        top->ResetValueText();
        if (engine::SceneObject* face = top->_clubFace.Get())
        {
            face->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            if (auto* rect = face->GetComponent<engine::RectTransform>())
                rect->anchoredPosition = {0.0f, 0.0f};
        }
    }
}

} // namespace hud
