#pragma once

#include <string>
#include <vector>

namespace app::automation
{

/// One command line of a script: the command's name, the text after it and that text split at blanks.
struct ScriptCommand
{
    /// 1-based line number in the script.
    int line = 0;
    std::string name;
    /// Everything after the name, without surrounding blanks (paths and texts may hold blanks).
    std::string argument;
    /// `argument` split at runs of blanks.
    std::vector<std::string> words;
};

} // namespace app::automation
