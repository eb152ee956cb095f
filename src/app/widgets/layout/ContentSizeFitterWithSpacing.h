#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine
{
class LetterSpacing;
class RectTransform;
} // namespace engine

namespace app
{

/// Widens its rectangle to fit a letter-spaced text: each late update, while the spacing effect's
/// last reported extra width differs from -1, the width becomes the text's unspaced preferred
/// width plus that extra width; the height stays.
class ContentSizeFitterWithSpacing : public engine::Cloneable<ContentSizeFitterWithSpacing>
{
  public:
    engine::Ref<engine::RectTransform> _rTrans;
    engine::Ref<engine::LetterSpacing> _lSpacing;
    float currentOffset = 0.0f;
    float prevOffset = -1.0f;

    ContentSizeFitterWithSpacing() = default;
    ContentSizeFitterWithSpacing(const ContentSizeFitterWithSpacing& other);
    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    [[nodiscard]] float UnspacedPreferredWidth() const;

    engine::Ref<engine::LetterSpacing> _listenedTo;
    engine::SubscriptionId _listener = 0;
};

} // namespace app
