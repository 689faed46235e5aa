#pragma once

#include "convertfolder.h"

#include <QString>

namespace kestravo::window {

// What the user is told when a run has ended: "" when every picture went
// through and the page was written, else every failed file with its reason
// and whatever else went wrong, one per line.
QString runReport(const kestravo::RunResult &result);

} // namespace kestravo::window
