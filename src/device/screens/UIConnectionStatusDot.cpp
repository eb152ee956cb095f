/*
 * Shows the link state as a spinner and a localised label on a chip. The base class calls one
 * state hook per drawing; the hook cancels a pending clearing of the label, sets the spinner and
 * writes the text, and the connected state then starts the routine that blanks the label later.
 * The chip's visibility follows the label's text, so ShowBackground has to run after each change
 * of that text.
 */
#include "device/screens/UIConnectionStatusDot.h"

#include "app/localization/LocalizationManager.h"
#include "app/widgets/animation/SpinningTransform.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/DefaultControls.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace device
{

namespace
{

// The dot draws with these constants and does not read the colour fields of the base class, so
// changing those fields has no effect here.
constexpr engine::Color kDarkGrey{0.1f, 0.1f, 0.1f, 1.0f};
constexpr engine::Color kDarkRed{218.0f / 255.0f, 54.0f / 255.0f, 39.0f / 255.0f, 1.0f};
constexpr engine::Color kGreen{168.0f / 255.0f, 1.0f, 30.0f / 255.0f, 1.0f};
constexpr engine::Color kOrange{1.0f, 153.0f / 255.0f, 0.0f, 1.0f};

} // namespace

UIConnectionStatusDot& UIConnectionStatusDot::Build(engine::SceneObject& parent, const std::string& name)
{
    namespace ui = app::ShellWidgets;
    engine::Image& chip = ui::Panel(name, parent, engine::Color(0.93f, 0.94f, 0.95f, 1.0f));
    chip.raycastTarget = false;
    engine::SceneObject& root = chip.Owner();
    engine::SceneObject& content = engine::DefaultControls::CreateRect("Content", &root)->Owner();
    ui::Anchor(content, {0.0f, 0.0f}, {1.0f, 1.0f}, {8.0f, 0.0f}, {-8.0f, 0.0f});
    engine::RectTransform& spinParent = ui::Place(engine::DefaultControls::CreateRect("SpinParent", &content)->Owner(),
                                                  {0.0f, 0.5f}, {0.0f, 0.0f}, {18.0f, 18.0f});
    engine::Image* spinner = engine::DefaultControls::CreateImage("Spinner", &spinParent.Owner(), {18.0f, 18.0f});
    spinner->type = engine::Image::Type::Filled;
    spinner->fillMethod = engine::Image::FillMethod::Radial360;
    // Three quarters of the circle, 270 of 360 degrees, leaves a gap that makes the turning
    // visible.
    spinner->SetFillAmount(0.75f);
    spinner->raycastTarget = false;
    spinner->Owner().AddComponent<app::SpinningTransform>();
    // The label's left edge sits at the spinner; the spinner step moves it right while it turns.
    engine::Text& label = ui::Label("Label", content, "", 15, kDarkGrey);
    label.alignment = engine::TextAnchor::MiddleLeft;
    label.raycastTarget = false;
    engine::RectTransform& labelRect = *label.Owner().GetComponent<engine::RectTransform>();
    labelRect.anchorMin = {0.0f, 0.0f};
    labelRect.anchorMax = {1.0f, 1.0f};
    labelRect.pivot = {0.0f, 0.5f};
    // With the anchors stretched, this makes the label 25 narrower than its parent, which is the
    // distance Spinner moves it. In a content 120 wide the label is 95 wide: it spans 0 to 95 at
    // rest and 25 to 120 when shifted, so it does not run past the right edge.
    labelRect.sizeDelta = {-25.0f, 0.0f};
    labelRect.anchoredPosition = {0.0f, 0.0f};
    auto* dot = root.AddComponent<UIConnectionStatusDot>();
    dot->_background = &chip;
    dot->spinSprite = spinner;
    dot->connectionLabel = &label;
    dot->spinParentTransform = &spinParent;
    return *dot;
}

void UIConnectionStatusDot::RemapReferences(const engine::CloneMap& map)
{
    spinSprite = map.Remap(spinSprite);
    connectionLabel = map.Remap(connectionLabel);
    spinParentTransform = map.Remap(spinParentTransform);
    _background = map.Remap(_background);
}

// A missing label counts as an empty one. Only the image is disabled and not its object, because
// Build puts the dot on that same object and deactivating it would stop the polling.
void UIConnectionStatusDot::ShowBackground()
{
    const engine::Text* label = connectionLabel.Get();
    if (engine::Image* background = _background.Get())
        background->SetEnabled(label != nullptr && !label->text.empty());
}

void UIConnectionStatusDot::OnEnable()
{
    // A dot coming back into view draws the state it finds: disabling it had cleared its label.
    // The first enabling leaves that to the start and the first evaluation.
    if (_started)
        DrawCurrentStatus();
}

void UIConnectionStatusDot::Start()
{
    _started = true;
    Spinner(false);
    // Written here because the base class starts from NotConnected: if the first evaluation gives
    // that state, nothing has changed and no hook would fill the label.
    if (engine::Text* label = connectionLabel.Get())
        label->text = app::LocalizationManager::GetLocalizedString(disConnectedLabel);
    ShowBackground();
}

// Serves both as the engine's disable callback and as the clearing step of Disappear, so whatever
// is added here also happens when the label times out.
void UIConnectionStatusDot::OnDisable()
{
    Spinner(false);
    if (engine::Text* label = connectionLabel.Get())
        label->text.clear();
    StopAllRoutines();
    _disappear = {};
    ShowBackground();
}

void UIConnectionStatusDot::Spinner(const bool on)
{
    if (engine::Text* label = connectionLabel.Get())
        if (auto* rect = label->Owner().GetComponent<engine::RectTransform>())
            rect->anchoredPosition = on ? engine::Vector2{25.0f, 0.0f} : engine::Vector2{0.0f, 0.0f};
    if (engine::Image* spinner = spinSprite.Get())
    {
        // The rotation is reset on each switch, so the spinner starts from the same angle every
        // time.
        spinner->Owner().GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        spinner->Owner().SetActive(on);
    }
}

void UIConnectionStatusDot::SetLabel(const char* key, const engine::Color& color)
{
    if (engine::Text* label = connectionLabel.Get())
    {
        label->text = app::LocalizationManager::GetLocalizedString(key);
        label->color = color;
    }
    ShowBackground();
}

void UIConnectionStatusDot::StopDisappear()
{
    if (_disappear.IsRunning())
        StopRoutine(_disappear);
    // Cleared even when nothing was running, so no finished routine stays referenced.
    _disappear = {};
}

engine::Routine UIConnectionStatusDot::Disappear()
{
    co_await engine::WaitForSeconds(_disappearWait);
    _disappear = {};
    // The object stays active and the stored state stays Connected, so polling does not bring the
    // text back until the state changes.
    OnDisable();
}

void UIConnectionStatusDot::UpdateNotConnectedState()
{
    StopDisappear();
    Spinner(false);
    if (engine::Image* spinner = spinSprite.Get())
        spinner->color = kDarkRed;
    SetLabel(disConnectedLabel, kDarkRed);
}

void UIConnectionStatusDot::UpdateDiscoveringState()
{
    StopDisappear();
    Spinner(true);
    if (engine::Image* spinner = spinSprite.Get())
        spinner->color = kGreen;
    SetLabel(searchingLabel, kDarkGrey);
}

void UIConnectionStatusDot::UpdateConnectingState()
{
    StopDisappear();
    Spinner(true);
    if (engine::Image* spinner = spinSprite.Get())
        spinner->color = kOrange;
    SetLabel(connectingLabel, kDarkGrey);
}

void UIConnectionStatusDot::UpdateConnectedState()
{
    Spinner(false);
    SetLabel(connectedLabel, kDarkGrey);
    // A redraw while the link is up restarts the wait instead of adding a second one: drawn at 0
    // and again at 3 seconds, the label clears at 8 with the default wait of 5.
    StopDisappear();
    _disappear = StartRoutine(Disappear());
}

// Differs from the connecting state in the label alone.
void UIConnectionStatusDot::UpdateReConnectingState()
{
    StopDisappear();
    Spinner(true);
    if (engine::Image* spinner = spinSprite.Get())
        spinner->color = kOrange;
    SetLabel(reConnectingLabel, kDarkGrey);
}

} // namespace device
