/*
 * Builds the shared pieces of the account screens: stock engine controls are created under the
 * given parent and then restyled with the colours and layout helpers of `app::ShellWidgets`. Each
 * function returns the component it made, so a caller can place it or listen to it. The text field
 * and the check box come back sized but not placed, while the root, the card and the heading are
 * already laid out.
 */
#include "accounts/screens/login/LoginWidgets.h"

#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace accounts::LoginWidgets
{

namespace ui = app::ShellWidgets;

engine::InputField& TextInput(engine::SceneObject& parent, const std::string& name, std::string_view placeholderKey,
                              engine::Vector2 size, engine::InputField::ContentType type)
{
    engine::InputField* field = engine::DefaultControls::CreateInputField(name, &parent, "", size);
    field->contentType = type;
    field->lineType = engine::InputField::LineType::SingleLine;
    // Long texts run past the right edge and are cut there rather than wrapping over the form.
    field->Owner().AddComponent<engine::RectMask2D>();
    if (auto* background = field->Owner().GetComponent<engine::Image>())
        background->color = ui::SurfaceRaised();
    // Both child texts get the same size and inset, so typed text appears where the placeholder
    // stood; only the colour differs. A child that is missing or carries no `Text` is skipped.
    for (const char* part : {"Text", "Placeholder"})
    {
        engine::SceneObject* child = field->Owner().FindChild(part);
        auto* text = child != nullptr ? child->GetComponent<engine::Text>() : nullptr;
        if (text == nullptr)
            continue;
        text->fontSize = 20;
        text->color = std::string_view(part) == "Text" ? ui::TextPrimary() : ui::TextSecondary();
        text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        // The texts take no pointer hits, so a click on them goes to the field itself.
        text->raycastTarget = false;
        if (auto* rect = child->GetComponent<engine::RectTransform>())
            rect->sizeDelta = {-28.0f, 0.0f};
    }
    ui::LocalizeCaption(field->Owner(), placeholderKey, "Placeholder");
    return *field;
}

engine::Toggle& CheckBox(engine::SceneObject& parent, const std::string& name, std::string_view labelKey,
                         engine::Vector2 size)
{
    engine::Toggle* toggle = engine::DefaultControls::CreateToggle(name, &parent, "", size);
    // Set without raising the change event, since this is a starting state and not a choice by the
    // user.
    toggle->SetIsOnWithoutNotify(false);
    if (engine::SceneObject* text = toggle->Owner().FindChild("Label"))
    {
        auto* caption = text->GetComponent<engine::Text>();
        caption->color = ui::TextPrimary();
        caption->fontSize = 18;
    }
    if (engine::SceneObject* box = toggle->Owner().FindChild("Background"))
        box->GetComponent<engine::Image>()->color = ui::SurfaceRaised();
    // The mark is a child of the box, so it is looked up by path.
    if (engine::SceneObject* mark = toggle->Owner().FindChild("Background/Checkmark"))
        mark->GetComponent<engine::Image>()->color = ui::Accent();
    ui::LocalizeCaption(toggle->Owner(), labelKey, "Label");
    return *toggle;
}

engine::Image& ScreenRoot(engine::SceneObject& parent, const std::string& name)
{
    engine::Image& root = ui::Panel(name, parent, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    ui::Stretch(root.Owner());
    return root;
}

engine::Image& Card(engine::SceneObject& parent, const std::string& name, engine::Vector2 size)
{
    engine::Image& card = ui::Panel(name, parent, ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    return card;
}

engine::Text& Heading(engine::SceneObject& card, std::string_view key, float y)
{
    engine::Text& heading = ui::LocalizedLabel("Heading", card, key, 32, ui::TextPrimary());
    heading.fontStyle = engine::FontStyle::Bold;
    // `y` counts from the card's top edge and is negative going down: -28 puts the heading 28
    // units below it.
    ui::Place(heading.Owner(), {0.0f, 1.0f}, {32.0f, y}, {440.0f, 44.0f});
    return heading;
}

} // namespace accounts::LoginWidgets
