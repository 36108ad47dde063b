#pragma once

#include <string_view>

#include "cli/CliCommandLine.h"

// German help of the tool (CliCommand::Tool) or of one command, ending with a line end.
std::string_view HelpText(CliCommand command);
