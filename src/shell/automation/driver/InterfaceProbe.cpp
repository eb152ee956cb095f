/*
 * Looks up scene objects by slash-separated path, writes the interface out as JSON or plain texts,
 * and works out which screen point a press on an object should use. The dump, the reverse lookup
 * and the search share one path form, root name first, so a path from the dump can be handed back
 * to the search. Nothing is kept between calls: each one walks the loaded scenes or drawing
 * canvases anew. The dump and the aiming rebuild layouts first, while the text listing and the
 * backdrop test take the layout as it stands.
 */
#include "shell/automation/driver/InterfaceProbe.h"

#include "engine/core/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

namespace app::automation
{

namespace
{

using engine::SceneObject;

// The first match wins, so the order matters: an object holding both a Button and an Image is
// reported as "Button", and RectTransform is reached only when no control or graphic matched.
std::string TypeOf(const SceneObject& object)
{
    if (object.GetComponent<engine::Dropdown>())
        return "Dropdown";
    if (object.GetComponent<engine::InputField>())
        return "InputField";
    if (object.GetComponent<engine::Slider>())
        return "Slider";
    if (object.GetComponent<engine::Scrollbar>())
        return "Scrollbar";
    if (object.GetComponent<engine::Toggle>())
        return "Toggle";
    if (object.GetComponent<engine::Button>())
        return "Button";
    if (object.GetComponent<engine::ScrollRect>())
        return "ScrollRect";
    if (object.GetComponent<engine::Text>())
        return "Text";
    if (object.GetComponent<engine::Image>())
        return "Image";
    if (object.GetComponent<engine::RawImage>())
        return "RawImage";
    if (object.GetComponent<engine::Canvas>())
        return "Canvas";
    if (object.GetComponent<engine::RectTransform>())
        return "RectTransform";
    return "SceneObject";
}

// An empty optional leaves the "text" key out of the dump, whereas an empty string still writes
// it, so an empty field can be told from an object without text.
std::optional<std::string> TextOf(const SceneObject& object)
{
    if (const auto* text = object.GetComponent<engine::Text>())
        return text->VisibleText();
    if (const auto* field = object.GetComponent<engine::InputField>())
    {
        // A password never leaves in a dump; the dots show how many characters it has.
        if (field->IsMasked())
            return field->textComponent ? field->textComponent->text : std::string();
        return field->GetText();
    }
    // A control without its own text borrows a label from below it. A button over a "Play" text
    // therefore shows "Play" twice in the dump: once for itself, once for the child.
    if (object.GetComponent<engine::Selectable>() != nullptr)
        if (const auto* label = object.GetComponentInChildren<engine::Text>(false))
            return label->VisibleText();
    return std::nullopt;
}

// Appends parents before their children to one flat array; the nesting survives only in the paths.
// Inactive objects are listed too, with "active" false.
void AddTree(const SceneObject& object, const std::string& path, nlohmann::ordered_json& elements)
{
    nlohmann::ordered_json element{{"path", path}, {"type", TypeOf(object)}, {"active", object.ActiveInHierarchy()}};
    if (const auto text = TextOf(object))
        element["text"] = *text;
    if (const auto* text = object.GetComponent<engine::Text>())
        element["fontSize"] = text->CachedFontSize(); // as last drawn, after best fit
    if (const auto* selectable = object.GetComponent<engine::Selectable>())
        element["interactable"] = selectable->IsInteractable();
    elements.push_back(std::move(element));
    for (const SceneObject* child : object.Children())
        AddTree(*child, path + "/" + child->Name(), elements);
}

void FindCanvases(const SceneObject& object, const std::string& path, nlohmann::ordered_json& elements)
{
    if (const auto* canvas = object.GetComponent<engine::Canvas>(); canvas != nullptr && canvas->IsRootCanvas())
    {
        AddTree(object, path, elements);
        // AddTree has already listed the entire subtree, so searching further down would add
        // elements twice.
        return;
    }
    for (const SceneObject* child : object.Children())
        FindCanvases(*child, path + "/" + child->Name(), elements);
}

void CollectTexts(const SceneObject& object, std::vector<std::string>& texts)
{
    // An inactive object hides its whole branch, but a disabled Text drops only itself and the
    // children are still visited.
    if (!object.ActiveInHierarchy())
        return;
    for (const auto* text : object.GetComponents<engine::Text>())
        if (text->IsActiveAndEnabled())
            texts.push_back(text->VisibleText());
    for (const SceneObject* child : object.Children())
        CollectTexts(*child, texts);
}

// The order is the one LoadedScenes gives. It decides which object FindByPath returns when two
// scenes hold the same path.
std::vector<engine::Scene*> ScenesActiveFirst() { return engine::Engine::Instance().Scenes().LoadedScenes(); }

} // namespace

SceneObject* InterfaceProbe::FindByPath(std::string_view path)
{
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty())
        return nullptr;
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // "Canvas/Panel/Dropdown" splits into the root "Canvas" and the rest "Panel/Dropdown". Without
    // a slash, or with only a trailing one, the rest is empty and the root itself is the answer.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (engine::Scene* scene : ScenesActiveFirst())
        for (SceneObject* root : scene->GetRootObjects())
        {
            if (root->Name() != rootName)
                continue;
            if (rest.empty())
                return root;
            // A miss here does not end the search, since another root of the same name may hold
            // the rest of the path.
            if (SceneObject* found = root->FindChild(rest))
                return found;
        }
    return nullptr;
}

