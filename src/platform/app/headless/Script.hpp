#pragma once
#include "platform/app/headless/HeadlessDriver.hpp"

#include <string>

namespace platform {

// Runs a script of driver commands, one per line ('#' starts a comment):
//   wait N | tap X Y | tap-name NAME | where NAME | key CODE | type TEXT | shot FILE | expect-text TEXT
// TEXT may be quoted. `where` prints "where NAME X Y" (the stage point that tap-name would tap, rounded)
// on standard output, so a drive of the real window can click there. Stops at the first failing line with
// `error` naming it.
bool runScript(HeadlessDriver& driver, const std::string& script, std::string& error);
bool runScriptFile(HeadlessDriver& driver, const std::string& path, std::string& error);

} // namespace platform
