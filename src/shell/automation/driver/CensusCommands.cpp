#include "shell/automation/driver/CensusCommands.h"

#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "shell/automation/driver/InterfaceProbe.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

namespace app::automation
{

namespace
{

using engine::Rect;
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

/// Room a drawn text may take beyond its box before a reader sees it cut: sub-unit rounding of
/// glyph advances and layout.
constexpr float kFitSlack = 0.5f;

/// What a text element draws: its size at the font size best fit chose, in the element's own
/// units, and where it sits in the element's rectangle.
struct DrawnText
{
    float width = 0.0f;
    float height = 0.0f;
    Rect box;           ///< in the element's own space
    bool cut = false;   ///< lines the rectangle has no room for are left out
};

/// Lays the text out as `engine::Text::Paint` does: the size best fit settles on, then only the
/// lines that fit when the element truncates (the first one is always drawn).
DrawnText Draw(const engine::Text& text)
{
    const engine::TextLayoutResult layout = text.LayoutInRect();
    const Rect local = engine::RectGeometry::LocalRect(text.Owner());
    DrawnText drawn;
    std::size_t lines = 0;
    for (const engine::TextLine& line : layout.lines)
    {
        if (text.verticalOverflow == engine::VerticalWrapMode::Truncate && lines > 0 &&
            drawn.height + line.height > local.height + 0.01f)
            break;
        drawn.height += line.height;
        drawn.width = std::max(drawn.width, line.width);
        ++lines;
    }
    drawn.cut = lines < layout.lines.size();
    const float left = local.x + (local.width - drawn.width) * engine::HorizontalFraction(text.alignment);
    const float top = local.YMax() - (local.height - drawn.height) * engine::VerticalFraction(text.alignment);
    drawn.box = Rect(left, top - drawn.height, drawn.width, drawn.height);
    return drawn;
}

bool Exceeds(const Rect& inner, const Rect& outer)
{
    return inner.XMin() < outer.XMin() - kFitSlack || inner.XMax() > outer.XMax() + kFitSlack ||
           inner.YMin() < outer.YMin() - kFitSlack || inner.YMax() > outer.YMax() + kFitSlack;
}

/// The control a text labels: the nearest pressable element at or above it whose rectangle holds
/// the text's centre (a caption printed beside or under an icon button labels no button).
const SceneObject* LabelledControl(const SceneObject& object)
{
    const engine::Vector2 centre = engine::RectGeometry::ScreenRect(object).Center();
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent())
    {
        const auto* selectable = at->GetComponent<engine::Selectable>();
        if (selectable != nullptr && selectable->IsActiveAndEnabled())
            return engine::RectGeometry::ContainsScreenPoint(*at, centre) ? at : nullptr;
    }
    return nullptr;
}

std::string Dimensions(float width, float height)
{
    return engine::FormatInvariant("{0} x {1}", static_cast<int>(std::lround(width)),
                                   static_cast<int>(std::lround(height)));
}

/// The fault of one text element, when its drawn text runs past its box or its control.
std::optional<std::string> TextFault(const engine::Text& text)
{
    const std::string visible = text.VisibleText();
    if (IsBlank(visible))
        return std::nullopt;
    const DrawnText drawn = Draw(text);
    const Rect local = engine::RectGeometry::LocalRect(text.Owner());
    std::optional<engine::Vector2> box;
    if (drawn.cut || Exceeds(drawn.box, local))
        box = local.Size();
    else if (const SceneObject* control = LabelledControl(text.Owner()); control != nullptr && control != &text.Owner())
    {
        // The drawn box in the control's own space, so both are measured in the same units.
        const engine::Affine2D toScreen = engine::RectGeometry::LocalToScreen(text.Owner());
        const engine::Vector2 min = engine::RectGeometry::ScreenToLocal(*control, toScreen.Apply(drawn.box.Min()));
        const engine::Vector2 max = engine::RectGeometry::ScreenToLocal(*control, toScreen.Apply(drawn.box.Max()));
        const Rect inControl = Rect::MinMax({std::min(min.x, max.x), std::min(min.y, max.y)},
                                            {std::max(min.x, max.x), std::max(min.y, max.y)});
        const Rect controlRect = engine::RectGeometry::LocalRect(*control);
        if (Exceeds(inControl, controlRect))
            box = controlRect.Size();
    }
    if (!box)
        return std::nullopt;
    return "caption runs past its control: " + InterfaceProbe::PathOf(text.Owner()) + " \"" +
           ScriptText::EscapeControls(visible) + "\" (" + Dimensions(drawn.width, drawn.height) + " in a " +
           Dimensions(box->x, box->y) + " box" + (drawn.cut ? ", lines cut" : "") + ")";
}

void CollectTexts(SceneObject& object, std::vector<std::string>& faults)
{
    if (!object.ActiveInHierarchy())
        return;
    for (const auto* text : object.GetComponents<engine::Text>())
        if (text->IsActiveAndEnabled() && text->color.a > 0.0f && !ScrolledAway(object))
            if (auto fault = TextFault(*text))
                faults.push_back(std::move(*fault));
    for (SceneObject* child : object.Children())
        CollectTexts(*child, faults);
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

std::vector<std::string> CensusCommands::TextFaults(SceneObject& screen)
{
    engine::LayoutRebuilder::RebuildAll();
    std::vector<std::string> faults;
    CollectTexts(screen, faults);
    return faults;
}

void CensusCommands::Register(ScriptDriver& driver)
{
    // The screens found wanting in this run, each with its faults; the run goes on to the next
    // screen, so one picture of the whole application comes out of one run.
    static std::vector<std::string> wanting;
    driver.Register({"census", "NAME PATH",
                     "check the screen NAME at PATH: list each active control of it a tap cannot reach (covered, "
                     "outside the screen), each button that shows neither a text nor an icon, and each text "
                     "that runs past its box or the control it labels; the run goes on (see expect-census-clean)"},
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
                        const auto textFaults = TextFaults(*screen);
                        if (faults.empty() && textFaults.empty())
                        {
                            std::cout << "census " << name << ": " << checked << " controls" << std::endl;
                            return;
                        }
                        const auto join = [](const std::vector<std::string>& lines)
                        {
                            std::string list;
                            for (const std::string& line : lines)
                                list += (list.empty() ? " " : "; ") + line;
                            return list;
                        };
                        std::string verdict = "screen " + name + ":";
                        if (!faults.empty())
                            verdict += " " + std::to_string(faults.size()) + " of " + std::to_string(checked) +
                                       " controls cannot be used:" + join(faults);
                        if (!textFaults.empty())
                            verdict += std::string(faults.empty() ? " " : "; and ") +
                                       std::to_string(textFaults.size()) + " texts cannot be read whole:" +
                                       join(textFaults);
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
