#pragma once

namespace engine
{
class SceneObject;
}

namespace hud
{

class ClubSelectionButton;
class ClubSelectionPopup;

/// The club picker's pieces, built in code in place of a screen layout: the popup screen with its
/// catalogue, comparison and bag lists, and the club buttons of the HUD and of both static numeric
/// panels. Built under the HUD's canvas before its screen controller is added.
struct ClubPickerLayout
{
    ClubSelectionPopup* popup = nullptr;
    ClubSelectionButton* hudButton = nullptr;
    ClubSelectionButton* numericButton = nullptr;
    ClubSelectionButton* numericButtonDARudi = nullptr;

    /// `hudView` holds the HUD's button; the static panels' backgrounds get theirs (null: none).
    static ClubPickerLayout Build(engine::SceneObject& canvas, engine::SceneObject& hudView,
                                  engine::SceneObject* numericPanel, engine::SceneObject* numericPanelDARudi);
};

} // namespace hud
