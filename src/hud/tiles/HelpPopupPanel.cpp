/*
 * Fills one reusable popup with the localised title, text and video of a tile kind, and controls
 * the replay of that video. DisplayPanel fills the parts, opens the popup and leaves RebuildLayout
 * to refresh the layout a frame later. The replay button stays hidden until the player raises the
 * event that Awake subscribes to. References are looked up at each use, and a missing part is
 * simply left out.
 */
#include "hud/tiles/HelpPopupPanel.h"

#include "app/core/ExtensionsMethods.h"
#include "engine/scene/CloneMap.h"
#include "engine/core/EngineLog.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene3d/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/tiles/TileRules.h"

#include <exception>

namespace hud
{

namespace
{
constexpr std::string_view kTitlePrefix = "HelpPopup_Title_";
constexpr std::string_view kTextPrefix = "HelpPopup_Text_";
} // namespace

void HelpPopupPanel::RemapReferences(const engine::CloneMap& map)
{
    _popup = map.Remap(_popup);
    _title = map.Remap(_title);
    _text = map.Remap(_text);
    _videoPlayer = map.Remap(_videoPlayer);
    _videoImage = map.Remap(_videoImage);
    _replayButton = map.Remap(_replayButton);
    _contentSizeFitter = map.Remap(_contentSizeFitter);
}

void HelpPopupPanel::Awake()
{
    // The handler holds a Ref instead of the raw pointer and looks the panel up again when the
    // event fires, since the player may raise it much later.
    if (engine::VideoPlayer* player = _videoPlayer.Get())
        player->loopPointReached.Subscribe(
            [self = engine::Ref<HelpPopupPanel>(this)](engine::VideoPlayer&)
            {
                if (HelpPopupPanel* live = self.Get())
                    if (engine::Button* replay = live->_replayButton.Get())
                        replay->Owner().SetActive(true);
            });
}

bool HelpPopupPanel::IsOpen() const
{
    const engine::SceneObject* popup = _popup.Get();
    return popup != nullptr && popup->ActiveSelf();
}

std::string HelpPopupPanel::VideoUrl() const
{
    const engine::VideoPlayer* player = _videoPlayer.Get();
    return player != nullptr ? player->url : std::string();
}

void HelpPopupPanel::DisplayPanel(NumericDisplayControl::DisplayType kind)
{
    // An exception is logged and goes no further. Steps already done are not undone, so the popup
    // can stay closed with a new title.
    try
    {
        if (engine::Button* replay = _replayButton.Get())
            replay->Owner().SetActive(false);
        // SmashFactor, for example, gives the key HelpPopup_Title_SmashFactor and, with the
        // default path, the video HelpPopupPanel/SmashFactorHelp.
        const std::string name(TileRules::KindName(kind));
        if (engine::Text* title = _title.Get())
        {
            const std::string key = std::string(kTitlePrefix) + name;
            app::ExtensionsMethods::SetLocalizedText(*title, key);
        }
        if (engine::Text* text = _text.Get())
        {
            const std::string key = std::string(kTextPrefix) + name;
            app::ExtensionsMethods::SetLocalizedText(*text, key);
        }
        if (engine::VideoPlayer* player = _videoPlayer.Get())
        {
            // The previous topic's video is stopped before the url changes.
            player->Stop();
            player->url = videoPath + "/" + name + "Help";
            if (engine::RawImage* image = _videoImage.Get())
                image->texture = player->GetTexture();
            player->Play();
        }
        if (engine::SceneObject* popup = _popup.Get())
            popup->SetActive(true);
        if (engine::SceneObject* fitter = _contentSizeFitter.Get())
        {
            // Switching the content off now and on again in the next frame makes its layout run
            // anew with the new texts.
            fitter->SetActive(false);
            StartRoutine(RebuildLayout());
        }
    }
    catch (const std::exception& error)
    {
        engine::EngineLog::Info(std::string("HelpPopup fail: ") + error.what());
    }
}

engine::Routine HelpPopupPanel::RebuildLayout()
{
    co_await engine::WaitForNextFrame();
    // Looked up again after the wait, because the object may have gone in the meantime.
    if (engine::SceneObject* fitter = _contentSizeFitter.Get())
        fitter->SetActive(true);
}

void HelpPopupPanel::ReplayVideo()
{
    if (engine::Button* replay = _replayButton.Get())
        replay->Owner().SetActive(false);
    if (engine::VideoPlayer* player = _videoPlayer.Get())
    {
        player->Stop();
        player->Play();
    }
}

void HelpPopupPanel::OnClose()
{
    if (engine::VideoPlayer* player = _videoPlayer.Get())
        player->Stop();
    if (engine::SceneObject* popup = _popup.Get())
        popup->SetActive(false);
}

} // namespace hud
