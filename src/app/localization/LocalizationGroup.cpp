#include "app/localization/LocalizationGroup.h"

#include "app/localization/LocalizedText.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <limits>

namespace app
{

LocalizationGroup::LocalizationGroup(const LocalizationGroup& other) : Cloneable(other), _groupItems(other._groupItems)
{
}

void LocalizationGroup::RemapReferences(const engine::CloneMap& map)
{
    for (engine::Ref<LocalizedText>& item : _groupItems)
        item = map.Remap(item);
}

LocalizationGroup& LocalizationGroup::Gather(engine::SceneObject& host, const std::vector<LocalizedText*>& items)
{
    // The items must be in place when the group wakes, as it subscribes to them there: the group
    // gets an object of its own that sleeps while they are filled in, so the host's other
    // components see no switching off and on.
    engine::SceneObject* object = engine::SceneObject::Create("FontSizeGroup", &host);
    object->SetActive(false);
    auto* group = object->AddComponent<LocalizationGroup>();
    for (LocalizedText* item : items)
        if (item != nullptr)
            group->_groupItems.emplace_back(item);
    object->SetActive(true);
    for (LocalizedText* item : items)
        if (item != nullptr)
            item->UpdateLocalization();
    return *group;
}

void LocalizationGroup::Awake()
{
    for (const engine::Ref<LocalizedText>& item : _groupItems)
    {
        if (LocalizedText* text = item.Get())
            _subscriptions.push_back({item, text->OnTextChanged.Subscribe([this] { OnItemChanged(); })});
    }
}

void LocalizationGroup::OnEnable()
{
    // Items shown together with the group localise themselves as they come on, which may be just
    // before the group itself is on and could listen: it settles their size once it is.
    OnItemChanged();
}

void LocalizationGroup::OnDestroy()
{
    // Only from items still alive: a text destroyed before the group took its event with it.
    for (const ItemSubscription& subscription : _subscriptions)
    {
        if (LocalizedText* text = subscription.item.Get())
            text->OnTextChanged.Unsubscribe(subscription.id);
    }
    _subscriptions.clear();
}

void LocalizationGroup::OnItemChanged()
{
    // Several items change in the same frame on a language switch: one pass after it serves all.
    // A group that is switched off applies nothing; the next change after it is back catches up.
    if (_pending.IsRunning() || !Owner().ActiveInHierarchy())
        return;
    _pending = StartRoutine(ApplyAfterOneFrame());
}

engine::Routine LocalizationGroup::ApplyAfterOneFrame()
{
    co_await engine::WaitForNextFrame();
    ApplySmallestFontSize();
}

void LocalizationGroup::ApplySmallestFontSize()
{
    float smallest = std::numeric_limits<float>::max();
    bool any = false;
    for (const engine::Ref<LocalizedText>& item : _groupItems)
    {
        if (const LocalizedText* text = item.Get())
        {
            smallest = std::min(smallest, text->CurrentFontSize());
            any = true;
        }
    }
    if (!any)
        return;
    for (const engine::Ref<LocalizedText>& item : _groupItems)
    {
        if (LocalizedText* text = item.Get())
            text->SetMaxFontSize(smallest);
    }
}

} // namespace app
