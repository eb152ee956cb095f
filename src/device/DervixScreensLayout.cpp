#include "device/DervixScreensLayout.h"

#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace device::DervixScreensLayout
{

namespace ui = app::ShellWidgets;

engine::SceneObject& Sheet(engine::SceneObject& canvas, const std::string& name, float height)
{
    engine::SceneObject& object = engine::DefaultControls::CreateRect(name, &canvas)->Owner();
    ui::Stretch(object);
    engine::Image& dim = ui::Panel("Dim", object, engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    ui::Stretch(dim.Owner());
    engine::Image& card = ui::Panel("Card", object, ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, height});
    return card.Owner();
}

engine::Button& TitleAndClose(engine::SceneObject& card, const std::string& titleKey, const std::string& closeKey)
{
    engine::Text& title = ui::LocalizedLabel("Title", card, titleKey, 26, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    title.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {28.0f, -20.0f}, {440.0f, 40.0f});
    engine::Button& close = ui::LocalizedButton("CloseButton", card, closeKey, {120.0f, 44.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-20.0f, -18.0f}, {120.0f, 44.0f});
    return close;
}

engine::Text& Body(engine::SceneObject& card, const std::string& key, float y, float height)
{
    engine::Text& body = ui::LocalizedLabel("Body", card, key, 18, ui::TextSecondary());
    body.alignment = engine::TextAnchor::UpperLeft;
    body.lineSpacing = 1.2f;
    ui::Place(body.Owner(), {0.0f, 1.0f}, {28.0f, y}, {584.0f, height});
    return body;
}

} // namespace device::DervixScreensLayout
