/*
 * Builds the registration screen's object tree in code: a dimmed root, a centred card, and on the
 * card the form pages, the no-connection page and two overlays. Each form page's builder adds a
 * page component and stores the controls it makes in that component's fields, so the component can
 * reach them directly. Buttons that carry the form forward call methods of the view, while back
 * and cancel buttons are handed to it through `AddBackButton`. Pages, overlays and the root are
 * all left inactive. `RegistrationView::Build` runs the builders first and connects the terms
 * reader last, because the reader needs page 3's toggle.
 */
#include "accounts/screens/login/PasswordRules.h"
#include "accounts/screens/registration/OnRegestrationReadLicense.h"
#include "accounts/screens/registration/RegistrationColors.h"
#include "accounts/screens/registration/RegistrationScreen1.h"
#include "accounts/screens/registration/RegistrationScreen2.h"
#include "accounts/screens/registration/RegistrationScreen3.h"
#include "accounts/screens/registration/RegistrationView.h"
#include "accounts/screens/registration/RegistrationWidgets.h"
#include "accounts/screens/registration/UIFillDropDown.h"
#include "app/core/ExtensionsMethods.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

// The registration screen's layout: a dark card over the menu, laid out for 1280 x 720, with the
// three pages, the no-connection page, the e-mail-taken popup and the loading panel on it.

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;
namespace w = RegistrationWidgets;

// Positions below count from the card's top-left corner, with y negative downwards, so a control
// at y = -100 starts 100 units below the top edge.
constexpr engine::Vector2 kCardSize{1180.0f, 660.0f};
constexpr float kLeftColumn = 40.0f;
// With fields 500 wide, the left column spans 40 to 540 and the right one 620 to 1120, which
// leaves 80 units between them and 60 to the card's right edge.
constexpr float kRightColumn = 620.0f;
// A button of the default height 56 ends at -636, 24 units above the card's bottom edge.
constexpr float kButtonRow = -580.0f;

/// The where-found options, as localisation keys (the first means no choice).
constexpr const char* kWhereFindUsOptions = "CreateAccount_SelectOption\n"
                                            "Registration_WhereFindUs_Search\n"
                                            "Registration_WhereFindUs_SocialMedia\n"
                                            "Registration_WhereFindUs_Friend\n"
                                            "Registration_WhereFindUs_GolfShop\n"
                                            "Registration_WhereFindUs_Range\n"
                                            "Registration_WhereFindUs_Magazine\n"
                                            "Registration_WhereFindUs_TradeShow\n"
                                            "Registration_WhereFindUs_Other";

// Connects a click to a member function that takes no arguments. The listener holds a `Ref` and
// looks the target up on each click, so a click does nothing once `Get` yields null; a captured
// raw pointer could dangle instead.
template <typename T> void Wire(engine::Button& button, T* self, void (T::*action)())
{
    button.onClick.AddListener(
        [ref = engine::Ref<T>(self), action]
        {
            if (T* live = ref.Get())
                (live->*action)();
        });
}

// The label is made with an empty key because its text needs the step number, which only the
// format call supplies. It spans x = 940 to 1140 on the card and is right-aligned, so the text
// ends 40 units from the edge whatever its length in the current language.
engine::Text& StepLabel(engine::SceneObject& page, int step)
{
    engine::Text& label = w::Label(page, "Step", "", 16, {kCardSize.x - 240.0f, -40.0f}, {200.0f, 24.0f});
    label.alignment = engine::TextAnchor::MiddleRight;
    label.characterSpacing = 2.0f;
    app::ExtensionsMethods::SetLocalizedTextFormat(label, "CreateAccount_Step", {step});
    return label;
}

