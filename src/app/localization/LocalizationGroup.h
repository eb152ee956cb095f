#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

#include <vector>

namespace app
{

class LocalizedText;

/// Gives a set of localised texts one common largest font size: whenever one of them is
/// localised, the group waits one frame (the texts have settled their best fit by then) and caps
/// every item at the smallest size any of them uses, so that texts shown side by side never grow
/// beyond the smallest of them.
class LocalizationGroup : public engine::Cloneable<LocalizationGroup>
{
  public:
    LocalizationGroup() = default;
    /// A copy keeps the items (remapped into the copied tree) and subscribes when it wakes.
    LocalizationGroup(const LocalizationGroup& other);
    LocalizationGroup& operator=(const LocalizationGroup&) = delete;

    /// The texts of the group; set up with the screen, before the component wakes.
    std::vector<engine::Ref<LocalizedText>> _groupItems;

    void RemapReferences(const engine::CloneMap& map) override;

    /// Puts a group of `items` on `host` for a screen built in code, then localises the items
    /// once more so that the group settles their common size one frame later.
    static LocalizationGroup& Gather(engine::SceneObject& host, const std::vector<LocalizedText*>& items);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    struct ItemSubscription
    {
        engine::Ref<LocalizedText> item;
        engine::SubscriptionId id = 0;
    };

    void OnItemChanged();
    engine::Routine ApplyAfterOneFrame();
    void ApplySmallestFontSize();

    std::vector<ItemSubscription> _subscriptions;
    engine::RoutineHandle _pending;
};

} // namespace app
