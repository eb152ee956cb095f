#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <memory>

namespace simulation
{

class CBallFlightManager;
class GenerateTrajectoryService;
class GrassModel;
class GrassService;

/// Prepares the few objects the main menu needs: the application data manager without a range,
/// the menu's flight model for re-simulating stored shots and the internet check of the login.
class MainMenuCompositionRoot : public engine::Cloneable<MainMenuCompositionRoot>
{
  public:
    MainMenuCompositionRoot();
    MainMenuCompositionRoot(const MainMenuCompositionRoot& other);
    ~MainMenuCompositionRoot() override;

    /// The menu's flight model; set by the scene.
    engine::Ref<CBallFlightManager> CBallFlightManager_;

    /// Whether the login's internet check listens to the internet verifier (it does so once per
    /// process, however often the menu starts).
    [[nodiscard]] static bool IsInternetCheckSubscribed();
    /// Forgets the subscription (a new run in the same process).
    static void ResetInternetCheckSubscription();

  protected:
    void Awake() override;

  private:
    std::unique_ptr<GrassModel> _grassModel;
    std::unique_ptr<GrassService> _grassService;
    std::unique_ptr<GenerateTrajectoryService> _generateTrajectoryService;
    bool _built = false;
};

} // namespace simulation
