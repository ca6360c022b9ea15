// The dotcat executable: `dotcat` opens the game in a window; `dotcat sim`,
// `shot` and `level` drive it without one.
#include "app/LevelCommand.h"
#include "app/PlayCommand.h"
#include "app/SimCommand.h"
#include "app/Usage.h"
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {
// Looks at every position, so --help counts even after other options.
bool AsksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "help") {
        // An unknown name after `help` gets the full text and still exits 0.
        std::cout << (args.size() > 1 && !Usage::Of(args[1]).empty() ? Usage::Of(args[1]) : Usage::All());
        return 0;
    }
    // A first argument starting with a dash belongs to the window: `dotcat --scene Start` keeps
    // all its arguments in `rest`, while `dotcat sim --scene Start` loses the word sim.
    const bool window = args.empty() || args[0].rfind("-", 0) == 0;
    const std::string command = window ? "play" : args[0];
    std::vector<std::string> rest(window ? args.begin() : args.begin() + 1, args.end());
    // An unknown command has no usage text, so even with --help it falls through to the error and
    // exit code 2.
    if (AsksForHelp(rest) && !Usage::Of(command).empty()) {
        std::cout << (window ? Usage::All() : Usage::Of(command));
        return 0;
    }
    if (window) return RunPlayCommand(rest, std::cout, std::cerr);
    if (command == "sim") return RunSimCommand(rest, std::cout, std::cerr);
    if (command == "shot") return RunShotCommand(rest, std::cout, std::cerr);
    if (command == "level") return RunLevelCommand(rest, std::cin, std::cout, std::cerr);
    std::cerr << "dotcat: unknown command \"" << command << "\"\n" << Usage::All();
    return 2;
}
