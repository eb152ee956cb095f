/*
 * Makes the form's controls from the engine's default ones, gives them the application's look and
 * places them from the parent's top-left corner. The field builders create the error frame before
 * the control, so that the frame lies behind it and shows only as a border. The new objects belong
 * to the scene tree, and callers get references to them. `SetErrorMode` later switches a finished
 * field between its normal and error look, using the frame, caption and text that the builders
 * handed out.
 */
#include "accounts/screens/registration/RegistrationWidgets.h"

#include "accounts/screens/registration/RegistrationColors.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace accounts::RegistrationWidgets
{

namespace
{

namespace ui = app::ShellWidgets;

/// The light box of a field: dark text on it reads well on the dark cards.
engine::Color FieldColor() { return engine::Color::FromBytes(226, 231, 238); }

// The caption's strip at the top of a field; the value's text gets the height that remains. In a
// field 56 high that is 56 - 18 - 6 = 32.
constexpr float kCaptionHeight = 18.0f;
constexpr float kFrameWidth = 3.0f;

} // namespace

// Takes the control's own position and size and grows them by the border on every side. A field at
// (40, -100) of 500 x 56 gets a frame at (37, -97) of 506 x 62.
engine::SceneObject& ErrorFrame(engine::SceneObject& parent, const std::string& name, engine::Vector2 position,
                                engine::Vector2 size)
{
    engine::Image& frame = ui::Panel(name, parent, RegistrationColors::ErrorFillColor());
    ui::Place(frame.Owner(), {0.0f, 1.0f}, {position.x - kFrameWidth, position.y + kFrameWidth},
              {size.x + 2.0f * kFrameWidth, size.y + 2.0f * kFrameWidth});
    // The frame is decoration, so it must not catch pointer input meant for the controls.
    frame.raycastTarget = false;
    frame.Owner().SetActive(false);
    return frame.Owner();
}

// The caption and the text are both children of the input's object, so they move with it; the
// error frame is a sibling and has to be moved separately.
FormField TextField(engine::SceneObject& parent, const std::string& name, std::string_view captionKey,
                    engine::Vector2 position, engine::Vector2 size)
{
    FormField field;
    field.errorFrame = &ErrorFrame(parent, name + "Error", position, size);
    engine::InputField* input = engine::DefaultControls::CreateInputField(name, &parent, "", size);
    ui::Place(input->Owner(), {0.0f, 1.0f}, position, size);
    if (auto* background = input->Owner().GetComponent<engine::Image>())
        background->color = FieldColor();
    engine::Text* text = input->textComponent.Get();
    text->fontSize = 20;
    text->color = RegistrationColors::NormalTextColor();
    // Typed text is shown as typed, never read as markup.
    text->supportRichText = false;
    engine::RectTransform& textRect =
        ui::Place(text->Owner(), {0.0f, 0.0f}, {12.0f, 4.0f}, {size.x - 24.0f, size.y - kCaptionHeight - 6.0f});
    // With the pivot in the lower left corner, the offset of (12, 4) is the distance of that
    // corner from the field's. Set after `Place`, so that it has the last word.
    textRect.pivot = {0.0f, 0.0f};
    // The caption inside the box tells what to enter, so the default hint is not needed.
    if (auto* hint = input->Owner().FindChild("Placeholder"))
        hint->SetActive(false);
    engine::Text& label =
        ui::LocalizedLabel("Caption", input->Owner(), captionKey, 13, RegistrationColors::NormalTextColor());
    label.fontStyle = engine::FontStyle::Bold;
    ui::Place(label.Owner(), {0.0f, 1.0f}, {12.0f, -4.0f}, {size.x - 24.0f, kCaptionHeight});
    field.input = input;
    field.caption = &label;
    return field;
}

// Both reference parameters are outputs, and whatever they held before is replaced.
engine::Dropdown& DropdownField(engine::SceneObject& parent, const std::string& name, std::string_view captionKey,
                                engine::Vector2 position, engine::Vector2 size, engine::Ref<engine::Text>& fieldCaption,
                                engine::Ref<engine::SceneObject>& errorFrame)
{
    errorFrame = &ErrorFrame(parent, name + "Error", position, size);
    engine::Dropdown* dropdown = engine::DefaultControls::CreateDropdown(name, &parent, size);
    ui::Place(dropdown->Owner(), {0.0f, 1.0f}, position, size);
    if (auto* background = dropdown->Owner().GetComponent<engine::Image>())
        background->color = FieldColor();
    if (engine::Text* shown = dropdown->captionText.Get())
    {
        shown->fontSize = 20;
        shown->color = RegistrationColors::NormalTextColor();
        shown->supportRichText = false;
        // The text ends 48 units before the right edge (12 + 440 = 452 of 500), where a text field
        // leaves only 12.
        ui::Place(shown->Owner(), {0.0f, 0.0f}, {12.0f, 4.0f}, {size.x - 60.0f, size.y - kCaptionHeight - 6.0f})
            .pivot = {0.0f, 0.0f};
    }
    if (engine::Text* item = dropdown->itemText.Get())
    {
        item->fontSize = 18;
        // Options in the open list are shown literally too, like the chosen value.
        item->supportRichText = false;
    }
    // The open list covers a good part of the page, so its options are easy to reach.
    if (engine::RectTransform* list = dropdown->templateRect.Get())
        list->sizeDelta = {0.0f, 300.0f};
    engine::Text& label =
        ui::LocalizedLabel("FieldCaption", dropdown->Owner(), captionKey, 13, RegistrationColors::NormalTextColor());
    label.fontStyle = engine::FontStyle::Bold;
    ui::Place(label.Owner(), {0.0f, 1.0f}, {12.0f, -4.0f}, {size.x - 24.0f, kCaptionHeight});
    fieldCaption = &label;
    return *dropdown;
}

// The default label is created empty and then takes its text from the key, so it follows the
// language.
engine::Toggle& Toggle(engine::SceneObject& parent, const std::string& name, std::string_view labelKey,
                       engine::Vector2 position, engine::Vector2 size)
{
    engine::Toggle* toggle = engine::DefaultControls::CreateToggle(name, &parent, "", size);
    ui::Place(toggle->Owner(), {0.0f, 1.0f}, position, size);
    if (auto* text = toggle->Owner().FindChild("Label"))
        if (auto* caption = text->GetComponent<engine::Text>())
        {
            caption->fontSize = 19;
            caption->color = ui::TextPrimary();
        }
    ui::LocalizeCaption(toggle->Owner(), labelKey, "Label");
    // Starts switched off whatever the default control's state, without telling listeners of a
    // change.
    toggle->SetIsOnWithoutNotify(false);
    return *toggle;
}

engine::Button& Button(engine::SceneObject& parent, const std::string& name, std::string_view labelKey,
                       engine::Vector2 position, bool primary, engine::Vector2 size)
{
    engine::Button& button = ui::LocalizedButton(name, parent, labelKey, size, primary);
    ui::Place(button.Owner(), {0.0f, 1.0f}, position, size);
    return button;
}

// The title takes the strip from 28 to 72 units below the top, so a page's controls should start
// lower. The page is returned inactive, and its user has to activate it.
engine::SceneObject& Page(engine::SceneObject& parent, const std::string& name, std::string_view titleKey)
{
    engine::RectTransform* rect = engine::DefaultControls::CreateRect(name, &parent);
    ui::Stretch(rect->Owner());
    engine::Text& heading = ui::LocalizedLabel("Title", rect->Owner(), titleKey, 30, ui::TextPrimary());
    heading.fontStyle = engine::FontStyle::Bold;
    ui::Place(heading.Owner(), {0.0f, 1.0f}, {40.0f, -28.0f}, {900.0f, 44.0f});
    rect->Owner().SetActive(false);
    return rect->Owner();
}

// Uses the secondary text colour; a caller that wants another sets it on the returned label.
engine::Text& Label(engine::SceneObject& parent, const std::string& name, std::string_view key, int fontSize,
                    engine::Vector2 position, engine::Vector2 size)
{
    engine::Text& label = ui::LocalizedLabel(name, parent, key, fontSize, ui::TextSecondary());
    ui::Place(label.Owner(), {0.0f, 1.0f}, position, size);
    return label;
}

// The frame and each text may be null and are then skipped. Clearing an error gives every text the
// normal field colour, not the one it had before, so pass only texts that normally have that
// colour.
void SetErrorMode(engine::SceneObject* errorFrame, const std::vector<engine::Text*>& texts, bool on)
{
    if (errorFrame != nullptr)
    {
        errorFrame->SetActive(on);
        if (on)
            for (engine::Image* image : errorFrame->GetComponentsInChildren<engine::Image>(true))
                image->color = RegistrationColors::ErrorFillColor();
    }
    for (engine::Text* text : texts)
        if (text != nullptr)
            text->color = on ? RegistrationColors::ErrorTextColor() : RegistrationColors::NormalTextColor();
}

void SetErrorMode(const FormField& field, bool on)
{
    // Checks the input before reaching for its text, so a `FormField` that was never filled does
    // no harm here.
    engine::Text* text = field.input.Get() != nullptr ? field.input->textComponent.Get() : nullptr;
    SetErrorMode(field.errorFrame.Get(), {field.caption.Get(), text}, on);
}

} // namespace accounts::RegistrationWidgets
