// Fills in the next modal dialog the way a user would: types into its fields by control id and
// presses OK. For benchmarks, which drive the real client without the test support.
#pragma once

#include <map>
#include <string>

namespace DialogFiller {

// Schedules the filling before the call that opens the dialog.
void FillNextDialog(const std::map<int, std::string>& fields);

}  // namespace DialogFiller
