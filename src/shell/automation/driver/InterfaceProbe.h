#pragma once

#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class SceneObject;
}

namespace app::automation
{

/// What the script driver asks of the interface: objects by path, the interface tree as JSON,
/// the texts on show, and where a click lands.
class InterfaceProbe
{
  public:
    InterfaceProbe() = delete;

    /// The object at a path of names from a scene root ("Canvas/Panel/Button"), in the loaded
    /// scenes (the active one first), inactive ones included; null when there is none.
    [[nodiscard]] static engine::SceneObject* FindByPath(std::string_view path);
    /// The object's path from its scene root.
    [[nodiscard]] static std::string PathOf(const engine::SceneObject& object);
    /// The interface tree: every object under the root canvases of the loaded scenes, with its
    /// path, type, active state, text (texts, input fields and controls' labels) and, for
    /// controls, whether it is interactable.
    [[nodiscard]] static std::string DumpInterface();
    /// The visible texts of every active, enabled text element of an active canvas.
    [[nodiscard]] static std::vector<std::string> ShownTexts();

    struct ClickTarget
    {
        engine::Vector2 point;
        engine::SceneObject* hit = nullptr; ///< the top-most raycast target there, or null
    };
    /// Where a click on `object` lands: the centre of its rectangle and what is on top there; for a
    /// backdrop, a corner it shows at when its centre is covered.
    [[nodiscard]] static ClickTarget Aim(const engine::SceneObject& object);
    /// Whether `object` covers (nearly) the whole screen: a backdrop that takes the taps beside a
    /// panel, pressed near a corner and read by no one.
    [[nodiscard]] static bool IsBackdrop(const engine::SceneObject& object);
};

} // namespace app::automation
