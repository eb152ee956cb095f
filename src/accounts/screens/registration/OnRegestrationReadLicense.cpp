/*
 * Runs a paged terms reader in which the accept button appears only on the last page. NextPage and
 * BackPage move currentPage and switch the buttons to match, while Reset returns to the first
 * page. AcceptTerms and CloseTerms record the answer in the linked toggle, allow closing and go
 * through Leave. OnClose uses the same permission flag to decide whether a close request leaves
 * the reader or only turns one page back, and Hide clears it for the next visit.
 */
#include "accounts/screens/registration/OnRegestrationReadLicense.h"

#include "accounts/screens/registration/RegistrationWidgets.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

void SetShown(const engine::Ref<engine::Button>& button, bool shown)
{
    if (engine::Button* live = button.Get())
        live->Owner().SetActive(shown);
}

// A button that no longer exists counts as not shown.
bool IsShown(const engine::Ref<engine::Button>& button)
{
    return button.Get() != nullptr && button->Owner().ActiveSelf();
}

// The listener holds a checked reference, so a click after the reader is gone does nothing.
template <typename T> void Wire(engine::Button& button, T* self, void (T::*action)())
{
    button.onClick.AddListener(
        [ref = engine::Ref<T>(self), action]
        {
            if (T* live = ref.Get())
                (live->*action)();
        });
}

} // namespace

void OnRegestrationReadLicense::Awake() { Reset(); }

void OnRegestrationReadLicense::ShowPage(int index, bool shown)
{
    // Indexes outside the pages are ignored, so Reset can ask for page 0 even when there are none.
    if (index < 0 || index > LastPage())
        return;
    if (engine::SceneObject* page = pages[static_cast<std::size_t>(index)].Get())
        page->SetActive(shown);
}

void OnRegestrationReadLicense::OpenTerms()
{
    // Without a screen controller the reader shows itself directly. Either way it starts again at
    // the first page.
    if (app::ScreenController* controller = app::ScreenController::Instance())
        (void)controller->ShowScreen<OnRegestrationReadLicense>();
    else
        Show();
    Reset();
}

void OnRegestrationReadLicense::Reset()
{
    SetShown(nextButton, LastPage() > 0);
    SetShown(backButton, false);
    // With a single page there is nothing to turn, so accept is available at once and next stays
    // hidden.
    SetShown(acceptButton, LastPage() <= 0);
    // The old page is hidden before the index is cleared; afterwards its number would be lost and
    // two pages could overlap.
    ShowPage(currentPage, false);
    currentPage = 0;
    ShowPage(0, true);
}

void OnRegestrationReadLicense::NextPage()
{
    if (currentPage >= LastPage())
        return;
    if (currentPage == 0)
        SetShown(backButton, true);
    ShowPage(currentPage, false);
    ++currentPage;
    ShowPage(currentPage, true);
    // With LastPage() at 2, going from 0 to 1 keeps next visible, and going from 1 to 2 swaps it
    // for accept.
    if (currentPage == LastPage())
    {
        SetShown(nextButton, false);
        SetShown(acceptButton, true);
    }
    else if (!IsShown(nextButton))
        SetShown(nextButton, true);
}

void OnRegestrationReadLicense::BackPage()
{
    if (currentPage <= 0)
        return;
    // Tested before the index drops, because only leaving the last page swaps accept back for
    // next.
    if (currentPage == LastPage())
    {
        SetShown(nextButton, true);
        SetShown(acceptButton, false);
    }
    ShowPage(currentPage, false);
    --currentPage;
    ShowPage(currentPage, true);
    if (currentPage == 0)
        SetShown(backButton, false);
    else if (!IsShown(backButton))
        SetShown(backButton, true);
}

void OnRegestrationReadLicense::AcceptTerms()
{
    if (engine::Toggle* toggle = acceptToggle.Get())
        toggle->SetIsOn(true);
    // Set before Leave, since OnClose would otherwise answer a close request on a later page by
    // turning back.
    currentLicenseCanBeClosed = true;
    Leave();
}

void OnRegestrationReadLicense::CloseTerms()
{
    // Closing counts as a refusal: it clears the toggle even if it was ticked before.
    if (engine::Toggle* toggle = acceptToggle.Get())
        toggle->SetIsOn(false);
    currentLicenseCanBeClosed = true;
    Leave();
}

