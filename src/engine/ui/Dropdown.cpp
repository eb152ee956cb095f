#include "engine/ui/Dropdown.h"

#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine
{

namespace
{

constexpr int kListSortingOrder = 30000;

/// The path of names from `ancestor` down to `object` ("" for the ancestor itself).
std::string RelativePath(const SceneObject& ancestor, const SceneObject& object)
{
    std::string path;
    for (const SceneObject* current = &object; current != nullptr && current != &ancestor; current = current->Parent())
        path = path.empty() ? current->Name() : current->Name() + "/" + path;
    return path;
}

SceneObject* FindRelative(SceneObject& root, const std::string& path)
{
    return path.empty() ? &root : root.FindChild(path);
}

} // namespace

void DropdownItem::RemapReferences(const CloneMap& map)
{
    text = map.Remap(text);
    image = map.Remap(image);
    toggle = map.Remap(toggle);
}

void Dropdown::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    templateRect = map.Remap(templateRect);
    captionText = map.Remap(captionText);
    captionImage = map.Remap(captionImage);
    itemText = map.Remap(itemText);
    itemImage = map.Remap(itemImage);
    _list.Reset();
    _blocker.Reset();
    _items.clear();
}

void Dropdown::SetValue(int value) { Set(value, true); }

void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify)
{
    const int clamped = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (clamped == _value)
        return;
    _value = clamped;
    RefreshShownValue();
    if (notify)
        onValueChanged.Invoke(_value);
}

void Dropdown::AddOptions(const std::vector<OptionData>& added)
{
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& added)
{
    for (const std::string& text : added)
        options.emplace_back(text);
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    const OptionData shown = !options.empty() && _value >= 0 && _value < static_cast<int>(options.size())
                                 ? options[static_cast<std::size_t>(_value)]
                                 : OptionData();
    if (Text* caption = captionText.Get())
        caption->text = shown.text;
    if (Image* image = captionImage.Get())
    {
        image->sprite = shown.image;
        image->SetEnabled(shown.image != nullptr);
    }
}

bool Dropdown::IsExpanded() const { return _list.IsAlive() && !_hiding; }

void Dropdown::OnPointerClick(PointerEventData&) { Show(); }

void Dropdown::OnSubmit() { Show(); }

void Dropdown::Show()
{
    if (!IsActiveAndEnabled() || !IsInteractable() || _list.IsAlive())
        return;
    RectTransform* templateTransform = templateRect.Get();
    if (templateTransform == nullptr)
    {
        EngineLog::Error("Dropdown '" + Owner().Name() + "' has no template");
        return;
    }
    SceneObject& templateObject = templateTransform->Owner();
    Toggle* itemToggle = templateObject.GetComponentInChildren<Toggle>(true);
    if (itemToggle == nullptr || &itemToggle->Owner() == &templateObject)
    {
        EngineLog::Error("Dropdown '" + Owner().Name() +
                         "': the template needs a child with a Toggle component serving as the item");
        return;
    }
    const std::string itemPath = RelativePath(templateObject, itemToggle->Owner());
    const std::string textPath = itemText ? RelativePath(itemToggle->Owner(), itemText->Owner()) : std::string();
    const std::string imagePath = itemImage ? RelativePath(itemToggle->Owner(), itemImage->Owner()) : std::string();
    const bool hasText = itemText.IsAlive();
    const bool hasImage = itemImage.IsAlive();

    SceneObject* list = CreateDropdownList(templateObject);
    if (list == nullptr)
        return;
    _list = list;
    _hiding = false;
    _fadeElapsed = 0.0f;
    auto* canvas = list->GetComponent<Canvas>();
    if (canvas == nullptr)
        canvas = list->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kListSortingOrder;
    auto* group = list->GetComponent<CanvasGroup>();
    if (group == nullptr)
        group = list->AddComponent<CanvasGroup>();
    group->alpha = alphaFadeSpeed > 0.0f ? 0.0f : 1.0f;

    SceneObject* itemObject = FindRelative(*list, itemPath);
    auto* itemTemplate = itemObject->GetComponent<DropdownItem>();
    if (itemTemplate == nullptr)
        itemTemplate = itemObject->AddComponent<DropdownItem>();
    itemTemplate->toggle = itemObject->GetComponent<Toggle>();
    if (hasText)
        if (SceneObject* textObject = FindRelative(*itemObject, textPath))
            itemTemplate->text = textObject->GetComponent<Text>();
    if (hasImage)
        if (SceneObject* imageObject = FindRelative(*itemObject, imagePath))
            itemTemplate->image = imageObject->GetComponent<Image>();

    std::vector<DropdownItem*> items;
    for (std::size_t i = 0; i < options.size(); ++i)
    {
        DropdownItem* item = AddItem(options[i], static_cast<int>(i) == _value, *itemTemplate, items);
        if (item == nullptr || item->toggle.Get() == nullptr)
            continue;
        const int index = static_cast<int>(i);
        const Ref<Dropdown> self(this);
        item->toggle->onValueChanged.AddListener(
            [self, index](bool)
            {
                if (Dropdown* dropdown = self.Get())
                    dropdown->OnSelectItem(index);
            });
    }
    itemObject->SetActive(false);

    // The rows stack from the template item's place downwards; the content takes their height.
    const float itemHeight = RectGeometry::Size(*itemObject).y;
    auto* itemRect = itemObject->GetComponent<RectTransform>();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (auto* rect = items[i]->Owner().GetComponent<RectTransform>(); rect != nullptr && itemRect != nullptr)
            rect->anchoredPosition.y = itemRect->anchoredPosition.y - itemHeight * static_cast<float>(i);
    if (SceneObject* content = itemObject->Parent())
        RectGeometry::SetSizeWithCurrentAnchors(*content, 1, itemHeight * static_cast<float>(items.size()));
    _items.clear();
    for (DropdownItem* item : items)
        _items.emplace_back(item);

    SceneObject& root = canvas->RootCanvas().Owner();
    // One blocker a list: one left by a list that went without closing goes first.
    RemoveBlocker();
    if (SceneObject* blocker = CreateBlocker(root))
        _blocker = blocker;
}

