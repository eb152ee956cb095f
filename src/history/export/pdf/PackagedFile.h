#pragma once

#include <filesystem>

namespace exports
{

/// Copies of shipped resources (templates, fonts) in the data folder.
namespace PackagedFile
{

/// Makes `target` an exact copy of `packaged` and returns `target`. An existing copy is kept when
/// it has the packaged file's size and bytes; otherwise (missing, cut short, or the packaged file
/// changed with an update) it is copied again under a temporary name and renamed into place, so
/// that a copy interrupted half-way is never taken for a good one. Throws PdfExportError when the
/// packaged file cannot be read or the copy cannot be written.
std::filesystem::path EnsureCopy(const std::filesystem::path& packaged, const std::filesystem::path& target);

} // namespace PackagedFile

} // namespace exports
