#pragma once

#include <string>
#include <string_view>

// A message of a failure for a dialog: the headline sentence, then the reason as a
// sentence of its own. Reasons are written to follow a colon ("… lässt sich nicht
// lesen: die JSON-Daten …"), so here their first letter becomes a capital and a full
// stop ends them.
std::string FailureMessage(std::string_view strHeadline, std::string_view strReason);
