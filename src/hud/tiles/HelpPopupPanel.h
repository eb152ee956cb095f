#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "hud/NumericDisplayControl.h"

#include <string>

namespace engine
{
class Button;
class LayoutGroup;
class RawImage;
class SceneObject;
class Text;
class VideoPlayer;
} // namespace engine

namespace hud
{

/// The one help popup of the bottom tiles: a title, a text and a short video for a kind of value.
/// The videos are the resources "<videoPath>/<Kind>Help".
class HelpPopupPanel : public engine::Cloneable<HelpPopupPanel>
{
  public:
    std::string videoPath = "HelpPopupPanel";
    engine::Ref<engine::SceneObject> _popup;
    engine::Ref<engine::Text> _title, _text;
    engine::Ref<engine::VideoPlayer> _videoPlayer;
    engine::Ref<engine::RawImage> _videoImage;
    engine::Ref<engine::Button> _replayButton;
    /// The layout rebuilt one frame after the popup opens.
    engine::Ref<engine::SceneObject> _contentSizeFitter;

    void DisplayPanel(NumericDisplayControl::DisplayType kind);
    void ReplayVideo();
    void OnClose();

    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] std::string VideoUrl() const;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;

  private:
    engine::Routine RebuildLayout();
};

} // namespace hud
