#pragma once
#include "platform/app/headless/HeadlessDriver.hpp"

#include <string>

namespace platform {

// Runs a script of driver commands, one per line ('#' starts a comment):
//   wait N | tap X Y | tap-name NAME | where NAME | key CODE | type TEXT | shot FILE | expect-text TEXT |
//   expect-no-text TEXT | expect-opened TEXT | opener start|fail
// TEXT may be quoted. `expect-opened` wants an address that begins with TEXT among those handed to the
// opener (the headless runtime's record) since the previous expect-opened; `opener fail` makes the
// opener answer that the browser could not be started (still recording), `opener start` undoes it,
// and so does the end of the script. `where` prints "where NAME X Y" (the stage point that tap-name would tap, rounded)
// on standard output, so a drive of the real window can click there. Stops at the first failing line with
// `error` naming it.
bool runScript(HeadlessDriver& driver, const std::string& script, std::string& error);
bool runScriptFile(HeadlessDriver& driver, const std::string& path, std::string& error);

} // namespace platform
