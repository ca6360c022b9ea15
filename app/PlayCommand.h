#pragma once
// `dotcat [--scene NAME] [--data-dir DIR]` (the game in a window) and
// `dotcat shot ...` (one rendered frame to a PNG). Both need the window front end.
#include <ostream>
#include <string>
#include <vector>

int RunPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunShotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
