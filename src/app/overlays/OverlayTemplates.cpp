/*
 * Builds the shared overlays in code, one function for each kind of template.
 * `RegisterOverlayTemplates` files these builders by name, and `UIData` later asks the registry
 * for an overlay by template name. A builder shapes the root it is given, creates the child
 * widgets and, where the overlay has a view component, stores references to them in its fields.
 * The view depends on those fields: `MenuPopupUI`, for instance, skips a text whose label
 * reference is empty and throws without a button template.
 */
#include "app/overlays/OverlayTemplates.h"

#include "app/core/ExtensionsMethods.h"
#include "app/overlays/BatteryPanelUI.h"
#include "app/overlays/MenuPopupUI.h"
#include "app/overlays/UpgradeRequiredWindowUI.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "device/screens/UnitDisconnectedPopup.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace app
{
namespace
{

// One look for every overlay: a dark card with light text and a blue accent.
constexpr engine::Color kScrim{0.0f, 0.0f, 0.0f, 0.45f};
// Nearly opaque: at alpha 0.97 about 3 percent of what lies behind shows through.
constexpr engine::Color kCard{0.11f, 0.13f, 0.16f, 0.97f};
constexpr engine::Color kTitle{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kBody{0.82f, 0.85f, 0.89f, 1.0f};
constexpr engine::Color kAccent{0.16f, 0.47f, 0.96f, 1.0f};

// Returns the object's rect, adding one when missing, so a builder can size a root that came
// without it.
engine::RectTransform* Rect(engine::SceneObject& object)
{
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect : object.AddComponent<engine::RectTransform>();
}

using ShellWidgets::Stretch;

// Makes a text that starts empty; `position` is an offset from the anchor, with positive y
// upwards.
engine::Text* Label(const char* name, engine::SceneObject* parent, engine::Vector2 size, engine::Vector2 position,
                    int fontSize, const engine::Color& color, engine::TextAnchor alignment)
{
    auto* text = engine::DefaultControls::CreateText(name, parent, "", size);
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = alignment;
    text->GetComponent<engine::RectTransform>()->anchoredPosition = position;
    return text;
}

engine::Image* Card(engine::SceneObject* parent, engine::Vector2 size)
{
    auto* card = engine::DefaultControls::CreateImage("Card", parent, size);
    card->color = kCard;
    return card;
}

// Measured from the card's centre, the parts stack without overlap in its 280 units (140 down to
// -140): header 122 to 78, content 70 to -50, button grid -72 to -120. Moving or enlarging one
// means checking its neighbours.
void BuildMenuPopup(engine::SceneObject& root)
{
    Stretch(root);
    auto* popup = root.AddComponent<MenuPopupUI>();
    auto* scrim = root.AddComponent<engine::Image>(); // catches clicks meant for what lies behind
    scrim->color = kScrim;
    auto* card = Card(&root, {520.0f, 280.0f});
    popup->HeaderLabel = &Label("HeaderLabel", &card->Owner(), {470.0f, 44.0f}, {0.0f, 100.0f}, 26, kTitle,
                                engine::TextAnchor::MiddleCenter)
                              ->Owner();
    engine::Text* content = Label("ContentLabel", &card->Owner(), {470.0f, 120.0f}, {0.0f, 10.0f}, 18, kBody,
                                  engine::TextAnchor::MiddleCenter);
    // A long message (the unit's update notice has three paragraphs) shrinks rather than losing lines.
    content->resizeTextForBestFit = true;
    // The upper bound equals the normal size, so fitting only shrinks, from 18 down to 12.
    content->resizeTextMaxSize = 18;
    content->resizeTextMinSize = 12;
    popup->ContentLabel = &content->Owner();
    auto* grid = engine::DefaultControls::CreateRect("Grid", &card->Owner(), {470.0f, 48.0f});
    grid->anchoredPosition = {0.0f, -96.0f};
    auto* layout = grid->Owner().AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 16.0f;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // With control and expansion off, the copies keep the template's 180 by 44 size. Two of them
    // take 180 + 16 + 180 = 376 of the grid's 470 units; a third would bring that to 572.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    popup->Grid = &grid->Owner();
    // The button template lives switched off inside the popup; copies go under the grid.
    auto* button = engine::DefaultControls::CreateButton("ButtonTemplate", &card->Owner(), "", {180.0f, 44.0f});
    button->GetComponent<engine::Image>()->color = kAccent;
    // `MenuPopupUI::CreateButton` looks up the same "Text" child in each copy and throws without
    // it.
    if (auto* text = button->Owner().FindChild("Text"))
        if (auto* label = text->GetComponent<engine::Text>())
        {
            label->color = kTitle;
            label->fontSize = 18;
        }
    button->Owner().SetActive(false);
    popup->_buttonPrefab = &button->Owner();
}

// Derives the parts from `size`, so both battery variants share one layout. For 120 by 32 the icon
// is 51.2 by 25.6 at x = -30, the fill 44.8 by 19.2 inside it, and the percentage 60 wide at x =
// 26.4.
void BuildBatteryPanel(engine::SceneObject& root, engine::Vector2 size)
{
    Rect(root)->sizeDelta = size;
    auto* ui = root.AddComponent<BatteryPanelUI>();
    // A canvas of its own with an overriding order, so the panel's depth is not tied to the canvas
    // it is built under.
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = BatteryPanelUI::DefaultSortingOrder;
    // An indicator drawn over the screens: taps go through it to the controls below.
    root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    ui->Root = &root;
    auto* icon = engine::DefaultControls::CreateImage("BatteryIcon", &root, {size.y * 1.6f, size.y * 0.8f});
    icon->GetComponent<engine::RectTransform>()->anchoredPosition = {-size.x * 0.25f, 0.0f};
    ui->BatteryIcon = icon;
    auto* fill = engine::DefaultControls::CreateImage("BatteryFill", &icon->Owner(), {size.y * 1.4f, size.y * 0.6f});
    ui->BatteryFill = fill;
    ui->BatteryLevel = &fill->Owner();
    ui->BatteryPercentage = Label("BatteryPercentage", &root, {size.x * 0.5f, size.y}, {size.x * 0.22f, 0.0f}, 16,
                                  kBody, engine::TextAnchor::MiddleLeft);
    auto* charging = engine::DefaultControls::CreateImage("Charging", &root, {size.y * 0.5f, size.y * 0.7f});
    // Half the width less a margin puts it by the left edge: for 120 by 32, -60 + 9.6 = -50.4.
    charging->GetComponent<engine::RectTransform>()->anchoredPosition = {-size.x * 0.5f + size.y * 0.3f, 0.0f};
    charging->Owner().SetActive(false);
    ui->Charging = charging;
    auto* second = engine::DefaultControls::CreateImage("SecondDevice", &root, {size.y * 0.4f, size.y * 0.4f});
    second->color = kAccent;
    // Flush with the right edge: for 120 by 32 the centre is at 60 - 6.4 = 53.6 and half its width
    // is 6.4.
    second->GetComponent<engine::RectTransform>()->anchoredPosition = {size.x * 0.5f - size.y * 0.2f, 0.0f};
    second->Owner().SetActive(false);
    ui->SecondDeviceIndicator = &second->Owner();
}

void BuildUpgradeRequiredWindow(engine::SceneObject& root)
{
    Stretch(root);
    auto* ui = root.AddComponent<UpgradeRequiredWindowUI>();
    // Lies below the component's object, so `UIData::ClearAll` removes it along with that object
    // instead of destroying it separately.
    auto* bubbleRoot = engine::DefaultControls::CreateRect("Root", &root, {0.0f, 0.0f});
    Stretch(bubbleRoot->Owner());
    ui->Root = &bubbleRoot->Owner();
    auto* origin = engine::DefaultControls::CreateRect("Origin", &bubbleRoot->Owner(), {320.0f, 110.0f});
    ui->Origin = &origin->Owner();
    // Card and labels are siblings under `Origin`, so moving `Origin` moves the whole bubble.
    // There is no scrim here and the card is no raycast target, so it leaves taps alone.
    Card(&origin->Owner(), {320.0f, 110.0f})->raycastTarget = false;
    ui->Header = Label("Header", &origin->Owner(), {290.0f, 30.0f}, {0.0f, 28.0f}, 18, kTitle,
                       engine::TextAnchor::MiddleCenter);
    ui->WarningText = Label("WarningText", &origin->Owner(), {290.0f, 60.0f}, {0.0f, -16.0f}, 15, kBody,
                            engine::TextAnchor::MiddleCenter);
}

void BuildUnitDisconnectedPopup(engine::SceneObject& root)
{
    Stretch(root);
    root.AddComponent<engine::Image>()->color = kScrim;
    auto* popup = root.AddComponent<device::UnitDisconnectedPopup>();
    auto* card = Card(&root, {480.0f, 260.0f});
    // The copies made of this template keep the keys and follow the language.
    engine::Text* header =
        Label("Header", &card->Owner(), {440.0f, 40.0f}, {0.0f, 80.0f}, 24, kTitle, engine::TextAnchor::MiddleCenter);
    ExtensionsMethods::SetLocalizedText(*header, "Popup_UnitDisconnectedHeader");
    engine::Text* content =
        Label("Content", &card->Owner(), {440.0f, 70.0f}, {0.0f, 20.0f}, 17, kBody, engine::TextAnchor::MiddleCenter);
    ExtensionsMethods::SetLocalizedText(*content, "Popup_UnitDisconnectedText");
    // The live state of the link while the popup is up: a spinner beside the state's text.
    auto* spinner = engine::DefaultControls::CreateImage("Spinner", &card->Owner(), {22.0f, 22.0f});
    spinner->GetComponent<engine::RectTransform>()->anchoredPosition = {-150.0f, -36.0f};
    spinner->type = engine::Image::Type::Filled;
    spinner->fillMethod = engine::Image::FillMethod::Radial360;
    // Three quarters of the circle, a 270 degree arc: a full disc would show no turning.
    spinner->SetFillAmount(0.75f);
    spinner->raycastTarget = false;
    spinner->Owner().SetActive(false);
    popup->spinSprite = spinner;
    popup->_warningText = Label("WarningText", &card->Owner(), {280.0f, 30.0f}, {0.0f, -36.0f}, 18, kBody,
                                engine::TextAnchor::MiddleCenter);
    auto* close = engine::DefaultControls::CreateButton("CloseButton", &card->Owner(), "", {160.0f, 44.0f});
    if (auto* caption = close->Owner().FindChild("Text"))
        ExtensionsMethods::SetLocalizedText(*caption->GetComponent<engine::Text>(), "Menu_Ok");
    close->GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, -94.0f};
    close->GetComponent<engine::Image>()->color = kAccent;
    popup->_close.emplace_back(close);
}

void BuildDebugPanel(engine::SceneObject& root)
{
    auto* rect = Rect(root);
    // Anchor and pivot both at the top left corner keep the panel inside its parent. With a
    // centred pivot, 130 units would hang out to the left and 60 above.
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 1.0f};
    rect->sizeDelta = {260.0f, 120.0f};
    root.AddComponent<engine::Image>()->color = kCard;
    Label("Title", &root, {240.0f, 30.0f}, {0.0f, 35.0f}, 16, kTitle, engine::TextAnchor::MiddleLeft)->text = "Debug";
}

void BuildLoadingPanel(engine::SceneObject& root)
{
    Stretch(root);
    root.AddComponent<engine::Image>()->color = kCard;
    engine::Text* text = Label("Text", &root, {400.0f, 40.0f}, {0.0f, 0.0f}, 24, kTitle, engine::TextAnchor::MiddleCenter);
    ExtensionsMethods::SetLocalizedText(*text, "Loading_Text");
}

} // namespace

