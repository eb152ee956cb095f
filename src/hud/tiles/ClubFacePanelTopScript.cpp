/*
 * Shows a shot on the two club face views by turning arrows and writing rich text values. In both
 * views UpdateValueText first resets the arrows, then stops if there is no shot, and otherwise
 * writes the values and applies the player's handedness by mirroring the face panel. The side view
 * also moves its launch angle group and dropdown for left-handers, so its Init must record their
 * starting positions before that happens. Each view registers itself as the instance when the slot
 * is free and releases it on destruction.
 */
#include "hud/tiles/ClubFacePanelTopScript.h"

#include "app/localization/LocalizationManager.h"
#include "engine/scene/CloneMap.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rounding.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/tiles/HeatMapRules.h"
#include "simulation/flight/TFlightData.h"

#include <cmath>
#include <string>

namespace hud
{

namespace
{

// A weak reference: a panel that never woke is destroyed without its OnDestroy.
engine::Ref<ClubFacePanelTopScript> gTop;
engine::Ref<ClubFaceSidePanelScript> gSide;

std::string Localized(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

void Turn(engine::SceneObject* object, float degrees)
{
    if (object != nullptr)
        object->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

// Only x changes, so y and z keep the scale they already have; -1 mirrors the object left to
// right.
void ScaleX(engine::SceneObject* object, float x)
{
    if (object == nullptr)
        return;
    engine::Vector3 scale = object->GetTransform().LocalScale();
    scale.x = x;
    object->GetTransform().SetLocalScale(scale);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* live = text.Get())
        live->text = value;
}

// Without a holder or settings the player counts as right-handed.
bool IsLefty(const GameUIHolder* holder)
{
    const GameSettings* settings = holder != nullptr ? holder->GameSettingsView() : nullptr;
    return settings != nullptr && settings->IsHandnessLefty();
}

void SetLocal(engine::SceneObject* object, engine::Vector3 position)
{
    if (object == nullptr)
        return;
    if (auto* rect = object->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {position.x, position.y};
    object->GetTransform().SetLocalPosition(position);
}

engine::Vector3 LocalOf(const engine::SceneObject* object)
{
    if (object == nullptr)
        return {0.0f, 0.0f, 0.0f};
    // A rect is read by its anchored position, the same value SetLocal writes back, with z set to
    // 0.
    if (const auto* rect = object->GetComponent<engine::RectTransform>())
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0.0f};
    return object->GetTransform().LocalPosition();
}

// The size tags set the label small and the number large in one text field.
std::string SquareText() { return "<size=16>" + Localized("HeatMap_Square") + " <size=32> 0"; }

std::string SpinText(float value)
{
    // Rounded first, then stripped of its sign: -2499.6 becomes -2500 and shows as 2500.
    return " <size=32>" + std::to_string(std::abs(engine::rounding::RoundHalfEvenToInt(value))) + "<size=16> RPM";
}

} // namespace

// [SECTION] Top view

ClubFacePanelTopScript* ClubFacePanelTopScript::Instance() { return gTop.Get(); }

void ClubFacePanelTopScript::RemapReferences(const engine::CloneMap& map)
{
    _clubPathText = map.Remap(_clubPathText);
    _faceToTargetText = map.Remap(_faceToTargetText);
    _clubPathArrow = map.Remap(_clubPathArrow);
    _faceToTargetArrow = map.Remap(_faceToTargetArrow);
    _clubFace = map.Remap(_clubFace);
    _facePanel = map.Remap(_facePanel);
}

void ClubFacePanelTopScript::OnDestroy()
{
    if (gTop.Get() == this)
        gTop.Reset();
}

void ClubFacePanelTopScript::Init()
{
    // The first live panel keeps the slot, and OnDestroy clears it only for that panel.
    if (gTop.Get() == nullptr)
        gTop = this;
    ResetValueText();
}

void ClubFacePanelTopScript::ResetArrow()
{
    Turn(_clubPathArrow.Get(), 0.0f);
    Turn(_faceToTargetArrow.Get(), 0.0f);
    Turn(_clubFace.Get(), 0.0f);
}

void ClubFacePanelTopScript::ResetValueText()
{
    SetText(_clubPathText, SquareText());
    SetText(_faceToTargetText, SquareText());
}

void ClubFacePanelTopScript::UpdateValueText(const simulation::TFlightData* flight, const GameUIHolder* holder)
{
    // Runs before the null check, so no shot means straight arrows, while the texts keep what they
    // showed.
    ResetArrow();
    if (flight == nullptr)
        return;
    // The sign flips the values for left-handers. A club path of 2.5 is labelled and printed from
    // -2.5, while the arrow still turns by the raw -2.5 degrees and the mirrored panel scale deals
    // with the side.
    const float s = IsLefty(holder) ? -1.0f : 1.0f;
    Turn(_clubPathArrow.Get(), -flight->clubPath);
    Turn(_faceToTargetArrow.Get(), -flight->faceToTarget);
    Turn(_clubFace.Get(), -flight->faceToTarget);
    const float path = flight->clubPath * s;
    const float face = flight->faceToTarget * s;
    SetText(_clubPathText, "<size=16>" + Localized(HeatMapRules::ClubPathLabelKey(path)) + " <size=32> " +
                               HeatMapRules::OneDecimalText(path));
    SetText(_faceToTargetText, "<size=16>" + Localized(HeatMapRules::FaceLabelKey(face)) + " <size=32> " +
                                   HeatMapRules::OneDecimalText(face));
    // Uses the same sign as the texts, so picture and labels change sides together.
    ScaleX(_facePanel.Get(), s);
}

void ClubFacePanelTopScript::HandnessChange(bool isLefty) { ScaleX(_facePanel.Get(), isLefty ? -1.0f : 1.0f); }

// [SECTION] Side view

ClubFaceSidePanelScript* ClubFaceSidePanelScript::Instance() { return gSide.Get(); }

void ClubFaceSidePanelScript::RemapReferences(const engine::CloneMap& map)
{
    // The loops go over addresses, so each remapped reference is written back to its member and
    // not to a copy.
    for (auto* text : {&_launchAngleTitle, &_backSpinTitle, &_totalSpinTitle, &_launchAngleText, &_backSpinText,
                       &_totalSpinText})
        *text = map.Remap(*text);
    for (auto* object :
         {&_backSpinGroup, &_totalSpinGroup, &_launchAngleArrow, &_dropdown, &_launchAngleGroup, &_facePanel})
        *object = map.Remap(*object);
}

void ClubFaceSidePanelScript::OnDestroy()
{
    if (gSide.Get() == this)
        gSide.Reset();
}

void ClubFaceSidePanelScript::Init(bool spinAxisOn)
{
    SetText(_launchAngleTitle, Localized("NumericDisplay_LaunchAngle_Title"));
    SetText(_backSpinTitle, Localized("NumericDisplay_BackSpin_Title"));
    SetText(_totalSpinTitle, Localized("NumericDisplay_TotalSpin_Title"));
    // Recorded while both objects still stand at their right-handed places. HandnessChange returns
    // them to these positions, so running Init with the left-handed layout in place would make
    // that layout the new start.
    _dropdownStart = LocalOf(_dropdown.Get());
    _launchAngleGroupStart = LocalOf(_launchAngleGroup.Get());
    SetText(_launchAngleText, "<size=32> 0");
    SetText(_backSpinText, "<size=32>0<size=16> RPM");
    SetText(_totalSpinText, "<size=32>0<size=16> RPM");
    _launchAngleCurrent = 0.0f;
    ResetArrow();
    ToggleSpinAxis(spinAxisOn);
    if (gSide.Get() == nullptr)
        gSide = this;
}

void ClubFaceSidePanelScript::ToggleSpinAxis(bool spinAxisOn)
{
    // The two groups are opposites: total spin shows with the spin axis on, back spin with it off.
    if (engine::SceneObject* total = _totalSpinGroup.Get())
        total->SetActive(spinAxisOn);
    if (engine::SceneObject* back = _backSpinGroup.Get())
        back->SetActive(!spinAxisOn);
}

void ClubFaceSidePanelScript::ResetArrow() { Turn(_launchAngleArrow.Get(), 0.0f); }

void ClubFaceSidePanelScript::ResetValueText()
{
    SetText(_launchAngleText, " <size=32> 0");
    SetText(_backSpinText, " <size=32>0<size=16> RPM");
    SetText(_totalSpinText, " <size=32>0<size=16> RPM");
}

void ClubFaceSidePanelScript::UpdateValueText(const simulation::TFlightData* flight, const GameUIHolder* holder)
{
    ResetArrow();
    if (flight == nullptr)
        return;
    // The sign is dropped and the angle is rounded twice, to one decimal and then to a whole
    // number with halves going to the even neighbour: -12.5 shows as 12.
    const float launch = std::fabs(engine::rounding::RoundHalfEven(flight->launchAngle, 1));
    SetText(_launchAngleText, " <size=32> " + std::to_string(engine::rounding::RoundHalfEvenToInt(launch)));
    SetText(_backSpinText, SpinText(flight->backSpin));
    SetText(_totalSpinText, SpinText(flight->totalSpin));
    // Stored with its sign and unrounded, and before HandnessChange, which turns the arrow by this
    // field.
    _launchAngleCurrent = flight->launchAngle;
    HandnessChange(IsLefty(holder));
}

// Can also run alone when the handedness changes, because the last launch angle is kept in a
// field. An angle of 15 turns the arrow by -15 degrees for a left-hander and by 15 otherwise.
void ClubFaceSidePanelScript::HandnessChange(bool isLefty)
{
    if (isLefty)
    {
        // The left-handed places are fixed values, unlike the right-handed ones, which come from
        // the positions read in Init.
        SetLocal(_launchAngleGroup.Get(), {-205.0f, 71.0f, 0.0f});
        SetLocal(_dropdown.Get(), {107.5f, 101.0f, 0.0f});
        ScaleX(_facePanel.Get(), -1.0f);
        Turn(_launchAngleArrow.Get(), -_launchAngleCurrent);
        return;
    }
    // Each property changed for left-handers is set again here, so switching back and forth leaves
    // nothing behind.
    SetLocal(_launchAngleGroup.Get(), _launchAngleGroupStart);
    SetLocal(_dropdown.Get(), _dropdownStart);
    ScaleX(_facePanel.Get(), 1.0f);
    Turn(_launchAngleArrow.Get(), _launchAngleCurrent);
}

} // namespace hud
