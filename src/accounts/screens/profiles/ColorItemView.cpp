/*
 * Builds a clickable palette swatch and switches its two marks. Build assembles the widgets and
 * wires the button, Initialize then supplies the colour and the click callback, and UpdateView
 * compares that colour with a reference to pick the mark. The button reads colour and callback at
 * click time, so Initialize can follow Build or be called again.
 */
#include "accounts/screens/profiles/ColorItemView.h"

#include "app/widgets/drawing/DiscIcon.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace accounts
{

namespace ui = app::ShellWidgets;

void ColorItemView::Initialize(const engine::Color& color, std::function<void(const engine::Color&)> onClick)
{
    _itemColor = color;
    _onClick = std::move(onClick);
    if (engine::Image* image = _image.Get())
        image->color = color;
}

void ColorItemView::UpdateView(const engine::Color& reference, const bool used)
{
    const bool selected = SameColor(_itemColor, reference);
    if (engine::SceneObject* label = _selectedLabel.Get())
        label->SetActive(selected);
    if (engine::SceneObject* label = _usedLabel.Get())
        label->SetActive(!selected && used);
}

// Works on the squared distance, so no square root is needed. A gap of 0.000005 in one channel
// gives 2.5e-11 and passes, while one 8-bit step, 1/255 or about 0.0039, gives about 1.5e-5 and
// counts as a different colour.
bool ColorItemView::SameColor(const engine::Color& a, const engine::Color& b)
{
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

ColorItemView& ColorItemView::Build(engine::SceneObject& parent, const std::string& name, const float size)
{
    engine::Image& frame = ui::Panel(name, parent, ui::SurfaceRaised());
    ui::Place(frame.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {size, size});
    auto* button = frame.Owner().AddComponent<engine::Button>();
    button->targetGraphic = &frame;
    auto* item = frame.Owner().AddComponent<ColorItemView>();
    item->_button = button;

    // Leaves an 8-pixel rim of the frame on each side: a size of 84 gives a 68-pixel swatch.
    engine::Image* swatch = engine::DefaultControls::CreateImage("Swatch", &frame.Owner(), {size - 16.0f, size - 16.0f});
    ui::Place(swatch->Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {size - 16.0f, size - 16.0f});
    swatch->sprite = app::DiscIcon::Sprite();
    swatch->type = engine::Image::Type::Filled;
    swatch->fillMethod = engine::Image::FillMethod::Radial360;
    // The frame is the button's target graphic, so the swatch and both marks opt out of raycasts
    // to let clicks reach it.
    swatch->raycastTarget = false;
    item->_image = swatch;

    // Selected: a light ring drawn as a bar under the swatch; used: a dimming veil with a caption.
    engine::Image& selected = ui::Panel("Selected", frame.Owner(), ui::TextPrimary());
    ui::Place(selected.Owner(), {0.5f, 0.0f}, {0.0f, 2.0f}, {size - 24.0f, 5.0f});
    selected.raycastTarget = false;
    item->_selectedLabel = &selected.Owner();
    engine::Image& used = ui::Panel("Used", frame.Owner(), {0.0f, 0.0f, 0.0f, 0.45f});
    ui::Stretch(used.Owner(), 8.0f);
    used.raycastTarget = false;
    engine::Text& usedText = ui::LocalizedLabel("Text", used.Owner(), "MAccounts_InUse", 12, ui::TextPrimary());
    usedText.alignment = engine::TextAnchor::MiddleCenter;
    usedText.fontStyle = engine::FontStyle::Bold;
    ui::Stretch(usedText.Owner());
    item->_usedLabel = &used.Owner();
    // Both marks stay off until the first UpdateView.
    selected.Owner().SetActive(false);
    used.Owner().SetActive(false);

    // The Ref makes a click do nothing once the item is gone; a click before Initialize finds an
    // empty callback and is ignored too.
    button->onClick.AddListener(
        [ref = engine::Ref<ColorItemView>(item)]
        {
            if (ColorItemView* live = ref.Get(); live != nullptr && live->_onClick)
                live->_onClick(live->_itemColor);
        });
    return *item;
}

} // namespace accounts
