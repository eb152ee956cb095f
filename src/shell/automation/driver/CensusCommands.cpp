#include "shell/automation/driver/CensusCommands.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/automation/driver/InterfaceProbe.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <iostream>

namespace app::automation
{

namespace
{

using engine::SceneObject;

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

/// True when `object` or something under it draws a text or a picture a person can read.
bool ShowsCaptionOrIcon(const SceneObject& object)
{
    if (!object.ActiveInHierarchy())
        return false;
    for (const auto* text : object.GetComponents<engine::Text>())
        if (text->IsActiveAndEnabled() && !IsBlank(text->VisibleText()))
            return true;
    for (const auto* image : object.GetComponents<engine::Image>())
        if (image->IsActiveAndEnabled() && image->sprite != nullptr)
            return true;
    for (const auto* image : object.GetComponents<engine::RawImage>())
        if (image->IsActiveAndEnabled() && image->texture != nullptr)
            return true;
    for (const SceneObject* child : object.Children())
        if (ShowsCaptionOrIcon(*child))
            return true;
    return false;
}

/// True when the centre of `object` lies outside a clipping view above it (a scroll list's rows
/// below the fold): a person scrolls before pressing those.
bool ScrolledAway(const SceneObject& object)
{
    const engine::Vector2 centre = engine::RectGeometry::ScreenRect(object).Center();
    for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
    {
        const bool clips =
            parent->GetComponent<engine::RectMask2D>() != nullptr || parent->GetComponent<engine::Mask>() != nullptr;
        if (clips && !engine::RectGeometry::ContainsScreenPoint(*parent, centre))
            return true;
    }
    return false;
}

void Collect(SceneObject& object, std::vector<std::string>& faults, int& checked)
{
    if (!object.ActiveInHierarchy())
        return;
    if (auto* selectable = object.GetComponent<engine::Selectable>();
        selectable != nullptr && selectable->IsActiveAndEnabled() && selectable->IsInteractable() &&
        !ScrolledAway(object))
    {
        ++checked;
        const std::string path = ScriptText::Quote(InterfaceProbe::PathOf(object));
        if (std::string refusal = Pointer::Refusal(object, path); !refusal.empty())
            faults.push_back(std::move(refusal));
        else if (object.GetComponent<engine::Button>() != nullptr && !InterfaceProbe::IsBackdrop(object) &&
                 !ShowsCaptionOrIcon(object))
            faults.push_back(path + " shows neither a text nor an icon");
    }
    for (SceneObject* child : object.Children())
        Collect(*child, faults, checked);
}

} // namespace

std::vector<std::string> CensusCommands::Faults(SceneObject& screen, int& checked)
{
    engine::LayoutRebuilder::RebuildAll();
    std::vector<std::string> faults;
    checked = 0;
    Collect(screen, faults, checked);
    return faults;
}

void CensusCommands::Register(ScriptDriver& driver)
{
    // The screens found wanting in this run, each with its faults; the run goes on to the next
    // screen, so one picture of the whole application comes out of one run.
    static std::vector<std::string> wanting;
    driver.Register({"census", "NAME PATH",
                     "check the screen NAME at PATH: list each active control of it a tap cannot reach (covered, "
                     "outside the screen) and each button that shows neither a text nor an icon; the run goes "
                     "on (see expect-census-clean)"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() < 2)
                            throw ScriptError("needs NAME PATH");
                        const std::string& name = command.words[0];
                        // The path is the rest of the line: rows of an open list have blanks in their names.
                        const std::string path =
                            command.argument.substr(command.argument.find_first_not_of(' ', name.size()));
                        SceneObject* screen = InterfaceProbe::FindByPath(path);
                        if (screen == nullptr)
                            throw ScriptError("screen " + name + ": no object " + ScriptText::Quote(path));
                        if (!screen->ActiveInHierarchy())
                            throw ScriptError("screen " + name + ": " + ScriptText::Quote(path) +
                                              " is not shown");
                        int checked = 0;
                        const auto faults = Faults(*screen, checked);
                        if (checked == 0)
                            throw ScriptError("screen " + name + " shows no control to press");
                        if (faults.empty())
                        {
                            std::cout << "census " << name << ": " << checked << " controls" << std::endl;
                            return;
                        }
                        std::string list;
                        for (const std::string& fault : faults)
                            list += (list.empty() ? " " : "; ") + fault;
                        const std::string verdict = "screen " + name + ": " + std::to_string(faults.size()) + " of " +
                                                    std::to_string(checked) + " controls cannot be used:" + list;
                        std::cout << "census " << name << " FAILS: " << verdict << std::endl;
                        wanting.push_back(verdict);
                    });
    driver.Register({"expect-census-clean", "", "fail naming every screen the census found wanting in this run"},
                    [](const ScriptCommand&)
                    {
                        if (wanting.empty())
                            return;
                        std::string all;
                        for (const std::string& verdict : wanting)
                            all += (all.empty() ? "" : " | ") + verdict;
                        throw ScriptError(std::to_string(wanting.size()) + " screens cannot be used: " + all);
                    });
}

} // namespace app::automation
