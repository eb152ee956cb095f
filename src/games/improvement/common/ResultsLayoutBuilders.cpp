/*
 * Supplies the building blocks from which results screens are put together in code: root, header,
 * carry/total switch, graph card and the templates drawn on the plot. A screen starts with
 * `ScreenRoot`, hangs the header and cards on it, and passes the plot returned by `BuildGraphCard`
 * to the template and layer functions. The functions keep no state: the scene holds what they
 * create, and callers get references or pointers to fill in texts, listeners and figures. Several
 * parts are built switched off and wait for the caller to show them.
 */
#include "games/improvement/common/ResultsLayoutBuilders.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/drawing/CoordinateAxisTexture.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "app/widgets/drawing/ShaderImage.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/assets/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <utility>

namespace games::results_layout
{

namespace
{

namespace ui = app::ShellWidgets;

constexpr float kHeaderHeight = 64.0f;
constexpr engine::Vector2 kNavigationSize{44.0f, 40.0f};
// Leaves room for the page label: it is 200 wide and centred, so it ends at 100, while a 44-wide
// button centred at 130 begins at 108.
constexpr float kNavigationX = 130.0f;
constexpr engine::Vector2 kExportSize{110.0f, 40.0f};
constexpr engine::Vector2 kToggleSize{120.0f, 26.0f};
// Toggles 120 wide at 70 to either side of the middle leave a gap of 20 between them.
constexpr float kToggleX = 70.0f;

engine::Button& NavigationButton(engine::SceneObject& header, std::string_view name, const char* label, float x)
{
    // The button's own caption stays empty, because the arrow label added below takes its place.
    engine::Button& button = ui::FlatButton(std::string(name), header, "", kNavigationSize, false);
    ui::Place(button.Owner(), {0.5f, 0.5f}, {x, 0.0f}, kNavigationSize);
    // The arrow: the button's first child, dimmed while the button cannot be used.
    engine::Text& arrow = ui::Label("Arrow", button.Owner(), label, 20, engine::Color::White());
    arrow.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(arrow.Owner());
    // Moves the arrow ahead of the caption the button may already contain; code that takes the
    // first child relies on this.
    arrow.Owner().SetSiblingIndex(0);
    return button;
}

} // namespace

engine::Color PlotColor() { return engine::Color::FromBytes(16, 20, 27); }

engine::Text& Text(const std::string& name, engine::SceneObject& parent, engine::Vector2 anchor, engine::Vector2 at,
                   engine::Vector2 size, int fontSize, engine::Color colour, std::string_view key)
{
    engine::Text& label = ui::Label(name, parent, "", fontSize, colour);
    ui::Place(label.Owner(), anchor, at, size);
    // Labels do not catch the pointer, so a click on the text reaches the control beneath it.
    label.raycastTarget = false;
    // Without a key the label stays empty and the caller writes its text, as for the header's date
    // and page.
    if (!key.empty())
        app::ExtensionsMethods::SetLocalizedText(label, key);
    return label;
}

engine::SceneObject& Rect(const std::string& name, engine::SceneObject& parent)
{
    return engine::DefaultControls::CreateRect(name, &parent)->Owner();
}

engine::SceneObject& ScreenRoot(const std::string& name, engine::SceneObject& parent)
{
    engine::Image& background = ui::Panel(name, parent, ui::Background());
    ui::Stretch(background.Owner());
    // A screen is built hidden, so its parts can be added before anything is visible.
    background.Owner().SetActive(false);
    return background.Owner();
}

Header BuildHeader(engine::SceneObject& root, const HeaderSpec& spec)
{
    Header header;
    engine::Image& panel = ui::Panel("Header", root, ui::Surface());
    // Both anchors lie on the top edge and the lower offset is -64, which gives a strip 64 high
    // that follows the root's width.
    ui::Anchor(panel.Owner(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -kHeaderHeight}, {0.0f, 0.0f});
    engine::SceneObject& bar = panel.Owner();
    header.panel = &bar;
    // The title sits 10 above the bar's middle and the date 16 below it. With heights of 28 and
    // 22, the title ends at -4 and the date begins at -5, so the lines do not overlap.
    header.title = &Text("Title", bar, {0.0f, 0.5f}, {20.0f, 10.0f}, {spec.titleWidth, 28.0f}, 22, ui::TextPrimary(),
                         spec.titleKey);
    header.title->alignment = engine::TextAnchor::MiddleLeft;
    header.date = &Text(std::string(spec.dateName), bar, {0.0f, 0.5f}, {20.0f, -16.0f}, {spec.dateWidth, 22.0f}, 14,
                        ui::TextSecondary());
    header.date->alignment = engine::TextAnchor::MiddleLeft;
    header.page =
        &Text(std::string(spec.pageName), bar, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 28.0f}, 18, ui::TextPrimary());
    header.page->alignment = engine::TextAnchor::MiddleCenter;
    header.prev = &NavigationButton(bar, spec.prevName, "<", -kNavigationX);
    header.next = &NavigationButton(bar, spec.nextName, ">", kNavigationX);
    // The report's format name, the same in every language.
    engine::Button& exportButton = ui::FlatButton(std::string(spec.exportName), bar, "PDF", kExportSize, false);
    ui::Place(exportButton.Owner(), {1.0f, 0.5f}, {-80.0f, 0.0f}, kExportSize);
    header.exportButton = &exportButton;
    engine::Button& close = ui::FlatButton("CloseButton", bar, "X", kNavigationSize, false);
    ui::Place(close.Owner(), {1.0f, 0.5f}, {-8.0f, 0.0f}, kNavigationSize);
    header.close = &close;
    return header;
}

