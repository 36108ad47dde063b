#pragma once

#include <string>

#include "cli/CliCommandLine.h"

// The help of the tool (CliCommand::Tool) or of one command in the current language,
// ending with a line end.
std::string HelpText(CliCommand command);
