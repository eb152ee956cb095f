#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine
{
class Button;
}

namespace app
{

/// Makes its buttons open the privacy policy page (its address is the configuration setting
/// "web.privacy_policy_url") while the panel is enabled.
class PrivacyPolicyPanel : public engine::Cloneable<PrivacyPolicyPanel>
{
  public:
    static constexpr const char* kPrivacyPolicyUrlKey = "web.privacy_policy_url";

    std::vector<engine::Ref<engine::Button>> _privacyPolicyButton;

    /// Opens the privacy policy page in the system's browser.
    static void OpenPrivacyUrl();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<engine::SubscriptionId> _listeners;
};

} // namespace app