CarryTotalSwitch BuildCarryTotalSwitch(engine::SceneObject& root, std::string_view carryKey, std::string_view totalKey,
                                       float y)
{
    CarryTotalSwitch result;
    result.carry = engine::DefaultControls::CreateToggle("CarryToggle", &root, "", kToggleSize);
    // `y` is given as a positive distance below the root's top edge and negated here: 80 places
    // the toggles at -80.
    ui::Place(result.carry->Owner(), {0.5f, 1.0f}, {-kToggleX, -y}, kToggleSize);
    result.total = engine::DefaultControls::CreateToggle("TotalToggle", &root, "", kToggleSize);
    ui::Place(result.total->Owner(), {0.5f, 1.0f}, {kToggleX, -y}, kToggleSize);
    // The toggles were created with empty captions, so each one's "Label" child gets its colour
    // and key here. A toggle without that child or without a text on it is left as it is.
    for (auto [toggle, key] : {std::pair{result.carry, carryKey}, std::pair{result.total, totalKey}})
        if (engine::SceneObject* label = toggle->Owner().FindChild("Label"))
            if (auto* text = label->GetComponent<engine::Text>())
            {
                text->color = ui::TextPrimary();
                app::ExtensionsMethods::SetLocalizedText(*text, key);
            }
    // Carry is the starting choice. Setting both states without notification keeps listeners from
    // taking the setup for a user's choice.
    result.carry->SetIsOnWithoutNotify(true);
    result.total->SetIsOnWithoutNotify(false);
    return result;
}

engine::Image& ExportProgressBar(engine::SceneObject& root, const std::string& name)
{
    engine::Image& progress = ui::Panel(name, root, ui::Accent());
    // A strip 6 high along the root's bottom edge, as wide as the root.
    ui::Anchor(progress.Owner(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 6.0f});
    // The bar grows sideways; the export that shows it also has to set how much is filled.
    progress.fillMethod = engine::Image::FillMethod::Horizontal;
    progress.Owner().SetActive(false);
    return progress;
}

engine::SceneObject& BlockPanel(engine::SceneObject& root, float alpha)
{
    // `alpha` sets how strongly the panel darkens the screen: 0 leaves it clear, 1 covers it in
    // black. Unlike the labels and templates here, its `raycastTarget` is left as `ui::Panel` sets
    // it.
    engine::Image& block = ui::Panel("BlockPanel", root, engine::Color{0.0f, 0.0f, 0.0f, alpha});
    ui::Stretch(block.Owner());
    block.Owner().SetActive(false);
    return block.Owner();
}

