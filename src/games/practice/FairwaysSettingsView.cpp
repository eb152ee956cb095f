#include "games/practice/FairwaysSettingsView.h"

namespace games::practice
{

void FairwaysSettingsView::Setup(IPracticeAreaController* controller) { _controller = controller; }
void FairwaysSettingsView::Show() {}
void FairwaysSettingsView::Hide() {}
void FairwaysSettingsView::EnableDialogPanel(bool /*value*/) {}
void FairwaysSettingsView::LoadLastUsedField() {}
void FairwaysSettingsView::Apply() {}
void FairwaysSettingsView::BackClicked() {}
void FairwaysSettingsView::SettingsClicked() {}
void FairwaysSettingsView::PerformanceClicked() {}
void FairwaysSettingsView::SelectField(PracticeAreaFieldType /*field*/) {}
FairwaysSettingsView* FairwaysSettingsView::Build(engine::SceneObject& /*root*/) { return nullptr; }
void FairwaysSettingsView::UpdateDistanceSliderVisiblity() {}
FairwaysSettings FairwaysSettingsView::GetSettings() { return StoreAndRead(); }
PracticeAreaFieldType FairwaysSettingsView::SelectedField() const { return PracticeAreaFieldType::Easy1; }
FairwaysSettings FairwaysSettingsView::StoreAndRead() { return {}; }

} // namespace games::practice
