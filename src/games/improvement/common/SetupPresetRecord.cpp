/*
 * Gives the preset base its member-by-member copy, move and destruction, so a copied preset owns
 * its own name text and club list.
 */
#include "games/improvement/common/SetupPresetRecord.h"

namespace games
{

SetupPresetRecord::SetupPresetRecord(const SetupPresetRecord& other) = default;
SetupPresetRecord::SetupPresetRecord(SetupPresetRecord&& other) noexcept = default;
SetupPresetRecord& SetupPresetRecord::operator=(const SetupPresetRecord& other) = default;
SetupPresetRecord& SetupPresetRecord::operator=(SetupPresetRecord&& other) noexcept = default;
SetupPresetRecord::~SetupPresetRecord() = default;

} // namespace games