// Siblings of the same name get the same path, so looking the result up again may return a
// different object.
std::string InterfaceProbe::PathOf(const SceneObject& object)
{
    std::string path = object.Name();
    for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
        path = parent->Name() + "/" + path;
    return path;
}

std::string InterfaceProbe::DumpInterface()
{
    engine::LayoutRebuilder::RebuildAll();
    nlohmann::ordered_json elements = nlohmann::ordered_json::array();
    for (const engine::Scene* scene : ScenesActiveFirst())
        for (const SceneObject* root : scene->GetRootObjects())
            FindCanvases(*root, root->Name(), elements);
    const nlohmann::ordered_json tree{{"scene", engine::Engine::Instance().Scenes().ActiveScene().Name()},
                                      {"elements", elements}};
    // With its default settings dump throws when a name or text is not valid UTF-8.
    return tree.dump(2);
}

std::vector<std::string> InterfaceProbe::ShownTexts()
{
    std::vector<std::string> texts;
    for (engine::Canvas* canvas : engine::Canvas::SortedDrawingCanvases())
        if (canvas->IsRootCanvas())
            CollectTexts(canvas->Owner(), texts);
    return texts;
}

// Judged by size alone, not position: on a 1000 x 500 screen an object must measure at least 900 x
// 450, so 1000 x 400 does not count.
bool InterfaceProbe::IsBackdrop(const SceneObject& object)
{
    const engine::Rect area = engine::RectGeometry::ScreenRect(object);
    return area.width >= 0.9f * static_cast<float>(engine::Screen::Width()) &&
           area.height >= 0.9f * static_cast<float>(engine::Screen::Height());
}

// The returned hit is whatever lies on top at the point, which may be another object or null; the
// caller compares it with the object to learn whether the press arrives.
InterfaceProbe::ClickTarget InterfaceProbe::Aim(const SceneObject& object)
{
    engine::LayoutRebuilder::RebuildAll();
    ClickTarget target;
    const engine::Rect area = engine::RectGeometry::ScreenRect(object);
    target.point = area.Center();
    // A control wider than the view it scrolls in (a table row) is pressed on the part a person
    // sees: the middle of what the screen and the clipping views above it leave of it.
    engine::Rect shown = area.Intersection(
        {0.0f, 0.0f, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
    for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
        if (engine::ClipsChildren(*parent))
            shown = shown.Intersection(engine::RectGeometry::ScreenRect(*parent));
    // A row spanning x 0 to 1000 in a view spanning 0 to 400 has its centre at 500, outside the
    // view, so the point moves to 200. If no visible area is left, the centre stays.
    if (!shown.Contains(target.point) && shown.width > 0.0f && shown.height > 0.0f)
        target.point = shown.Center();
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events == nullptr)
        return target;
    target.hit = events->RaycastTop(target.point);
    // A backdrop over the whole screen (the tap outside a panel that closes it) is pressed beside
    // the panel it lies under: near a corner.
    if (!IsBackdrop(object) || target.hit == &object || (target.hit != nullptr && target.hit->IsChildOf(object)))
        return target;
    // Stepping inwards keeps the points off the very edge. An area of 1000 x 500 at the origin is
    // tried at (12, 12), (988, 12), (12, 488) and (988, 488), and the first corner that reaches
    // the object or a descendant wins.
    constexpr float kInset = 12.0f;
    for (const engine::Vector2 corner : {engine::Vector2{area.XMin() + kInset, area.YMin() + kInset},
                                         engine::Vector2{area.XMax() - kInset, area.YMin() + kInset},
                                         engine::Vector2{area.XMin() + kInset, area.YMax() - kInset},
                                         engine::Vector2{area.XMax() - kInset, area.YMax() - kInset}})
        if (engine::SceneObject* hit = events->RaycastTop(corner);
            hit != nullptr && (hit == &object || hit->IsChildOf(object)))
            return {corner, hit};
    // No corner reached the backdrop, so the earlier point is returned with the hit that covers
    // it.
    return target;
}

} // namespace app::automation
