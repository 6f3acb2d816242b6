#pragma once

#include <wx/cmdargs.h>

#include <string>
#include <vector>

namespace view {

// A program's arguments as byte strings. `raw` holds them exactly as the system passed
// them to main: the application's own argv holds them converted through the locale, which
// cannot convert every file name (a name with "ø" under the C locale). GTK may have taken
// its own options out of argv; the raw arguments are used only when it took none.
std::vector<std::string> ProgramArguments(const std::vector<std::string>& raw, int argc,
                                          const wxCmdLineArgsArray& argv);

}  // namespace view
