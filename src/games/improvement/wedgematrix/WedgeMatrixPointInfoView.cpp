/*
 * Shows the block in play on the range panel and supplies the swing bar that the next-block popup
 * uses too. The free functions turn a swing length into a fill share and a colour and build the
 * bar they apply to. In the panel, UpdateInfo writes the three lines and the bar, while
 * UpdatePanel writes only the swing label, so a change of swing length needs both calls to keep
 * bar and label in step.
 */
#include "games/improvement/wedgematrix/WedgeMatrixPointInfoView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/views/SwingTypes.h"

namespace games
{

namespace ui = app::ShellWidgets;

float SwingFillAmount(SwingTypes swing) { return (static_cast<float>(swing) + 1.0f) * 0.25f; }

engine::Color SwingColor(SwingTypes swing)
{
    const std::uint32_t packed = hud::SwingTypesExtensions::GetSwingTypeColor(static_cast<hud::SwingTypes>(swing));
    // Red sits in the highest byte and alpha in the lowest. For 0xFF8000FF, a shift of 16 leaves
    // 0xFF80, the mask keeps 0x80, and 128 / 255 gives about 0.5 for green.
    const auto byte = [packed](int shift) { return static_cast<float>((packed >> shift) & 0xFFu) / 255.0f; };
    return {byte(24), byte(16), byte(8), byte(0)};
}

void ShowSwingFill(engine::Image* fill, SwingTypes swing)
{
    // Lets callers pass a reference's Get() result straight in without checking it.
    if (fill == nullptr)
        return;
    fill->SetFillAmount(SwingFillAmount(swing));
    fill->color = SwingColor(swing);
}

engine::Image& BuildSwingFill(engine::SceneObject& parent, engine::Vector2 anchor, engine::Vector2 position,
                              engine::Vector2 size)
{
    engine::Image& track = ui::Panel("SwingTypeTrack", parent, ui::SurfaceRaised());
    ui::Place(track.Owner(), anchor, position, size);
    // White is only a starting colour; ShowSwingFill replaces it together with the fill amount.
    engine::Image& fill = ui::Panel("SwingTypeFill", track.Owner(), engine::Color::White());
    ui::Stretch(fill.Owner());
    // The fill amount set by ShowSwingFill takes effect through this image type; the image itself
    // stays stretched over the whole track.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    return fill;
}

std::string WedgeMatrixPointInfoView::CurrentSwingText(SwingTypes swing)
{
    std::string text = hud::SwingTypesExtensions::GetSwingTypeString(static_cast<hud::SwingTypes>(swing));
    // The suffix is joined without a separator, so the space before the word has to come from the
    // localized string itself.
    if (swing != SwingTypes::OneQuarter)
        text += app::LocalizationManager::GetLocalizedString("ProfileHistory_Swing");
    return text;
}

void WedgeMatrixPointInfoView::ShowInfo(int clubNumber, int numberOfClubs, SwingTypes swing, int swingIndex,
                                        int numberOfSwings, int shotNumber, int shotsPerBlock,
                                        const std::string& clubName)
{
    // Showing and refreshing share one path, so a change to the lines belongs in UpdateInfo.
    UpdateInfo(clubNumber, numberOfClubs, swing, swingIndex, numberOfSwings, shotNumber, shotsPerBlock, clubName);
}

void WedgeMatrixPointInfoView::UpdateInfo(int clubNumber, int numberOfClubs, SwingTypes swing, int swingIndex,
                                          int numberOfSwings, int shotNumber, int shotsPerBlock,
                                          const std::string& clubName)
{
    ShowClubLine(_pointInfoLine, "WedgeMatrix_Club3", clubNumber, numberOfClubs, clubName);
    // Index 0 of 3 swing lengths reads as 1 of 3; the club and shot numbers are passed on as
    // given, without this shift.
    if (engine::Text* line = _swinginfoLine.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*line, "WedgeMatrix_SwingOf", {swingIndex + 1, numberOfSwings});
    ShowShotLine(_shotNumberLine, "WedgeMatrix_ShotOf", shotNumber, shotsPerBlock);
    ShowSwingFill(_swingTypeFill.Get(), swing);
}

void WedgeMatrixPointInfoView::UpdatePanel(int, int, SwingTypes swing)
{
    if (engine::Text* label = _currentSwingLabel.Get())
    {
        // The text is composed from a name and a suffix instead of coming from a single key, so
        // the label's localization is cleared before it is written.
        app::ExtensionsMethods::ResetLocalization(*label);
        label->text = CurrentSwingText(swing);
    }
}

WedgeMatrixPointInfoView& WedgeMatrixPointInfoView::Build(engine::SceneObject& parent)
{
    // The three lines on the left; the swing's bar and name over the two buttons on the right.
    engine::Image& panel = BuildPanel("WedgeMatrixPointInfoView", parent, {0.0f, -kPanelTop}, {540.0f, 104.0f});
    auto* view = panel.Owner().AddComponent<WedgeMatrixPointInfoView>();
    engine::Text& pointLine = ui::Label("PointInfoLine", panel.Owner(), "", 19, ui::TextPrimary());
    ui::Place(pointLine.Owner(), {0.0f, 1.0f}, {16.0f, -8.0f}, {330.0f, 28.0f});
    engine::Text& swingLine = ui::Label("SwingInfoLine", panel.Owner(), "", 15, ui::TextSecondary());
    ui::Place(swingLine.Owner(), {0.0f, 1.0f}, {16.0f, -42.0f}, {330.0f, 24.0f});
    engine::Text& shotLine = ui::Label("ShotNumberLine", panel.Owner(), "", 15, ui::TextSecondary());
    ui::Place(shotLine.Owner(), {0.0f, 1.0f}, {16.0f, -70.0f}, {330.0f, 24.0f});
    // Bar and swing label share the same anchor, horizontal offset and width, which keeps them in
    // one column.
    view->_swingTypeFill = &BuildSwingFill(panel.Owner(), {1.0f, 1.0f}, {-16.0f, -12.0f}, {164.0f, 12.0f});
    engine::Text& swingLabel = ui::Label("CurrentSwingLabel", panel.Owner(), "", 15, ui::TextPrimary());
    swingLabel.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(swingLabel.Owner(), {1.0f, 1.0f}, {-16.0f, -28.0f}, {164.0f, 22.0f});
    view->_pointInfoLine = &pointLine;
    view->_swinginfoLine = &swingLine;
    view->_shotNumberLine = &shotLine;
    view->_currentSwingLabel = &swingLabel;
    // The two buttons are 80 wide and their offsets lie 84 apart, so with the gap of 4 they span
    // 164, the same width as the bar and label above.
    FinishPanel(*view, {{1.0f, 0.0f}, {-100.0f, 10.0f}, {-16.0f, 10.0f}, {80.0f, 32.0f}});
    return *view;
}

} // namespace games
