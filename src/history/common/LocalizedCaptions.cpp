/*
 * Ties texts to translation keys, for new labels and for the captions of existing buttons and
 * toggles. Both LocalizeCaption overloads go through one lookup that differs only in the child's
 * name.
 */
#include "history/common/LocalizedCaptions.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace history
{

namespace
{

/// The caption of a default control: the text of its child `childName`.
engine::Text* Localize(engine::SceneObject& control, const char* childName, std::string_view key)
{
    // A missing child and a child without a text component both end as null, which the caller gets
    // back with nothing changed.
    engine::SceneObject* child = control.FindChild(childName);
    engine::Text* caption = child != nullptr ? child->GetComponent<engine::Text>() : nullptr;
    if (caption != nullptr)
        app::ExtensionsMethods::SetLocalizedText(*caption, key);
    return caption;
}

} // namespace

engine::Text& LocalizedLabel(const std::string& name, engine::SceneObject& parent, std::string_view key, int fontSize,
                             engine::Color color)
{
    // Created empty, because the next call supplies the text from the key.
    engine::Text& label = app::ShellWidgets::Label(name, parent, "", fontSize, color);
    app::ExtensionsMethods::SetLocalizedText(label, key);
    return label;
}

engine::Text* LocalizeCaption(engine::Button& button, std::string_view key)
{
    return Localize(button.Owner(), "Text", key);
}

engine::Text* LocalizeCaption(engine::Toggle& toggle, std::string_view key)
{
    return Localize(toggle.Owner(), "Label", key);
}

} // namespace history