GraphCard BuildGraphCard(engine::SceneObject& body, const std::string& cardName, const std::string& plotName,
                         engine::Vector2 anchorMax, engine::Vector2 min, engine::Vector2 max, engine::Vector2 plotMin,
                         engine::Vector2 plotMax)
{
    engine::Image& card = ui::Panel(cardName, body, ui::Surface());
    // The lower-left anchor is fixed and `anchorMax` decides the rest. With {0, 0} the offsets
    // give a fixed size, so min {20, 20} and max {420, 320} make a card of 400 by 300; with {1, 1}
    // the card stretches with the body.
    engine::RectTransform& cardRect = ui::Anchor(card.Owner(), {0.0f, 0.0f}, anchorMax, min, max);
    engine::Image& plot = ui::Panel(plotName, card.Owner(), PlotColor());
    // The plot stretches with the card, so its offsets act as margins: {10, 10} and {-10, -10}
    // leave 10 on every side.
    ui::Anchor(plot.Owner(), {0.0f, 0.0f}, {1.0f, 1.0f}, plotMin, plotMax);
    return {&cardRect, &plot.Owner()};
}

engine::Image& PointTemplate(const std::string& name, engine::SceneObject& plot, engine::Vector2 anchor,
                             engine::Vector2 size, engine::Color colour)
{
    engine::Image& image = ui::Panel(name, plot, colour);
    ui::Place(image.Owner(), anchor, {0.0f, 0.0f}, size);
    // With the pivot in the centre, a position given to a clone marks the middle of the point and
    // not one of its edges.
    image.Owner().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    image.raycastTarget = false;
    // Only a pattern for cloning: the template itself stays hidden, and each clone is switched on
    // once it is placed.
    image.Owner().SetActive(false);
    return image;
}

engine::Text& DistanceMarkerTemplate(engine::SceneObject& plot)
{
    engine::Text& marker = ui::Label("DistanceMarkerTemplate", plot, "", 12, ui::TextSecondary());
    // Anchored to the plot's lower-left corner, so marker positions are counted from there.
    ui::Place(marker.Owner(), {0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 18.0f});
    marker.raycastTarget = false;
    marker.Owner().SetActive(false);
    return marker;
}

app::CoordinateAxisTexture& AxisTexture(engine::SceneObject& plot)
{
    engine::SceneObject& axisObject = Rect("AxisTexture", plot);
    ui::Stretch(axisObject);
    // The raw image is put on the object first, so it is already there when the axis component is
    // added.
    axisObject.AddComponent<engine::RawImage>()->raycastTarget = false;
    return *axisObject.AddComponent<app::CoordinateAxisTexture>();
}

app::EllipseImage& EllipseLayer(engine::SceneObject& plot, const std::string& name, bool shown)
{
    engine::SceneObject& holder = Rect(name, plot);
    ui::Stretch(holder);
    // The template is a child of the layer and is stretched like it, so it covers the same area as
    // the plot.
    engine::SceneObject* templateObject = engine::SceneObject::Create("EllipseTemplate", &holder);
    ui::Stretch(*templateObject);
    auto* ellipseTemplate = templateObject->AddComponent<app::ShaderImage>();
    // Each layer gets a material of its own, so a change made to one layer's material does not
    // reach another's.
    ellipseTemplate->material = std::make_shared<engine::Material>(std::string(app::ShaderImage::kEllipseShader));
    ellipseTemplate->raycastTarget = false;
    templateObject->SetActive(false);
    auto* ellipse = holder.AddComponent<app::EllipseImage>();
    ellipse->ellipseTemplate = ellipseTemplate;
    // Switches the layer as a whole; the template inside stays off even when `shown` is true.
    holder.SetActive(shown);
    return *ellipse;
}

} // namespace games::results_layout
