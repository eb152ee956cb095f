#include "device/devtools/ShotRecorderDebugView.h"

#include "device/devtools/ShotsRecorderService.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace device
{

void ShotRecorderDebugView::Awake()
{
    engine::Button* button = _button.Get();
    if (button == nullptr || _wired)
        return;
    _wired = true;
    button->onClick.AddListener(
        [self = engine::Ref<ShotRecorderDebugView>(this)]
        {
            if (const ShotRecorderDebugView* live = self.Get())
                ShotsRecorderService::ReproduceShot(live->ShotIndex);
        });
}

void ShotRecorderDebugView::RemapReferences(const engine::CloneMap& map)
{
    _button = map.Remap(_button);
    _text = map.Remap(_text);
    _wired = false;
}

void ShotRecorderDebugView::Setup(const int shotIndex)
{
    ShotIndex = shotIndex;
    if (engine::Text* text = _text.Get())
        text->text = engine::Format("Shot {0}", shotIndex + 1);
}

} // namespace device
