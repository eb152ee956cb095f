#include "app/overlays/UpgradeRequiredWindowData.h"

#include "app/core/ExtensionsMethods.h"
#include "app/overlays/UpgradeRequiredWindowUI.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"

namespace app
{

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
    const auto current = engine::RectGeometry::ScreenToLocal(*parent, engine::RectGeometry::ScreenRect(origin).Center());
    const auto target = engine::RectGeometry::ScreenToLocal(*parent, screenPoint);
    rect->anchoredPosition = rect->anchoredPosition + (target - current);
}

} // namespace

void UpgradeRequiredWindowData::SetUi(UpgradeRequiredWindowUI* ui) { _ui = ui; }

void UpgradeRequiredWindowData::Show(engine::SceneObject* callerObject, std::string_view header, std::string_view message,
                                     float delay)
{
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
            if (hasRect)
                anchor.y -= engine::RectGeometry::ScreenRect(*origin).height * 0.5f;
            MoveToScreenPoint(*origin, anchor);
        }
    }
    if (delay > 0.0f)
        _delayTime = delay;
}

void UpgradeRequiredWindowData::Update(float deltaTime)
{
    _delayTime -= deltaTime;
    if (_delayTime < 0.0f && !_isHidden)
        Hide();
}

void UpgradeRequiredWindowData::Hide()
{
    _isHidden = true;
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
