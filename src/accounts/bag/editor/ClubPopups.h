#pragma once

#include "accounts/bag/editor/ClubFormRules.h"
#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace data
{
class UserBag;
class UserClub;
} // namespace data

namespace engine
{
class Button;
class Dropdown;
class InputField;
class SceneObject;
class Text;
} // namespace engine

namespace simulation
{
struct ClubInfo;
}

namespace accounts
{

/// The form shared by the add and edit popups: a catalogue club name, a listed or custom brand and
/// a model with up to three suggestions from the user's models. The popups only report the choice;
/// the bag editor changes the records.
class BagClubPopupBase : public app::UIScreen
{
  public:
    engine::Ref<engine::Dropdown> _clubNameDropdown;
    engine::Ref<engine::Dropdown> _clubBrandDropdown;
    engine::Ref<engine::InputField> _clubBrandInput;
    engine::Ref<engine::InputField> _clubModelInput;
    /// The template of one suggestion button (a button with a "Text" child), inactive.
    engine::Ref<engine::Button> _variantTemplate;

    /// Keeps a view of the user's clubs (the editor's own list), fills the drop-downs and wires
    /// the form's controls.
    void Init(const std::vector<std::shared_ptr<data::UserClub>>* listOfClubs);
    void OnClubNameChanged(int index);
    void OnClubBrandChanged(int index);
    /// The base forgets the model when the brand changes; both popups keep it.
    virtual void CheckIfBrandWasChanged(const std::string& brand);
    virtual void SetUiAvailable() = 0;
    void AddClubModelVariant(const std::string& model);
    /// True when the form must not be submitted.
    [[nodiscard]] bool CheckIfClubAvailableOrWrongInput() const;
    void OnModelValueChanged(const std::string& text);
    void OnClubModelVariantClick(const std::string& model);
    /// The suggestion buttons on show.
    [[nodiscard]] std::vector<std::string> ShownSuggestions() const;
    [[nodiscard]] ClubFormChoice Choice() const;

    /// Builds the form's controls under `panel` and wires them to `popup`.
    static void BuildForm(BagClubPopupBase& popup, engine::SceneObject& panel);

  protected:
    BagClubPopupBase() = default;
    BagClubPopupBase(const BagClubPopupBase& other) = default;

    void OnDisable() override;
    void RemoveSuggestions();
    void AssignSelectedModelValue(const std::string& model);
    [[nodiscard]] int CustomBrandOption() const;

    const std::vector<std::shared_ptr<data::UserClub>>* listOfClubs = nullptr;
    std::vector<std::string> _listOfClubModels;
    std::string _selectedClubBrand;
    std::vector<engine::Ref<engine::SceneObject>> _variantsObjList;
    bool _ignoreChangeEvent = false;
    bool _wired = false;
};

/// Adds a club: raises `OnClubAdded` with the catalogue entry of the chosen name carrying the
/// chosen brand and model, and stays open.
class AddClubPopupView final : public engine::Cloneable<AddClubPopupView, BagClubPopupBase>
{
  public:
    engine::Ref<engine::Button> _addClubButton;
    std::function<void(const simulation::ClubInfo&)> OnClubAdded;

    static AddClubPopupView& Build(engine::SceneObject& parent);

    void Show() override;
    void Hide() override;
    void CheckIfBrandWasChanged(const std::string& brand) override;
    void SetUiAvailable() override;
    void OnAddButtonClick();
};

/// Changes the brand and model of a club (its name stays) or deletes a collection club.
class EditClubPopupView final : public engine::Cloneable<EditClubPopupView, BagClubPopupBase>
{
  public:
    engine::Ref<engine::Button> _saveEditsButton;
    engine::Ref<engine::Button> _deleteClubButton;
    std::function<void(std::shared_ptr<data::UserClub>, const std::string&, const std::string&)> OnClubWasEdited;
    std::function<void(std::shared_ptr<data::UserClub>)> OnClubWasDeleted;

    static EditClubPopupView& Build(engine::SceneObject& parent);

    void InitShow(std::shared_ptr<data::UserClub> club, const data::UserBag& bag);
    void Show() override;
    void Hide() override;
    void CheckIfBrandWasChanged(const std::string& brand) override;
    void SetUiAvailable() override;
    void OnSaveEditsClick();
    void OnDeleteClubClick();

  private:
    void Close();

    std::shared_ptr<data::UserClub> _club;
};

} // namespace accounts
