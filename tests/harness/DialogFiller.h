// Fills in the next modal dialog at once: sets its fields' texts by control id and presses
// OK. For the benchmarks, which drive the real client fast; tests type into dialogs as a user
// does (tests/support/DialogDriver.h).
#pragma once

#include <map>
#include <string>

namespace DialogFiller {

// Schedules the filling before the call that opens the dialog.
void FillNextDialog(const std::map<int, std::string>& fields);

}  // namespace DialogFiller
