/*
 * Keeps a rectangle as wide as its letter-spaced text. The spacing effect pushes its extra width
 * through an event into currentOffset, and LateUpdate adds that to the preferred width measured
 * without spacing. The subscription lasts from OnEnable to OnDisable.
 */
#include "app/widgets/layout/ContentSizeFitterWithSpacing.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LetterSpacing.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"

namespace app
{

// _listenedTo and _listener are left out on purpose of the copy: it starts unsubscribed and cannot
// remove the listener of its source.
ContentSizeFitterWithSpacing::ContentSizeFitterWithSpacing(const ContentSizeFitterWithSpacing& other)
    : Cloneable(other), _rTrans(other._rTrans), _lSpacing(other._lSpacing), currentOffset(other.currentOffset),
      prevOffset(other.prevOffset)
{
}

void ContentSizeFitterWithSpacing::RemapReferences(const engine::CloneMap& map)
{
    _rTrans = map.Remap(_rTrans);
    _lSpacing = map.Remap(_lSpacing);
}

void ContentSizeFitterWithSpacing::OnEnable()
{
    // An assigned effect wins over one on the same object. The fallback is not stored in
    // _lSpacing, so it is looked up again at the next enabling.
    engine::LetterSpacing* spacing = _lSpacing.Get();
    if (spacing == nullptr)
        spacing = GetComponent<engine::LetterSpacing>();
    if (spacing == nullptr)
        return;
    // The handler holds a reference instead of `this`, so a report that arrives after the fitter
    // is gone does nothing.
    const engine::Ref<ContentSizeFitterWithSpacing> self(this);
    _listenedTo = spacing;
    _listener = spacing->ExtraWidthReported.Subscribe(
        [self](float extraWidth)
        {
            if (ContentSizeFitterWithSpacing* fitter = self.Get())
                fitter->currentOffset = extraWidth;
        });
}

void ContentSizeFitterWithSpacing::OnDisable()
{
    // Goes by _listenedTo because the public _lSpacing may have been reassigned since the
    // subscription was made.
    if (engine::LetterSpacing* spacing = _listenedTo.Get(); spacing != nullptr && _listener != 0)
        spacing->ExtraWidthReported.Unsubscribe(_listener);
    _listenedTo.Reset();
    _listener = 0;
}

float ContentSizeFitterWithSpacing::UnspacedPreferredWidth() const
{
    const float preferred = engine::LayoutUtility::GetPreferredSize(Owner(), 0);
    // The toolkit's text measures its glyphs with the spacing already in; take it out so the
    // reported extra width is added once.
    const engine::Text* text = GetComponent<engine::Text>();
    const engine::LetterSpacing* spacing = _listenedTo.Get();
    if (text == nullptr || spacing == nullptr || text->characterSpacing == 0.0f)
        return preferred;
    // A measured 130 that includes 30 of spacing gives 100, to which LateUpdate adds the reported
    // 30.
    return preferred - spacing->ExtraWidth();
}

void ContentSizeFitterWithSpacing::LateUpdate()
{
    if (currentOffset == prevOffset || _rTrans.Get() == nullptr)
        return;
    // The text is measured on this component's object, but the width goes to the owner of _rTrans,
    // which may be another object.
    engine::RectGeometry::SetSizeWithCurrentAnchors(_rTrans->Owner(), 0, UnspacedPreferredWidth() + currentOffset);
}

} // namespace app
