// The usage texts of `vorlan`, made from its command table: `vorlan --help` lists every
// command with its options, `vorlan COMMAND --help` the one command.
#pragma once

#include "cli/CommandTable.h"

#include <string>

std::string UsageText();
std::string CommandUsage(const Command& command);