// The names are exact lookup keys: when the registry returns nothing for one,
// `UIData::BuildOverlay` logs an error and that overlay is left out.
void RegisterOverlayTemplates(engine::TemplateRegistry& templates)
{
    templates.Register("Prefabs/MenuPopup", BuildMenuPopup);
    templates.Register("Prefabs/BatteryPanel", [](engine::SceneObject& root) { BuildBatteryPanel(root, {120.0f, 32.0f}); });
    templates.Register("Prefabs/BatteryPanelOld",
                       [](engine::SceneObject& root)
                       {
                           BuildBatteryPanel(root, {130.0f, 34.0f});
                           auto* rect = Rect(root);
                           // Hangs the panel from the parent's top right corner;
                           // `UIData::BuildBatteryPanel` then sets its offset to (-175, -25), 175
                           // units left and 25 down.
                           rect->anchorMin = rect->anchorMax = {1.0f, 1.0f};
                       });
    templates.Register("Prefabs/UpgradeRequiredWindow", BuildUpgradeRequiredWindow);
    templates.Register("Prefabs/DebugPanel", BuildDebugPanel);
    templates.Register("Prefabs/UnitDisconectedPopup", BuildUnitDisconnectedPopup);
    templates.Register("Prefabs/LoadingPanel", BuildLoadingPanel);
}

} // namespace app