// Returns the dimming panel itself, so that switching this one object shows or hides everything
// placed on it. It starts inactive.
engine::SceneObject& Overlay(engine::SceneObject& parent, const std::string& name)
{
    engine::Image& overlay = ui::Panel(name, parent, engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    ui::Stretch(overlay.Owner());
    overlay.Owner().SetActive(false);
    return overlay.Owner();
}

// Fields on the left are 76 units apart: 56 for the box and 20 for the gap. A new row has to keep
// that step or move the rows after it.
RegistrationScreen1& BuildPage1(engine::SceneObject& card, RegistrationView& view)
{
    engine::SceneObject& page = w::Page(card, "Page1", "CreateAccount_AccountHeader");
    StepLabel(page, 1);
    // `w::Page` has already made the page inactive, so the component is added to a sleeping page
    // and its fields can be set below before it wakes.
    auto* screen = page.AddComponent<RegistrationScreen1>();
    screen->FirstName = w::TextField(page, "FirstName", "CreateAccount_FirstName", {kLeftColumn, -100.0f});
    screen->LastName = w::TextField(page, "LastName", "CreateAccount_LastName", {kLeftColumn, -176.0f});
    screen->Telephone = w::TextField(page, "Telephone", "CreateAccount_TelephoneOptional", {kLeftColumn, -252.0f});
    screen->Email = w::TextField(page, "Email", "CreateAccount_Email", {kLeftColumn, -328.0f});
    if (engine::InputField* email = screen->Email.input.Get())
        email->contentType = engine::InputField::ContentType::EmailAddress;

    // `DropdownField` writes its caption and error frame into references it is given. Page 1 keeps
    // neither, so these locals only receive them; the objects themselves stay in the scene.
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::SceneObject> unusedFrame;
    engine::Dropdown& whereFound = w::DropdownField(page, "WhereFindUs", "CreateAccount_WhereFindUs",
                                                    {kRightColumn, -100.0f}, {500.0f, 56.0f}, caption, unusedFrame);
    // `Fill` works only once, so the component's later `Start` does not put the raw keys back over
    // options that page 1 has translated.
    auto* fill = whereFound.Owner().AddComponent<UIFillDropDown>();
    fill->List = kWhereFindUsOptions;
    // Filled now, so page 1 finds the options to translate when it wakes.
    fill->Fill();
    screen->WhereFindUs = &whereFound;

    w::Label(page, "GenderLabel", "CreateAccount_Gender", 14, {kRightColumn, -184.0f}, {300.0f, 22.0f});
    // Made before the toggles so that it lies behind them. It spans x = 620 to 1040 and both
    // toggles fit inside, the second ending at 834 + 200 = 1034, so one frame marks the pair.
    screen->_genderError = &w::ErrorFrame(page, "GenderError", {kRightColumn, -210.0f}, {420.0f, 40.0f});
    auto* genderGroup = page.AddComponent<engine::ToggleGroup>();
    // Lets both toggles be off, so the form can open with no choice made and a chosen toggle can
    // be cleared again.
    genderGroup->allowSwitchOff = true;
    engine::Toggle& male = w::Toggle(page, "Male", "CreateAccount_Male", {kRightColumn + 4.0f, -212.0f});
    engine::Toggle& female = w::Toggle(page, "Female", "CreateAccount_Female", {kRightColumn + 214.0f, -212.0f});
    male.SetGroup(genderGroup);
    female.SetGroup(genderGroup);
    screen->Male = &male;
    screen->Female = &female;

    w::Label(page, "HandLabel", "CreateAccount_IPlay", 14, {kRightColumn, -268.0f}, {300.0f, 22.0f});
    screen->_handsError = &w::ErrorFrame(page, "HandsError", {kRightColumn, -294.0f}, {420.0f, 40.0f});
    // The page object already carries the gender group, so this group gets an object of its own.
    // Each pair then excludes only its own members, and choosing a hand leaves the gender as it
    // is.
    auto* handGroup =
        engine::DefaultControls::CreateRect("HandGroup", &page)->Owner().AddComponent<engine::ToggleGroup>();
    handGroup->allowSwitchOff = true;
    engine::Toggle& left =
        w::Toggle(page, "LeftHandToggle", "CreateAccount_LeftHanded", {kRightColumn + 4.0f, -296.0f});
    engine::Toggle& right =
        w::Toggle(page, "RightHandToggle", "CreateAccount_RightHanded", {kRightColumn + 214.0f, -296.0f});
    left.SetGroup(handGroup);
    right.SetGroup(handGroup);
    screen->LeftHandToggle = &left;
    screen->RightHandToggle = &right;

    // Not wired here: the view receives the button's object and decides what going back means.
    engine::Button& cancel = w::Button(page, "BackButton", "CreateAccount_Cancel", {kLeftColumn, kButtonRow}, false);
    view.AddBackButton(&cancel.Owner());
    engine::Button& next =
        w::Button(page, "ContinueButton", "CreateAccount_Continue", {kCardSize.x - 280.0f, kButtonRow}, true);
    // The click goes to the view rather than to the page.
    Wire(next, &view, &RegistrationView::Registration1_Check);
    screen->_continueButton = &next;
    return *screen;
}

// Same layout as page 1, but this page keeps the captions and error frames of its dropdowns.
// Neither dropdown gets its options here.
RegistrationScreen2& BuildPage2(engine::SceneObject& card, RegistrationView& view)
{
    engine::SceneObject& page = w::Page(card, "Page2", "CreateAccount_AddressHeader");
    StepLabel(page, 2);
    auto* screen = page.AddComponent<RegistrationScreen2>();
    screen->Address1 = w::TextField(page, "Address1", "CreateAccount_Address", {kLeftColumn, -100.0f});
    screen->Address2 = w::TextField(page, "Address2", "CreateAccount_Address2Optional", {kLeftColumn, -176.0f});
    screen->City = w::TextField(page, "City", "CreateAccount_City", {kLeftColumn, -252.0f});

    engine::Dropdown& country = w::DropdownField(page, "Country", "CreateAccount_Country", {kRightColumn, -100.0f},
                                                 {500.0f, 56.0f}, screen->_countryCaption, screen->_countryError);
    screen->Country = &country;
    engine::Dropdown& state = w::DropdownField(page, "State", "CreateAccount_State", {kRightColumn, -176.0f},
                                               {500.0f, 56.0f}, screen->_stateCaption, screen->_stateError);
    screen->State = &state;
    // Must come after the state dropdown is built, since `DropdownField` is what sets
    // `_stateCaption`. This is the object of the small caption above the value, while
    // `_stateTextLabel` is the text that shows the chosen value.
    screen->_stateLabel = &screen->_stateCaption->Owner();
    screen->_stateTextLabel = state.captionText;
    screen->Zip = w::TextField(page, "Zip", "CreateAccount_Zip", {kRightColumn, -252.0f});
    // Likewise depends on `Zip` having been assigned just before.
    screen->_zipLabel = &screen->Zip.caption->Owner();

    // These listeners take the new index, which `Wire` cannot pass on, so they repeat its pattern
    // by hand: keep a `Ref`, and skip the call when the page is gone.
    const engine::Ref<RegistrationScreen2> self(screen);
    country.onValueChanged.AddListener(
        [self](int index)
        {
            if (RegistrationScreen2* live = self.Get())
                live->CountryValueChange(index);
        });
    state.onValueChanged.AddListener(
        [self](int index)
        {
            if (RegistrationScreen2* live = self.Get())
                live->StateValueChange(index);
        });

    engine::Button& back = w::Button(page, "BackButton", "CreateAccount_Back", {kLeftColumn, kButtonRow}, false);
    view.AddBackButton(&back.Owner());
    screen->_backButton = &back;
    engine::Button& next =
        w::Button(page, "ContinueButton", "CreateAccount_Continue", {kCardSize.x - 280.0f, kButtonRow}, true);
    Wire(next, &view, &RegistrationView::Registration2_Check);
    screen->_continueButton = &next;
    return *screen;
}

// Input fields stand on the left with the password rules beside them, and the terms controls
// below. The block of rules spans y = -100 to -308, the same height as the three fields together.
RegistrationScreen3& BuildPage3(engine::SceneObject& card, RegistrationView& view)
{
    engine::SceneObject& page = w::Page(card, "Page3", "CreateAccount_ProfileHeader");
    StepLabel(page, 3);
    auto* screen = page.AddComponent<RegistrationScreen3>();
    screen->ProfileNameInput =
        w::TextField(page, "ProfileNameInput", "CreateAccount_ProfileName", {kLeftColumn, -100.0f});
    screen->RegistrationPassword =
        w::TextField(page, "RegistrationPassword", "CreateAccount_Password", {kLeftColumn, -176.0f});
    screen->RegistrationPasswordRetype =
        w::TextField(page, "RegistrationPasswordRetype", "CreateAccount_RetypePassword", {kLeftColumn, -252.0f});
    // `TextField` sets `input` on every field it returns, so it is dereferenced without a check.
    for (const FormField* field : {&screen->RegistrationPassword, &screen->RegistrationPasswordRetype})
        field->input->contentType = engine::InputField::ContentType::Password;

    engine::Image& block = ui::Panel("PasswordCheckBlock", page, ui::SurfaceRaised());
    ui::Place(block.Owner(), {0.0f, 1.0f}, {kRightColumn, -100.0f}, {500.0f, 208.0f});
    engine::Text& heading =
        ui::LocalizedLabel("Heading", block.Owner(), "CreateAccount_PasswordNeeds", 14, ui::TextSecondary());
    heading.characterSpacing = 1.5f;
    ui::Place(heading.Owner(), {0.0f, 1.0f}, {20.0f, -14.0f}, {460.0f, 22.0f});
    // The order matters: text `i` is stored in `_ruleTexts[i]`, so each key must stand at the
    // index of its rule. A `kRuleCount` above four would leave null keys at the end, so a new rule
    // needs its key added here.
    const char* ruleKeys[PasswordRules::kRuleCount] = {"CreateAccount_RuleCapital", "CreateAccount_RuleDigit",
                                                       "CreateAccount_RuleSymbol", "CreateAccount_RuleLength"};
    for (std::size_t i = 0; i < PasswordRules::kRuleCount; ++i)
    {
        engine::Text& rule = ui::LocalizedLabel("Rule" + std::to_string(i + 1), block.Owner(), ruleKeys[i], 19,
                                                 PasswordRules::RuleColor(false));
        // Rows are 38 apart and 30 high: -48, -86, -124 and -162 for four rules. The last ends at
        // -192, inside the block's height of 208; a fifth would end at -230 and need a taller
        // block.
        ui::Place(rule.Owner(), {0.0f, 1.0f}, {20.0f, -48.0f - 38.0f * static_cast<float>(i)}, {460.0f, 30.0f});
        screen->_ruleTexts[i] = &rule;
    }
    // Hidden as a whole, so showing the block brings up the heading and the rules together.
    block.Owner().SetActive(false);
    screen->_passwordCheckBlock = &block.Owner();

    // A plain label without a key, since its message is set later. Rich text is off so that the
    // message appears literally, even if it contains markup characters. It is 1080 wide and so
    // runs under both columns.
    engine::Text& error = ui::Label("ErrorText", page, "", 19, RegistrationColors::ErrorPasswordRuleColor());
    error.supportRichText = false;
    ui::Place(error.Owner(), {0.0f, 1.0f}, {kLeftColumn, -330.0f}, {1080.0f, 30.0f});
    error.Owner().SetActive(false);
    screen->_errorText = &error;

    // As on page 1, the frame comes before its toggle to lie behind it, with a margin of 2 units
    // above and below.
    screen->_tosError = &w::ErrorFrame(page, "TOSError", {kLeftColumn, -384.0f}, {460.0f, 40.0f});
    engine::Toggle& tos =
        w::Toggle(page, "TOS", "CreateAccount_AcceptTerms", {kLeftColumn + 4.0f, -386.0f}, {450.0f, 36.0f});
    screen->TOS = &tos;
    engine::Button& readTerms = w::Button(page, "ReadTermsButton", "CreateAccount_ReadTerms",
                                          {kLeftColumn + 500.0f, -380.0f}, false, {240.0f, 48.0f});
    screen->_readTermsButton = &readTerms;
    engine::Button& terms =
        w::Button(page, "TermsButton", "CreateAccount_TermsOfUse", {kLeftColumn, -450.0f}, false, {220.0f, 44.0f});
    screen->_termsButton = &terms;
    engine::Button& privacy = w::Button(page, "PrivacyPolicyButton", "CreateAccount_PrivacyPolicy",
                                        {kLeftColumn + 240.0f, -450.0f}, false, {220.0f, 44.0f});
    screen->_privacyPolicyButton = &privacy;

    engine::Button& back = w::Button(page, "BackButton", "CreateAccount_Back", {kLeftColumn, kButtonRow}, false);
    view.AddBackButton(&back.Owner());
    screen->_backButton = &back;
    engine::Button& create =
        w::Button(page, "ContinueButton", "CreateAccount_CreateAccount", {kCardSize.x - 280.0f, kButtonRow}, true);
    Wire(create, &view, &RegistrationView::CreateAccount);
    // Unlike the continue buttons of the earlier pages, this one starts disabled. Page 3 can reach
    // it through `_continueButton`.
    create.SetInteractable(false);
    screen->_continueButton = &create;
    return *screen;
}

// This page has no component of its own, so the view itself keeps the cancel button.
engine::SceneObject& BuildNoConnectionPage(engine::SceneObject& card, RegistrationView& view)
{
    engine::SceneObject& page = w::Page(card, "NoConnectionPage", "CreateAccount_NoConnectionHeader");
    engine::Text& body =
        w::Label(page, "Body", "CreateAccount_NoInternet", 21, {kLeftColumn, -100.0f}, {1000.0f, 60.0f});
    // `w::Label` uses the secondary text colour; the message is the page's main content, so it
    // takes the primary one.
    body.color = ui::TextPrimary();
    engine::Button& cancel = w::Button(page, "CancelButton", "CreateAccount_Cancel", {kLeftColumn, kButtonRow}, false);
    view._noConnectionCancelButton = &cancel;
    // The cancel button leaves the screen as the back action does on this page.
    view.AddBackButton(&cancel.Owner());
    return page;
}

// The box is centred on an overlay that covers the card. Its texts are 576 wide, the box's 640
// less a margin of 32 on each side. The overlay is returned, not the box, so that hiding it also
// removes the dimming.
engine::SceneObject& BuildEmailTakenPopup(engine::SceneObject& card, RegistrationView& view)
{
    engine::SceneObject& overlay = Overlay(card, "EmailIsNotUniquePopup");
    engine::Image& box = ui::Panel("Box", overlay, ui::SurfaceRaised());
    ui::Place(box.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 260.0f});
    engine::Text& title =
        ui::LocalizedLabel("Title", box.Owner(), "CreateAccount_EmailTakenHeader", 26, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {32.0f, -28.0f}, {576.0f, 36.0f});
    engine::Text& message =
        ui::LocalizedLabel("Message", box.Owner(), "Registration_EmailTaken", 19, ui::TextSecondary());
    ui::Place(message.Owner(), {0.0f, 1.0f}, {32.0f, -80.0f}, {576.0f, 70.0f});
    engine::Button& other = w::Button(box.Owner(), "UseDifferentEmailButton", "CreateAccount_UseDifferentEmail",
                                      {32.0f, -176.0f}, true, {300.0f, 56.0f});
    Wire(other, &view, &RegistrationView::UseDifferentEmail);
    return overlay;
}

