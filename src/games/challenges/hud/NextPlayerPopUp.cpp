/*
 * Builds a two-line popup and fades it in and out. Create lays out a root with one child group
 * whose CanvasGroup carries the alpha; SetPlayerFade writes the texts and starts the fade in, and
 * TurnOffPopUp fades out and then deactivates the group. Both share the one _fade handle, so a new
 * fade stops the one before it. _isActive is set at once by SetPlayerFade but cleared only when a
 * fade out has run to its end.
 */
#include "games/challenges/hud/NextPlayerPopUp.h"

#include "app/overlays/UIData.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace games::challenges
{

NextPlayerPopUp* NextPlayerPopUp::Create(engine::SceneObject* canvas)
{
    namespace ui = app::ShellWidgets;
    if (canvas == nullptr)
        canvas = engine::SceneObject::FindWithTag(app::UIData::kMainCanvasTag);
    if (canvas == nullptr)
        return nullptr;
    engine::SceneObject* root = &engine::DefaultControls::CreateRect("NextPlayerPopUp", canvas)->Owner();
    ui::Stretch(*root);
    // The first child fades; the popup itself stays active so that the fades can run.
    engine::SceneObject* group = &engine::DefaultControls::CreateRect("Group", root)->Owner();
    ui::Place(*group, {0.5f, 0.5f}, {0.0f, 80.0f}, {420.0f, 130.0f});
    group->AddComponent<engine::CanvasGroup>();
    ui::Stretch(ui::Panel("Background", *group, {0.0f, 0.0f, 0.0f, 0.75f}).Owner());
    auto* popup = root->AddComponent<NextPlayerPopUp>();
    popup->_roundTxt = &ui::Label("RoundText", *group, "", 22, ui::Accent());
    ui::Place(popup->_roundTxt->Owner(), {0.5f, 1.0f}, {0.0f, -14.0f}, {380.0f, 36.0f});
    popup->_playerLabel = &ui::Label("PlayerLabel", *group, "", 32, ui::TextPrimary());
    ui::Place(popup->_playerLabel->Owner(), {0.5f, 1.0f}, {0.0f, -60.0f}, {380.0f, 50.0f});
    // The group is the root's first child by now, so this call can bind _toggleObject; a further
    // Awake then returns early.
    popup->Awake();
    group->SetActive(false);
    return popup;
}

void NextPlayerPopUp::Awake()
{
    if (_toggleObject.Get() != nullptr)
        return;
    // The loop ends after one pass. A child without a CanvasGroup placed ahead of the group would
    // leave _toggleObject null and the fades without effect.
    for (engine::SceneObject* child : Owner().Children())
    {
        _toggleObject = child->GetComponent<engine::CanvasGroup>();
        break;
    }
}

void NextPlayerPopUp::RemapReferences(const engine::CloneMap& map)
{
    // Without this a cloned popup would go on writing to the labels and group of the popup it was
    // copied from.
    _roundTxt = map.Remap(_roundTxt);
    _playerLabel = map.Remap(_playerLabel);
    _toggleObject = map.Remap(_toggleObject);
}

void NextPlayerPopUp::SetPlayerFade(const std::string& round, const std::string& name)
{
    if (engine::Text* text = _roundTxt.Get())
        text->text = round;
    if (engine::Text* text = _playerLabel.Get())
        text->text = name;
    engine::CanvasGroup* group = _toggleObject.Get();
    if (group != nullptr)
    {
        group->alpha = 0.0f;
        group->Owner().SetActive(true);
    }
    _isActive = true;
    // Under an inactive parent no fade starts: the texts are set, but alpha stays 0 until a later
    // call.
    if (Owner().ActiveInHierarchy())
    {
        StopRoutine(_fade);
        _fade = StartRoutine(Fade(true));
    }
}

void NextPlayerPopUp::TurnOffPopUp()
{
    // The flag stays true during a fade out, so a second call restarts that fade from the current
    // alpha.
    if (!_isActive)
        return;
    StopRoutine(_fade);
    _fade = StartRoutine(Fade(false));
}

engine::Routine NextPlayerPopUp::Fade(bool fadeIn)
{
    engine::CanvasGroup* group = _toggleObject.Get();
    if (group == nullptr)
        co_return;
    // Starting from the present alpha avoids a jump: a fade out that interrupts a fade in at 0.4
    // runs from 0.4 to 0.
    const float start = group->alpha;
    const float target = fadeIn ? 1.0f : 0.0f;
    // Twice the frame time per frame: the fade lasts FadeTime.
    for (float t = 0.0f; t < 1.0f; t += engine::Time::DeltaTime() / FadeTime)
    {
        group->alpha = start + t * (target - start);
        co_await engine::WaitForNextFrame();
    }
    // The loop stops short of the target. With FadeTime 0.5 and frames of 0.125 s, t takes 0,
    // 0.25, 0.5 and 0.75, so the last step is made here.
    group->alpha = target;
    if (!fadeIn)
    {
        group->Owner().SetActive(false);
        _isActive = false;
    }
}

float NextPlayerPopUp::Alpha() const
{
    const engine::CanvasGroup* group = _toggleObject.Get();
    // A hidden group counts as fully transparent, whatever alpha it still holds.
    return group != nullptr && group->Owner().ActiveInHierarchy() ? group->alpha : 0.0f;
}

std::string NextPlayerPopUp::RoundText() const
{
    const engine::Text* text = _roundTxt.Get();
    return text != nullptr ? text->text : std::string();
}

std::string NextPlayerPopUp::PlayerText() const
{
    const engine::Text* text = _playerLabel.Get();
    return text != nullptr ? text->text : std::string();
}

} // namespace games::challenges
