/*
 * Lets one user's profile colour be chosen from a grid of swatches and saved on request. Build
 * creates the card and one item per palette colour, and Init must then name the user so that the
 * marks can be set. A click on a swatch only moves the pending choice and redraws the marks;
 * OnApplyClick writes it to the master user's settings, reports it to the caller and closes the
 * picker.
 */
#include "accounts/screens/profiles/ColorPickerView.h"

#include "accounts/LoginManager.h"
#include "accounts/screens/profiles/ColorItemView.h"
#include "accounts/screens/users/EditUserDialogView.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

constexpr float kSwatchSize = 84.0f;
constexpr float kSwatchGap = 12.0f;
constexpr int kColumns = 6;

} // namespace

ColorPickerView& ColorPickerView::Build(engine::SceneObject& parent)
{
    engine::Image& scrim = ui::Panel("ColorPickerView", parent, {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Stretch(scrim.Owner());
    // Built switched off, so the component wakes once its references are set.
    scrim.Owner().SetActive(false);
    auto* view = scrim.Owner().AddComponent<ColorPickerView>();
    // Falls back to a default-constructed palette when Load yields no value.
    view->_colorSettings = ColorSettings::Load().value_or(ColorSettings{});

    engine::Image& card = ui::Panel("Card", scrim.Owner(), ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 380.0f});
    engine::Text& title = ui::LocalizedLabel("Title", card.Owner(), "MAccounts_ProfileColour", 26, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {32.0f, -24.0f}, {400.0f, 36.0f});
    engine::Button& close =
        ui::LocalizedButton("CloseButton", card.Owner(), "MAccounts_Close", {120.0f, 40.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-24.0f, -22.0f}, {120.0f, 40.0f});
    view->AddBackButton(&close.Owner());

    // Six columns have five gaps between them: 6 * 84 + 5 * 12 = 564, which fits the 640-wide
    // card. The height holds two rows, 2 * 84 + 12 = 180, so room for 12 swatches.
    const float width = kColumns * kSwatchSize + (kColumns - 1) * kSwatchGap;
    auto* items = engine::DefaultControls::CreateRect("Colors", &card.Owner(), {width, 2 * kSwatchSize + kSwatchGap});
    ui::Place(items->Owner(), {0.5f, 1.0f}, {0.0f, -84.0f}, {width, 2 * kSwatchSize + kSwatchGap});
    view->_itemsParent = &items->Owner();

    engine::Button& apply = ui::LocalizedButton("ApplyButton", card.Owner(), "MAccounts_Apply", {240.0f, 52.0f}, true);
    ui::Place(apply.Owner(), {0.5f, 0.0f}, {0.0f, 24.0f}, {240.0f, 52.0f});
    view->_applyButton = &apply;
    // Needs both _colorSettings and _itemsParent, so it has to come after they are set.
    view->CreateColorItems();
    return *view;
}

void ColorPickerView::Awake()
{
    if (engine::Button* apply = _applyButton.Get())
        apply->onClick.AddListener(
            [ref = engine::Ref<ColorPickerView>(this)]
            {
                if (ColorPickerView* live = ref.Get())
                    live->OnApplyClick();
            });
}

void ColorPickerView::CreateColorItems()
{
    engine::SceneObject* parent = _itemsParent.Get();
    // A filled list means the swatches exist already, so a repeated call adds no duplicates.
    if (parent == nullptr || !_colorItemList.empty())
        return;
    const auto& colors = _colorSettings.ProfileColors;
    for (std::size_t i = 0; i < colors.size(); ++i)
    {
        ColorItemView& item = ColorItemView::Build(*parent, "Color" + std::to_string(i + 1), kSwatchSize);
        const auto column = static_cast<float>(i % kColumns);
        const auto row = static_cast<float>(i / kColumns);
        // Replaces the position given by ColorItemView::Build. Rows grow downwards, hence the
        // minus sign: i = 7 falls in column 1, row 1, and lands at (96, -96).
        ui::Place(item.Owner(), {0.0f, 1.0f}, {column * (kSwatchSize + kSwatchGap), -row * (kSwatchSize + kSwatchGap)},
                  {kSwatchSize, kSwatchSize});
        item.Initialize(colors[i],
                        [ref = engine::Ref<ColorPickerView>(this)](const engine::Color& color)
                        {
                            if (ColorPickerView* live = ref.Get())
                                live->OnColorClick(color);
                        });
        _colorItemList.emplace_back(&item);
    }
}

void ColorPickerView::Init(data::User* user, std::function<void(const engine::Color&)> onUserChangeColor,
                           EditUserDialogView* dialog)
{
    // Held as a bare pointer, unlike the dialog, so the user must stay alive until the colour is
    // applied or Init is called again.
    _selectedUser = user;
    _onUserChangeColor = std::move(onUserChangeColor);
    _userDialogView = dialog;
    data::User* master = LoginManager::MasterUser();
    if (user == nullptr || master == nullptr)
        return;
    _userColor = master->Settings().GetUserColor(std::string_view(user->MorvaneId));
    // The pending choice starts at the stored colour, so applying without a click saves the same
    // colour again.
    _selectedColor = _userColor;
    for (const auto& item : _colorItemList)
        if (ColorItemView* live = item.Get())
            live->UpdateView(_userColor, master->Settings().IsColorUsed(live->ItemColor()));
}

void ColorPickerView::OnColorClick(const engine::Color& color)
{
    data::User* master = LoginManager::MasterUser();
    for (const auto& item : _colorItemList)
    {
        ColorItemView* live = item.Get();
        if (live == nullptr)
            continue;
        // IsColorUsed gets only a colour and can't tell who holds it. The user's own stored colour
        // is therefore left out, or it would be marked as taken as soon as another swatch is
        // picked.
        const bool used = master != nullptr && !ColorItemView::SameColor(live->ItemColor(), _userColor) &&
                          master->Settings().IsColorUsed(live->ItemColor());
        live->UpdateView(color, used);
    }
    // Only the pending choice changes here; _userColor keeps the stored colour, which the check
    // above relies on for later clicks.
    _selectedColor = color;
}

void ColorPickerView::OnApplyClick()
{
    data::User* master = LoginManager::MasterUser();
    // Stored before the callback runs, so a listener that reads the settings finds the new colour.
    // The callback is invoked even when there is no master or user and nothing was stored.
    if (master != nullptr && _selectedUser != nullptr)
        master->Settings().SetUserColor(_selectedUser->MorvaneId, _selectedColor);
    if (_onUserChangeColor)
        _onUserChangeColor(_selectedColor);
    // Closed through the navigator, which holds the picker as its current screen.
    app::ScreenController* screens = app::ScreenController::Instance();
    // Back is used only while the picker is the current screen, since otherwise it would act on a
    // different one; in that case the picker hides itself directly.
    if (screens != nullptr && screens->CurrentScreen() == this)
        screens->Back();
    else
        Hide();
}

void ColorPickerView::Show()
{
    app::UIScreen::Show();
    Owner().SetActive(true);
}

void ColorPickerView::Hide()
{
    // Done on every Hide, so the dialog's flag is set whether or not a colour was applied. A
    // dialog that is missing or already gone is skipped.
    if (EditUserDialogView* dialog = _userDialogView.Get())
        dialog->canHideScreen = true;
    app::UIScreen::Hide();
    Owner().SetActive(false);
}

} // namespace accounts
