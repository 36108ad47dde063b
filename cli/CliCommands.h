#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/CliCommandLine.h"

// Runs the tool on the arguments after the program's name. Results go to out, messages
// and warnings to err. Returns the exit code.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Runs one parsed command line.
int RunCommand(const CCommandLine& commandLine, std::ostream& out, std::ostream& err);
