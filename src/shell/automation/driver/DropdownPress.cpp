#include "shell/automation/driver/DropdownPress.h"

#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/automation/driver/InterfaceProbe.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <string>

namespace app::automation
{

namespace
{

/// How long the list takes to fade in or out, and a little more.
constexpr double kFadeSeconds = 0.5;
/// Wheel steps a person turns at most to reach a row of a long list.
constexpr int kMostWheelSteps = 200;

/// Which row of an open list a command means: the one reading `text`, or the one at `index`.
struct RowChoice
{
    std::string text;
    int index = -1;

    [[nodiscard]] std::string Name() const
    {
        return index >= 0 ? "row " + std::to_string(index) : ScriptText::Quote(text);
    }
};

/// The shown row of the open list that the choice names, or null.
engine::SceneObject* ChosenRow(engine::SceneObject& list, const RowChoice& choice)
{
    int index = 0;
    for (engine::DropdownItem* item : list.GetComponentsInChildren<engine::DropdownItem>(false))
    {
        const engine::Text* text = item->text.Get();
        if (choice.index >= 0 ? index == choice.index : text != nullptr && text->text == choice.text)
            return &item->Owner();
        ++index;
    }
    return nullptr;
}

/// Turns the wheel over the list's view until `row` lies inside it (rows below the view scroll up).
void WheelIntoView(engine::SceneObject& list, engine::SceneObject& row)
{
    auto* scroll = list.GetComponent<engine::ScrollRect>();
    engine::EventSystem* events = engine::EventSystem::Current();
    if (scroll == nullptr || events == nullptr)
        return;
    const engine::SceneObject& view = scroll->viewport.Get() != nullptr ? scroll->viewport->Owner() : list;
    for (int step = 0; step < kMostWheelSteps; ++step)
    {
        const engine::Rect shown = engine::RectGeometry::ScreenRect(view);
        const engine::Rect area = engine::RectGeometry::ScreenRect(row);
        // Screen y grows upwards: a row below the view has its centre under the view's bottom.
        const float centre = area.Center().y;
        if (centre >= shown.YMin() && centre <= shown.YMax())
            return;
        const float wheel = centre < shown.YMin() ? -1.0f : 1.0f;
        events->ProcessEvent(engine::InputEvent::Scroll(shown.Center(), {0.0f, wheel}));
    }
}

void PickRow(engine::Dropdown& dropdown, const RowChoice& choice, std::string_view what)
{
    const engine::Ref<engine::Dropdown> control(&dropdown);
    if (!dropdown.IsExpanded())
        Pointer::Press(dropdown.Owner(), what);
    engine::Dropdown* live = control.Get();
    engine::SceneObject* list = live != nullptr && live->IsExpanded() ? live->ListObject() : nullptr;
    if (list == nullptr)
        throw ScriptError(std::string(what) + " opened no list");
    // A person waits for the list to come in before choosing.
    const engine::Ref<engine::SceneObject> shownList(list);
    (void)Pointer::RunFramesUntil(kFadeSeconds,
                                  [&shownList]
                                  {
                                      const engine::SceneObject* open = shownList.Get();
                                      const auto* group =
                                          open != nullptr ? open->GetComponent<engine::CanvasGroup>() : nullptr;
                                      return group == nullptr || group->alpha >= 1.0f;
                                  });
    list = shownList.Get();
    if (list == nullptr)
        throw ScriptError("the list of " + std::string(what) + " closed by itself");
    engine::SceneObject* row = ChosenRow(*list, choice);
    if (row == nullptr)
    {
        // Closed again, so that a failed command leaves the screen as it found it.
        if (engine::Dropdown* open = control.Get())
            open->Hide();
        throw ScriptError(std::string(what) + " offers no " + choice.Name());
    }
    WheelIntoView(*list, *row);
    Pointer::Press(*row, "the " + choice.Name() + " of " + std::string(what));
    // The next press waits for the list to go, as a person sees it fade.
    if (!Pointer::RunFramesUntil(kFadeSeconds, [&shownList] { return shownList.Get() == nullptr; }) &&
        shownList.Get() != nullptr && control.Get() != nullptr && control->IsExpanded())
        throw ScriptError("the list of " + std::string(what) + " stayed open after its row was pressed");
}

} // namespace

void PickDropdownRow(engine::Dropdown& dropdown, std::string_view option, std::string_view what)
{
    PickRow(dropdown, RowChoice{std::string(option)}, what);
}

void PickDropdownRowAt(engine::Dropdown& dropdown, int index, std::string_view what)
{
    PickRow(dropdown, RowChoice{{}, index}, what);
}

void PickDropdownRowAt(const std::string& path, std::string_view option)
{
    engine::SceneObject* object = InterfaceProbe::FindByPath(path);
    if (object == nullptr)
        throw ScriptError("no object " + ScriptText::Quote(path));
    auto* dropdown = object->GetComponent<engine::Dropdown>();
    if (dropdown == nullptr)
        throw ScriptError(ScriptText::Quote(path) + " is no dropdown");
    PickDropdownRow(*dropdown, option, ScriptText::Quote(path));
}

} // namespace app::automation
