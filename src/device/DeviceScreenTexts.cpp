#include "device/DeviceScreenTexts.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace device::DeviceScreenTexts
{

engine::Text& Label(const std::string& name, engine::SceneObject& parent, std::string_view key, int fontSize,
                    engine::Color color)
{
    engine::Text& label = app::ShellWidgets::Label(name, parent, "", fontSize, color);
    app::ExtensionsMethods::SetLocalizedText(label, key);
    return label;
}

engine::Button& Button(const std::string& name, engine::SceneObject& parent, std::string_view key, engine::Vector2 size,
                       bool primary)
{
    engine::Button& button = app::ShellWidgets::FlatButton(name, parent, "", size, primary);
    Caption(button.Owner(), "Text", key);
    return button;
}

void Caption(engine::SceneObject& control, std::string_view child, std::string_view key)
{
    engine::SceneObject* object = control.FindChild(child);
    if (object == nullptr)
        return;
    if (engine::Text* text = object->GetComponent<engine::Text>())
        app::ExtensionsMethods::SetLocalizedText(*text, key);
}

} // namespace device::DeviceScreenTexts
