#include "accounts/screens/AccountTexts.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <utility>

namespace accounts::AccountTexts
{

engine::Text& Label(const std::string& name, engine::SceneObject& parent, std::string_view key, int fontSize,
                    engine::Color color)
{
    engine::Text& label = app::ShellWidgets::Label(name, parent, "", fontSize, color);
    if (!key.empty())
        app::ExtensionsMethods::SetLocalizedText(label, key);
    return label;
}

engine::Button& Button(const std::string& name, engine::SceneObject& parent, std::string_view key, engine::Vector2 size,
                       bool primary)
{
    engine::Button& button = app::ShellWidgets::FlatButton(name, parent, "", size, primary);
    Caption(button.Owner(), key);
    return button;
}

engine::Text* Caption(engine::SceneObject& control, std::string_view key, std::string_view child)
{
    engine::SceneObject* holder = control.FindChild(child);
    engine::Text* text = (holder != nullptr ? *holder : control).GetComponent<engine::Text>();
    if (text != nullptr && !key.empty())
        app::ExtensionsMethods::SetLocalizedText(*text, key);
    return text;
}

void ShowKey(engine::Text& text, std::string_view key, std::vector<engine::FormatArg> args)
{
    if (args.empty())
        app::ExtensionsMethods::SetLocalizedText(text, key);
    else
        app::ExtensionsMethods::SetLocalizedTextFormat(text, key, std::move(args));
}

void ShowPlain(engine::Text& text, const std::string& value)
{
    app::ExtensionsMethods::ResetLocalization(text);
    text.text = value;
}

} // namespace accounts::AccountTexts
