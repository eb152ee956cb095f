/*
 * Puts one club on a pressable tile and reports a press together with that club. Init copies the
 * club and writes the labels, while Start attaches the click that runs through Clicked to the
 * picker's callback. Button and label references may be empty, so they are checked before use.
 */
#include "games/improvement/setup/ClubButton.h"

#include "app/core/ClubExtensions.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "simulation/clubs/Club.h"

namespace games
{

namespace
{

constexpr float kEnabledAlpha = 1.0f;
constexpr float kDisabledAlpha = 0.5f;

void SetAlpha(engine::Text* label, float alpha)
{
    if (label != nullptr)
        label->color.a = alpha;
}

} // namespace

void ClubButton::Init(const simulation::ClubInfo& club)
{
    _clubInfo = club;
    // Sets the state both ways, so a tile that last showed a putter becomes pressable again for
    // another club.
    SetInteractable(!app::ClubExtensions::IsPutterClub(club));
    if (engine::Text* name = _clubName.Get())
        name->text = simulation::Club::GetLocalizedClubName(club.ClubName).value_or("");
    // A missing part becomes empty text but the space stays: no brand and model "X1" gives " X1".
    if (engine::Text* brandModel = _clubBrandModel.Get())
        brandModel->text = club.ClubBrand.value_or("") + " " + club.ClubModel.value_or("");
}

void ClubButton::Deinit()
{
    // The callback and the interactable state are left as they are; the next Init sets the state
    // again.
    _clubInfo = simulation::ClubInfo{};
    if (engine::Text* name = _clubName.Get())
        name->text.clear();
    if (engine::Text* brandModel = _clubBrandModel.Get())
        brandModel->text.clear();
}

bool ClubButton::Interactable() const
{
    const engine::Button* button = _button.Get();
    // A tile without a button counts as not interactable, so Clicked then reports nothing.
    return button != nullptr && button->Interactable();
}

void ClubButton::SetInteractable(bool interactable)
{
    const float alpha = interactable ? kEnabledAlpha : kDisabledAlpha;
    SetAlpha(_clubName.Get(), alpha);
    SetAlpha(_clubBrandModel.Get(), alpha);
    if (engine::Button* button = _button.Get())
        button->SetInteractable(interactable);
}

void ClubButton::Reset()
{
    _button = Owner().GetComponentInChildren<engine::Button>(true);
    const auto texts = Owner().GetComponentsInChildren<engine::Text>(true);
    // Depends on the order of the texts found: the first is the name, the second brand and model.
    // With a single text the second reference is cleared.
    _clubName = texts.size() > 0 ? texts[0] : nullptr;
    _clubBrandModel = texts.size() > 1 ? texts[1] : nullptr;
}

void ClubButton::Start()
{
    if (engine::Button* button = _button.Get())
        button->onClick.AddListener(
            [self = engine::Ref<ClubButton>(this)]
            {
                if (ClubButton* live = self.Get())
                    live->Clicked();
            });
}

void ClubButton::Clicked()
{
    // The button raises its click only while interactable; a tile made non-interactable stays
    // silent even when its handler is called directly.
    if (!Interactable() || !OnClick)
        return;
    OnClick(_clubInfo);
}

void ClubButton::RemapReferences(const engine::CloneMap& map)
{
    _button = map.Remap(_button);
    _clubName = map.Remap(_clubName);
    _clubBrandModel = map.Remap(_clubBrandModel);
}

} // namespace games
