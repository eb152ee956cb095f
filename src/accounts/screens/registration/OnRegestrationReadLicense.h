#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine
{
class Button;
class SceneObject;
class Toggle;
} // namespace engine

namespace accounts
{

/// The terms reader: the terms in pages read one after the other. Accepting switches the
/// registration's terms toggle on, closing without accepting switches it off. The back action
/// turns back one page until the first shows (or the reader may be closed).
class OnRegestrationReadLicense : public app::UIScreen
{
  public:
    std::vector<engine::Ref<engine::SceneObject>> pages;
    engine::Ref<engine::Toggle> acceptToggle;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> closeButton;

    [[nodiscard]] int CurrentPage() const { return currentPage; }
    [[nodiscard]] bool CanBeClosed() const { return currentLicenseCanBeClosed; }

    /// Shows the reader on its first page.
    void OpenTerms();
    void NextPage();
    void BackPage();
    void AcceptTerms();
    void CloseTerms();
    void Reset();
    [[nodiscard]] bool OnClose() override;
    void Hide() override;

    /// Builds the reader (hidden) under `parent` with the pages' localisation keys.
    static OnRegestrationReadLicense& Build(engine::SceneObject& parent, const std::vector<std::string>& pageKeys);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;

  private:
    [[nodiscard]] int LastPage() const { return static_cast<int>(pages.size()) - 1; }
    void ShowPage(int index, bool shown);
    void Leave();

    int currentPage = 0;
    bool currentLicenseCanBeClosed = false;
};

} // namespace accounts
