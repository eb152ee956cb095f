/*
 * Builds a small online indicator and keeps its icon colour in step with the login manager's flag
 * by polling. OnEnable colours the icon at once and starts Follow, which repeats UpdateIcon until
 * OnDisable stops it, so a change of the flag can show about half a second late.
 */
#include "app/network/InternetConnectionView.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizedText.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app
{

InternetConnectionView& InternetConnectionView::Build(engine::SceneObject& parent, const std::string& name)
{
    namespace ui = ShellWidgets;
    engine::SceneObject& root = engine::DefaultControls::CreateRect(name, &parent)->Owner();
    engine::Image* icon = engine::DefaultControls::CreateImage("Icon", &root, {14.0f, 14.0f});
    ui::Place(icon->Owner(), {0.0f, 0.5f}, {0.0f, 0.0f}, {14.0f, 14.0f});
    icon->type = engine::Image::Type::Filled;
    icon->fillMethod = engine::Image::FillMethod::Radial360;
    icon->raycastTarget = false;
    engine::Text& label = ui::Label("Label", root, "", 14, ui::TextSecondary());
    label.alignment = engine::TextAnchor::MiddleLeft;
    label.raycastTarget = false;
    engine::RectTransform& rect = *label.Owner().GetComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {1.0f, 0.5f};
    // The label spans its parent less 20 units and is held at the right edge: in a parent 100 wide
    // it covers 20 to 100, leaving the left for the 14-unit icon.
    rect.sizeDelta = {-20.0f, 0.0f};
    rect.anchoredPosition = {0.0f, 0.0f};
    label.Owner().AddComponent<LocalizedText>()->UpdateLocalization("Dashboard_Internet");
    auto* view = root.AddComponent<InternetConnectionView>();
    view->_icon = icon;
    // An OnEnable that ran before _icon was set found no image to colour, so the colour is applied
    // here.
    view->UpdateIcon();
    return *view;
}

// A cloned view must colour its own copy of the icon, not the source's.
void InternetConnectionView::RemapReferences(const engine::CloneMap& map) { _icon = map.Remap(_icon); }

void InternetConnectionView::UpdateIcon()
{
    if (engine::Image* icon = _icon.Get())
        icon->color = accounts::LoginManager::IsInternetAvailable() ? _availableColor : _unavailableColor;
}

void InternetConnectionView::OnEnable()
{
    UpdateIcon();
    StartRoutine(Follow());
}

void InternetConnectionView::OnDisable() { StopAllRoutines(); }

engine::Routine InternetConnectionView::Follow()
{
    for (;;)
    {
        co_await engine::WaitForSeconds(kUpdateIntervalSeconds);
        UpdateIcon();
    }
}

} // namespace app