void OnRegestrationReadLicense::Leave()
{
    app::ScreenController* controller = app::ScreenController::Instance();
    // Back is used only while this is the controller's current screen; otherwise it would leave
    // some other screen, so the reader just hides itself.
    if (controller != nullptr && controller->CurrentScreen() == this)
        (void)controller->Back();
    else
        Hide();
}

// From page 2, two requests return false and step to pages 1 and 0, and the third returns true.
bool OnRegestrationReadLicense::OnClose()
{
    if (currentLicenseCanBeClosed || currentPage == 0)
        return true;
    BackPage();
    return false;
}

void OnRegestrationReadLicense::Hide()
{
    UIScreen::Hide();
    // The reader is put back on page 0 here, so it never reopens in the middle of the text.
    Reset();
    currentLicenseCanBeClosed = false;
}

void OnRegestrationReadLicense::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    // Taken by reference, so the remapped page is written back into the list. A new reference
    // member needs its own line below, or it is not remapped for a clone.
    for (auto& page : pages)
        page = map.Remap(page);
    acceptToggle = map.Remap(acceptToggle);
    nextButton = map.Remap(nextButton);
    backButton = map.Remap(backButton);
    acceptButton = map.Remap(acceptButton);
    closeButton = map.Remap(closeButton);
}

// Gives one page per key, in order. acceptToggle is not set here; while it is unset, accepting and
// closing work without recording an answer.
OnRegestrationReadLicense& OnRegestrationReadLicense::Build(engine::SceneObject& parent,
                                                            const std::vector<std::string>& pageKeys)
{
    engine::Image& root = ui::Panel("TermsReader", parent, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    ui::Stretch(root.Owner());
    auto* reader = root.Owner().AddComponent<OnRegestrationReadLicense>();
    engine::Image& card = ui::Panel("Card", root.Owner(), ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 600.0f});
    engine::Text& title = ui::LocalizedLabel("Title", card.Owner(), "Registration_TermsTitle", 30, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {40.0f, -28.0f}, {820.0f, 44.0f});
    for (std::size_t i = 0; i < pageKeys.size(); ++i)
    {
        engine::Text& page =
            ui::LocalizedLabel("Page" + std::to_string(i + 1), card.Owner(), pageKeys[i], 19, ui::TextSecondary());
        page.lineSpacing = 1.25f;
        // The pages all share this spot, so each starts hidden and only one may be active at a
        // time.
        ui::Place(page.Owner(), {0.0f, 1.0f}, {40.0f, -90.0f}, {820.0f, 400.0f});
        page.Owner().SetActive(false);
        reader->pages.emplace_back(&page.Owner());
    }
    engine::Button& close = RegistrationWidgets::Button(card.Owner(), "CloseButton", "CreateAccount_Close",
                                                        {40.0f, -516.0f}, false, {180.0f, 56.0f});
    engine::Button& back = RegistrationWidgets::Button(card.Owner(), "BackButton", "CreateAccount_Back",
                                                       {380.0f, -516.0f}, false, {180.0f, 56.0f});
    engine::Button& next = RegistrationWidgets::Button(card.Owner(), "NextButton", "CreateAccount_Next",
                                                       {680.0f, -516.0f}, true, {180.0f, 56.0f});
    // Placed exactly over the next button, which is why the paging code shows one of the two and
    // hides the other.
    engine::Button& accept = RegistrationWidgets::Button(card.Owner(), "AcceptButton", "CreateAccount_Accept",
                                                         {680.0f, -516.0f}, true, {180.0f, 56.0f});
    Wire(close, reader, &OnRegestrationReadLicense::CloseTerms);
    Wire(back, reader, &OnRegestrationReadLicense::BackPage);
    Wire(next, reader, &OnRegestrationReadLicense::NextPage);
    Wire(accept, reader, &OnRegestrationReadLicense::AcceptTerms);
    reader->closeButton = &close;
    reader->backButton = &back;
    reader->nextButton = &next;
    reader->acceptButton = &accept;
    // Needs the pages and buttons assigned above; it shows the first page and picks the starting
    // buttons.
    reader->Reset();
    root.Owner().SetActive(false);
    return *reader;
}

} // namespace accounts
