/*
 * Centres a notice bubble over a calling object, keeps it within the root's rectangle and switches
 * it off when a countdown runs out. `Show` writes the texts, places the bubble and sets the
 * countdown; `Update` drains it and calls `Hide`, which parks the bubble again. The view is looked
 * up through `_ui` on every call, so the timing carries on even while no view is set.
 */
#include "app/overlays/UpgradeRequiredWindowData.h"

#include "app/core/ExtensionsMethods.h"
#include "app/overlays/UpgradeRequiredWindowUI.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app
{

// Passes each reference through the clone map, so that a copied view drives the objects of its own
// copy and not those of its source.
void UpgradeRequiredWindowUI::RemapReferences(const engine::CloneMap& map)
{
    Root = map.Remap(Root);
    Header = map.Remap(Header);
    WarningText = map.Remap(WarningText);
    Origin = map.Remap(Origin);
}

namespace
{

/// Places `origin` so that its pivot lies on a screen point.
void MoveToScreenPoint(engine::SceneObject& origin, engine::Vector2 screenPoint)
{
    auto* rect = origin.GetComponent<engine::RectTransform>();
    auto* parent = origin.Parent();
    if (rect == nullptr || parent == nullptr)
        return;
    // Both points are converted into the parent's space, where their difference can be added to
    // `anchoredPosition`. The shift is measured from the centre of the origin's current screen
    // rectangle.
    const auto current = engine::RectGeometry::ScreenToLocal(*parent, engine::RectGeometry::ScreenRect(origin).Center());
    const auto target = engine::RectGeometry::ScreenToLocal(*parent, screenPoint);
    rect->anchoredPosition = rect->anchoredPosition + (target - current);
}

} // namespace

void UpgradeRequiredWindowData::SetUi(UpgradeRequiredWindowUI* ui) { _ui = ui; }

void UpgradeRequiredWindowData::Show(engine::SceneObject* callerObject, std::string_view header, std::string_view message,
                                     float delay)
{
    // Cleared before the view is checked, so the countdown still ends in `Hide` when there is no
    // view.
    _isHidden = false;
    auto* ui = _ui.Get();
    if (ui == nullptr)
        return;
    if (auto* text = ui->Header.Get())
        ExtensionsMethods::SetLocalizedText(*text, header);
    if (auto* text = ui->WarningText.Get())
        ExtensionsMethods::SetLocalizedText(*text, message);
    if (callerObject != nullptr)
    {
        if (auto* root = ui->Root.Get())
            root->SetActive(true);
        if (auto* origin = ui->Origin.Get())
        {
            const bool hasRect = callerObject->GetComponent<engine::RectTransform>() != nullptr;
            const auto callerRect = engine::RectGeometry::ScreenRect(*callerObject);
            auto anchor = callerRect.Center();
            const auto own = engine::RectGeometry::ScreenRect(*origin);
            if (hasRect)
                anchor.y -= own.height * 0.5f;
            // A caller near the screen's edge still gets the whole bubble on the screen.
            if (auto* root = ui->Root.Get())
            {
                const auto screen = engine::RectGeometry::ScreenRect(*root);
                // The guard keeps the lower bound of `std::clamp` below the upper one, as it
                // requires. With a screen from 0 to 800 and a bubble 200 wide, a centre at 750
                // becomes 700.
                if (screen.width > own.width)
                    anchor.x = std::clamp(anchor.x, screen.XMin() + own.width * 0.5f, screen.XMax() - own.width * 0.5f);
                if (screen.height > own.height)
                    anchor.y = std::clamp(anchor.y, screen.YMin() + own.height * 0.5f, screen.YMax() - own.height * 0.5f);
            }
            MoveToScreenPoint(*origin, anchor);
        }
    }
    if (delay > 0.0f)
        _delayTime = delay;
}

void UpgradeRequiredWindowData::Update(float deltaTime)
{
    _delayTime -= deltaTime;
    // The countdown keeps falling while hidden; the flag limits this to one `Hide` per `Show`.
    if (_delayTime < 0.0f && !_isHidden)
        Hide();
}

void UpgradeRequiredWindowData::Hide()
{
    _isHidden = true;
    // Already below zero, so a following `Show` without a positive delay lasts only until the next
    // `Update`.
    _delayTime = -0.1f;
    auto* ui = _ui.Get();
    if (ui == nullptr)
        return;
    if (auto* root = ui->Root.Get())
        root->SetActive(false);
    if (auto* origin = ui->Origin.Get())
        if (auto* rect = origin->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = engine::Vector2::Zero();
}

} // namespace app
