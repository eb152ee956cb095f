#pragma once

// Builders of the parts every results screen is made of: the screen frame and its header, the
// carry/total switch, the export's progress and block panel, graph cards and the templates and
// layers drawn on a graph.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/improvement/common/ResultsPagesView.h"

#include <string>
#include <string_view>

namespace app
{
class CoordinateAxisTexture;
class EllipseImage;
} // namespace app

namespace engine
{
class RectTransform;
}

namespace games::results_layout
{

/// The dark plotting area of every graph.
[[nodiscard]] engine::Color PlotColor();

/// A non-clickable text placed at `at` from `anchor`; `key` (when given) localises it.
engine::Text& Text(const std::string& name, engine::SceneObject& parent, engine::Vector2 anchor, engine::Vector2 at,
                   engine::Vector2 size, int fontSize, engine::Color colour, std::string_view key = {});
/// An empty rectangle.
engine::SceneObject& Rect(const std::string& name, engine::SceneObject& parent);

/// The screen's full-size background under `parent`, switched off: its components wake, with
/// every part set, when the screen first shows.
engine::SceneObject& ScreenRoot(const std::string& name, engine::SceneObject& parent);

/// The names and sizes that tell the screens' headers apart.
struct HeaderSpec
{
    std::string_view titleKey;
    float titleWidth = 300.0f;
    std::string_view dateName = "Date";
    float dateWidth = 400.0f;
    std::string_view pageName = "Page";
    std::string_view prevName = "PrevButton";
    std::string_view nextName = "NextButton";
    std::string_view exportName = "ExportButton";
};

/// The header's parts.
struct Header
{
    engine::SceneObject* panel = nullptr;
    engine::Text* title = nullptr;
    engine::Text* date = nullptr;
    engine::Text* page = nullptr;
    engine::Button* prev = nullptr;
    engine::Button* next = nullptr;
    engine::Button* exportButton = nullptr;
    engine::Button* close = nullptr;
};

/// The top bar: title and date on the left, the page number between the page buttons (their
/// arrow the first child), the export button and the close button on the right.
Header BuildHeader(engine::SceneObject& root, const HeaderSpec& spec);

struct CarryTotalSwitch
{
    engine::Toggle* carry = nullptr;
    engine::Toggle* total = nullptr;
};

/// Two toggles under the header, carry on; `y` is their distance from the top.
CarryTotalSwitch BuildCarryTotalSwitch(engine::SceneObject& root, std::string_view carryKey, std::string_view totalKey,
                                       float y);

/// A thin bar along the bottom edge filled from left to right, switched off.
engine::Image& ExportProgressBar(engine::SceneObject& root, const std::string& name);
/// Covers the screen (tinted by `alpha`) while the export walks the pages, switched off.
engine::SceneObject& BlockPanel(engine::SceneObject& root, float alpha);

/// The parts of the screen frame that the shared paging drives.
struct Frame
{
    Header header;
    CarryTotalSwitch toggles;
    engine::Image* progressBar = nullptr;
    engine::Slider* progressSlider = nullptr;
    engine::SceneObject* blockPanel = nullptr;
};

/// Adds the screen's component to `root` last, with the frame's parts in the members named by
/// `members` and in the shared base's, and makes the close button go back (through the navigator, which asks
/// `OnClose`).
template <typename View>
View& AttachScreen(engine::SceneObject& root, const Frame& frame, const ResultsScreenMembers<View>& members)
{
    auto* view = root.AddComponent<View>();
    const auto set = [view](auto member, auto* part)
    {
        if (member != nullptr)
            view->*member = part;
    };
    set(members.prevButton, frame.header.prev);
    set(members.nextButton, frame.header.next);
    set(members.exportButton, frame.header.exportButton);
    set(members.dateLabel, frame.header.date);
    set(members.pageLabel, frame.header.page);
    set(members.progressBar, frame.progressBar);
    set(members.progressSlider, frame.progressSlider);
    view->_closeButton = frame.header.close;
    view->_carryToggle = frame.toggles.carry;
    view->_totalToggle = frame.toggles.total;
    view->_blockPanel = frame.blockPanel;
    if (frame.header.close != nullptr)
        view->AddBackButton(&frame.header.close->Owner());
    return *view;
}

/// A card and the plotting rectangle inside it.
struct GraphCard
{
    engine::RectTransform* card = nullptr;
    engine::SceneObject* plot = nullptr;
};

/// A card anchored from the bottom left corner to `anchorMax` with the offsets `min` and `max`,
/// its plot inset by `plotMin` and `plotMax`.
GraphCard BuildGraphCard(engine::SceneObject& body, const std::string& cardName, const std::string& plotName,
                         engine::Vector2 anchorMax, engine::Vector2 min, engine::Vector2 max, engine::Vector2 plotMin,
                         engine::Vector2 plotMax);

/// An image template centred on `anchor` of the plot, not clickable, switched off.
engine::Image& PointTemplate(const std::string& name, engine::SceneObject& plot, engine::Vector2 anchor,
                             engine::Vector2 size, engine::Color colour);
/// The template of a distance label on a graph, switched off.
engine::Text& DistanceMarkerTemplate(engine::SceneObject& plot);
/// The picture of a graph's distance lines, over the whole plot.
app::CoordinateAxisTexture& AxisTexture(engine::SceneObject& plot);
/// The layer the dispersion ellipses are drawn in, over the whole plot.
app::EllipseImage& EllipseLayer(engine::SceneObject& plot, const std::string& name, bool shown);

} // namespace games::results_layout