// The text is stretched over the whole overlay and centred in it, so it stays in the middle
// whatever its length.
engine::SceneObject& BuildLoading(engine::SceneObject& card)
{
    engine::SceneObject& overlay = Overlay(card, "Loading");
    engine::Text& text = ui::LocalizedLabel("Text", overlay, "CreateAccount_Creating", 26, ui::TextPrimary());
    text.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(text.Owner());
    return overlay;
}

} // namespace

// The returned view lives in the scene as a component of the new root object, so the caller does
// not own it.
RegistrationView& RegistrationView::Build(engine::SceneObject& parent)
{
    engine::Image& root = ui::Panel("RegistrationView", parent, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    ui::Stretch(root.Owner());
    auto* view = root.Owner().AddComponent<RegistrationView>();

    engine::Image& card = ui::Panel("Panel", root.Owner(), ui::Surface());
    engine::RectTransform& cardRect = ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    engine::Image& stripe = ui::Panel("Stripe", card.Owner(), ui::AccentDark());
    engine::RectTransform& stripeRect = ui::Place(stripe.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 6.0f});
    // Widens the anchors from the middle of the top edge to the full edge. The width of 0 given
    // above then means "as wide as the card", and only the height of 6 is fixed. This must follow
    // `Place`, which is given a single anchor point.
    stripeRect.anchorMin = {0.0f, 1.0f};
    stripeRect.anchorMax = {1.0f, 1.0f};

    // Children made later are drawn over earlier ones, so the popup and the loading panel are
    // built after the pages they have to cover.
    view->_regScreen1 = &BuildPage1(card.Owner(), *view);
    view->_regScreen2 = &BuildPage2(card.Owner(), *view);
    view->_regScreen3 = &BuildPage3(card.Owner(), *view);
    view->NoConnectionScreen = &BuildNoConnectionPage(card.Owner(), *view);
    view->EmailIsNotUniquePopup = &BuildEmailTakenPopup(card.Owner(), *view);
    view->Loading = &BuildLoading(card.Owner());
    // Belongs to the card and not to a page, so its visibility does not depend on which page is
    // active. It sits between y = -520 and -550, just above the button row.
    engine::Text& createError =
        ui::LocalizedLabel("CreateAccountError", card.Owner(), "CreateAccount_AccountNotCreated", 19,
                            RegistrationColors::ErrorPasswordRuleColor());
    ui::Place(createError.Owner(), {0.0f, 1.0f}, {kLeftColumn, -520.0f}, {1080.0f, 30.0f});
    createError.Owner().SetActive(false);
    view->CreateAccountError = &createError.Owner();

    // The controller is attached to the root but is given the card's rectangle, with an offset of
    // one reference width along x and none along y.
    view->_slideAnimation =
        app::ShowHideSlideAnimationController::AddTo(root.Owner(), cardRect, {ui::kReferenceWidth, 0.0f});

    // Built under `parent` rather than under the root, so deactivating the root below does not
    // affect it.
    OnRegestrationReadLicense& reader = OnRegestrationReadLicense::Build(
        parent, {"Registration_Terms_Page1", "Registration_Terms_Page2", "Registration_Terms_Page3"});
    // The reader shares page 3's own toggle instead of keeping a second accepted state. Page 3
    // must therefore be built by now.
    reader.acceptToggle = view->_regScreen3->TOS;
    view->_termsReader = &reader;
    // Page 3 only calls a function and needs no knowledge of the reader. The callback outlives
    // this method, so it captures a `Ref` and not the local reference.
    view->_regScreen3->OnTermsRequested = [reader = engine::Ref<OnRegestrationReadLicense>(&reader)]
    {
        if (OnRegestrationReadLicense* live = reader.Get())
            live->OpenTerms();
    };
    // Comes last, once everything is connected. The pages have their own inactive state, so
    // activating the root alone shows the card without a page.
    root.Owner().SetActive(false);
    return *view;
}

} // namespace accounts
