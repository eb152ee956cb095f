/*
 * Builds the styled controls that the user and profile dialogs are assembled from, on top of the
 * shell's panels, labels and colours. Each builder creates an object under the given parent,
 * places it and returns a reference, so callers can move it or change it further. Focus and
 * ErrorColors work on fields that already exist.
 */
#include "accounts/screens/users/AccountFormWidgets.h"

#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace accounts::AccountFormWidgets
{

namespace ui = app::ShellWidgets;

engine::Image& Card(engine::SceneObject& parent, const std::string& name, const engine::Vector2 size)
{
    engine::Image& card = ui::Panel(name, parent, ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    return card;
}

// The position suits a large card; a caller with other margins places the title again afterwards,
// as the add-user dialog does.
engine::Text& Title(engine::SceneObject& card, std::string_view key)
{
    engine::Text& title = ui::LocalizedLabel("Title", card, key, 26, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    title.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {32.0f, -22.0f}, {420.0f, 40.0f});
    return title;
}

engine::InputField& Field(engine::SceneObject& parent, const std::string& name, std::string_view placeholderKey,
                          const engine::Vector2 position, const engine::Vector2 size, const bool password)
{
    engine::InputField* field = engine::DefaultControls::CreateInputField(name, &parent, "", size);
    ui::Place(field->Owner(), {0.0f, 1.0f}, position, size);
    if (auto* background = field->Owner().GetComponent<engine::Image>())
        background->color = ui::SurfaceRaised();
    if (engine::Text* text = field->textComponent.Get())
    {
        text->color = ui::TextPrimary();
        text->fontSize = 20;
        // Stretched to the field and then 28 units narrower, so typed text keeps clear of the
        // edges. The hint below gets the same inset, so both line up.
        ui::Stretch(text->Owner(), 0.0f).sizeDelta = {-28.0f, 0.0f};
    }
    // Only a placeholder that is a Text can take the caption; with any other kind the key goes
    // unused.
    if (auto* hint = dynamic_cast<engine::Text*>(field->placeholder.Get()))
    {
        hint->color = ui::TextSecondary();
        hint->fontSize = 20;
        ui::Stretch(hint->Owner(), 0.0f).sizeDelta = {-28.0f, 0.0f};
        ui::LocalizeCaption(hint->Owner(), placeholderKey);
    }
    if (password)
        field->contentType = engine::InputField::ContentType::Password;
    return *field;
}

engine::Toggle& Switch(engine::SceneObject& parent, const std::string& name, std::string_view labelKey,
                       const engine::Vector2 position)
{
    engine::Toggle* toggle = engine::DefaultControls::CreateToggle(name, &parent, "");
    ui::Place(toggle->Owner(), {0.0f, 1.0f}, position, {360.0f, 32.0f});
    if (engine::SceneObject* caption = toggle->Owner().FindChild("Label"))
        if (auto* text = caption->GetComponent<engine::Text>())
        {
            text->color = ui::TextPrimary();
            text->fontSize = 18;
        }
    // The toggle was created with an empty caption; the child named "Label" receives the
    // translated one.
    ui::LocalizeCaption(toggle->Owner(), labelKey, "Label");
    return *toggle;
}

engine::Text& ErrorText(engine::SceneObject& parent, const engine::Vector2 position, const float width)
{
    engine::Text& text = ui::Label("ErrorText", parent, "", 17, ui::Warning());
    text.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(text.Owner(), {0.0f, 1.0f}, position, {width, 48.0f});
    return text;
}

// The caller shows the veil with SetActive on the returned object; the caption stretches with it,
// so it stays centred at any parent size.
engine::SceneObject& WaitPanel(engine::SceneObject& parent)
{
    engine::Image& veil = ui::Panel("WaitPanel", parent, {0.0f, 0.0f, 0.0f, 0.6f});
    ui::Stretch(veil.Owner());
    engine::Text& caption = ui::LocalizedLabel("Text", veil.Owner(), "MAccounts_PleaseWait", 22, ui::TextPrimary());
    caption.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(caption.Owner());
    veil.Owner().SetActive(false);
    return veil.Owner();
}

void Focus(engine::InputField& field)
{
    field.Select();
    // Selecting may already have focused the field, so it is activated only when that did not
    // happen.
    if (!field.IsFocused())
        field.ActivateInputField();
}

// Works on a copy, so the caller's normal colours stay available for restoring. Only the four
// states set here turn red; whatever else the block holds is carried over.
engine::ColorBlock ErrorColors(const engine::ColorBlock& normal)
{
    engine::ColorBlock error = normal;
    const engine::Color red = engine::Color::FromBytes(255, 110, 110);
    error.normalColor = red;
    error.highlightedColor = red;
    error.selectedColor = red;
    error.pressedColor = red;
    return error;
}

} // namespace accounts::AccountFormWidgets
