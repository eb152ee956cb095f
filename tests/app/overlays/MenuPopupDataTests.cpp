/*
 * Checks the order in which popup messages are shown, closed and replaced. MenuPopupData holds the
 * current message and a queue; Show displays a message or queues it behind the current one, and
 * HidePopup closes the current one and brings up the next. The view only mirrors this state and
 * may be missing, arrive late or be destroyed, while the messages stay with the data object.
 */
#include "app/overlays/MenuPopupData.h"
#include "app/overlays/MenuPopupUI.h"
#include "engine/EngineTestSupport.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace popup_tests
{

class MenuPopupDataTest : public engine::testing::EngineTest
{
  protected:
    MenuPopupDataTest()
    {
        auto* popupObject = engine::SceneObject::Create("MenuPopup");
        ui = popupObject->AddComponent<app::MenuPopupUI>();
        ui->HeaderLabel = MakeText("Header", popupObject);
        ui->ContentLabel = MakeText("Content", popupObject);
        ui->Grid = engine::SceneObject::Create("Grid", popupObject);
        // Inactive before SetUi, so that PopupShown() turns true only through a message.
        popupObject->SetActive(false);
        popup.SetUi(ui);
    }

    static engine::SceneObject* MakeText(const std::string& name, engine::SceneObject* parent)
    {
        auto* object = engine::SceneObject::Create(name, parent);
        object->AddComponent<engine::Text>();
        return object;
    }

    [[nodiscard]] std::string Header() const { return ui->HeaderLabel->GetComponent<engine::Text>()->text; }
    [[nodiscard]] bool PopupShown() const { return ui->Owner().ActiveSelf(); }

    // Builds the record form of a message. It has no hide callback, unlike the overload with
    // separate arguments.
    static app::MenuPopupData::MenuPopupParams Params(std::string header, float delay, bool autoHide,
                                                      std::vector<app::MenuPopupData::MenuPopupButton> buttons = {})
    {
        app::MenuPopupData::MenuPopupParams params;
        params.Header = std::move(header);
        params.Content = "text";
        params.ShowButtonsDelay = delay;
        params.AutoHide = autoHide;
        params.Buttons = std::move(buttons);
        return params;
    }

    app::MenuPopupUI* ui = nullptr;
    app::MenuPopupData popup;
    std::vector<std::string> calls;
};

TEST_F(MenuPopupDataTest, SecondPopupAppearsOnlyAfterTheFirstIsHidden)
{
    popup.Show(Params("First", 0.0f, false));
    popup.Show(Params("Second", 0.0f, false));
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(Header(), "First");
    // The message on display is not counted, so two calls give 1.
    EXPECT_EQ(popup.QueuedCount(), 1u);
    // Without auto-hide, time alone never moves the queue on.
    Steps(10);
    EXPECT_EQ(Header(), "First");

    // The next message comes up inside this call; no frame has to run in between.
    popup.HidePopup();
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(Header(), "Second");
    popup.HidePopup();
    EXPECT_FALSE(PopupShown());
}

TEST_F(MenuPopupDataTest, AutoHideClosesAfterItsDelayAndShowsTheNext)
{
    // ShowButtonsDelay also sets the auto-hide time here. 299 frames at 60 per second are 4.98 s
    // and 301 are 5.02 s, so the change falls within the two extra frames.
    popup.Show(Params("Auto", 5.0f, true));
    popup.Show(Params("Next", 0.0f, false));
    Steps(299); // 4.98 s at 60 frames per second
    EXPECT_EQ(Header(), "Auto");
    Steps(2);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(Header(), "Next");
}

TEST_F(MenuPopupDataTest, PopupQueuedWhileButtonsAreDisabledGetsNoButtonsUntilTheNextHide)
{
    app::MenuPopupData::MenuPopupButton button{"Retry", [this] { calls.push_back("retry"); }};
    // Show still displays the message but gives it no buttons. HidePopup sets the switch back to
    // true, so it does not outlast one close.
    popup.IsButtonEnable = false;
    popup.Show(Params("Upgrading", 0.0f, false, std::vector{button}));
    Steps(5);
    EXPECT_TRUE(ui->Buttons().empty());
    popup.HidePopup();
    EXPECT_TRUE(popup.IsButtonEnable);
}

TEST_F(MenuPopupDataTest, RememberedHideCallbackRunsAtEveryCloseUntilReplaced)
{
    // The overload with separate arguments stores its callback in the popup data, not with the
    // message. The later record message therefore triggers it a second time.
    popup.Show("Header", "Content", 0.0f, false, [this] { calls.push_back("first"); });
    popup.HidePopup();
    popup.Show(Params("Record", 0.0f, false)); // the record form keeps the callback
    popup.HidePopup();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));

    popup.Show("Header", "Content", 0.0f, false, {}); // replaced, also by an empty one
    popup.HidePopup();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MenuPopupDataTest, MessagesQueuedWithoutAViewWaitForTheNextView)
{
    app::MenuPopupData lonely;
    lonely.Show(Params("Early", 0.0f, false));
    lonely.Show(Params("Later", 0.0f, false));
    EXPECT_EQ(lonely.Current()->Header, "Early") << "shown even without a view";
    EXPECT_EQ(lonely.QueuedCount(), 1u);
    // Attaching a view displays the current message at once, without another Show.
    lonely.SetUi(ui);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(Header(), "Early");
}

TEST_F(MenuPopupDataTest, ButtonWaitEndsWithThePopupObject)
{
    popup.Show(Params("Gone", 1.0f, true));
    // The view goes before the 1 s delay is over. 90 frames are 1.5 s, enough for the auto-hide if
    // the wait did not depend on the view, and Ui() must return null by then.
    engine::Destroy(&ui->Owner());
    Steps(90);
    EXPECT_EQ(popup.Ui(), nullptr);
    EXPECT_EQ(popup.Current()->Header, "Gone") << "no view ran the wait: the message is still up";
    popup.Show(Params("Later", 0.0f, false)); // waits behind it, does not crash
    EXPECT_EQ(popup.QueuedCount(), 1u);
}

} // namespace popup_tests
