// Ties a socket error report to the source statement that made it.
#pragma once

#include <string>

// For a report "Error: <code> -- <file> <line>", the text of that line of that source file
// (relative to the source tree); empty when the report has another form.
std::string SourceLineOfReport(const std::string& report);