SceneObject* Dropdown::CreateDropdownList(SceneObject& templateObject)
{
    SceneObject* list = Instantiate(templateObject, templateObject.Parent());
    if (list == nullptr)
        return nullptr;
    list->SetName("Dropdown List");
    list->SetActive(true);
    return list;
}

void Dropdown::DestroyDropdownList(SceneObject& list) { Destroy(&list); }

SceneObject* Dropdown::CreateBlocker(SceneObject& rootCanvas)
{
    SceneObject* blocker = SceneObject::Create("Blocker", &rootCanvas);
    auto* rect = blocker->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    auto* canvas = blocker->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kListSortingOrder - 1;
    auto* image = blocker->AddComponent<Image>();
    image->color = Color::Clear();
    auto* button = blocker->AddComponent<Button>();
    button->transition = Selectable::Transition::None;
    const Ref<Dropdown> self(this);
    button->onClick.AddListener(
        [self]()
        {
            if (Dropdown* dropdown = self.Get())
                dropdown->Hide();
        });
    return blocker;
}

void Dropdown::DestroyBlocker(SceneObject& blocker) { Destroy(&blocker); }

DropdownItem* Dropdown::AddItem(const OptionData& data, bool selected, DropdownItem& itemTemplate,
                                std::vector<DropdownItem*>& items)
{
    SceneObject* copy = Instantiate(itemTemplate.Owner(), itemTemplate.Owner().Parent());
    if (copy == nullptr)
        return nullptr;
    copy->SetActive(true);
    copy->SetName("Item " + std::to_string(items.size()) + (data.text.empty() ? "" : ": " + data.text));
    auto* item = copy->GetComponent<DropdownItem>();
    if (Toggle* toggle = item->toggle.Get())
        toggle->SetIsOnWithoutNotify(selected);
    if (Text* text = item->text.Get())
        text->text = data.text;
    if (Image* image = item->image.Get())
    {
        image->sprite = data.image;
        image->SetEnabled(data.image != nullptr);
    }
    items.push_back(item);
    return item;
}

void Dropdown::OnSelectItem(int index)
{
    SetValue(index);
    Hide();
}

void Dropdown::Hide()
{
    RemoveBlocker();
    if (SceneObject* list = _list.Get(); list != nullptr && !_hiding)
    {
        _hiding = true;
        _fadeElapsed = 0.0f;
        // The fading list is only a picture: its rows take no more taps.
        if (auto* group = list->GetComponent<CanvasGroup>())
            group->blocksRaycasts = false;
        if (alphaFadeSpeed <= 0.0f)
            ImmediateDestroyDropdownList();
    }
    if (SelectsControlOnHide())
        Select();
}

void Dropdown::RemoveBlocker()
{
    if (SceneObject* blocker = _blocker.Get())
    {
        // Destruction waits for the frame's end; the next tap may come before it.
        blocker->SetActive(false);
        DestroyBlocker(*blocker);
    }
    _blocker.Reset();
}

void Dropdown::ImmediateDestroyDropdownList()
{
    RemoveBlocker();
    if (SceneObject* list = _list.Get())
        DestroyDropdownList(*list);
    _list.Reset();
    _items.clear();
    _hiding = false;
}

void Dropdown::Update()
{
    SceneObject* list = _list.Get();
    if (list == nullptr)
        return;
    _fadeElapsed += Time::UnscaledDeltaTime();
    const float t = alphaFadeSpeed > 0.0f ? Mathf::Clamp01(_fadeElapsed / alphaFadeSpeed) : 1.0f;
    if (auto* group = list->GetComponent<CanvasGroup>())
        group->alpha = _hiding ? 1.0f - t : t;
    if (_hiding && t >= 1.0f)
        ImmediateDestroyDropdownList();
}

void Dropdown::OnDisable()
{
    ImmediateDestroyDropdownList();
    Selectable::OnDisable();
}

} // namespace engine
