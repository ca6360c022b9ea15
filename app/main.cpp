// The dotcat executable: `dotcat` opens the game in a window; `dotcat sim`,
// `shot` and `level` drive it without one.
#include "app/LevelCommand.h"
#include "app/PlayCommand.h"
#include "app/SimCommand.h"
#include <iostream>
#include <string>
#include <vector>

namespace {
void PrintUsage(std::ostream& out) {
    out << "usage: dotcat [--scene NAME] [--data-dir DIR]        play in a window\n"
           "       dotcat sim --scene NAME [--seconds S] [--fps F] [--seed N] [--data-dir DIR]\n"
           "                  [--script FILE] [--trace states,goals,log]\n"
           "       dotcat shot --scene NAME [--after S] [--script FILE] [--size WxH] --out FILE.png\n"
           "       dotcat level encode|decode|bits                 shared level text on stdin\n";
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        PrintUsage(std::cout);
        return 0;
    }
    if (args.empty() || args[0].rfind("--", 0) == 0) return RunPlayCommand(args, std::cout, std::cerr);
    const std::string command = args[0];
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "sim") return RunSimCommand(rest, std::cout, std::cerr);
    if (command == "shot") return RunShotCommand(rest, std::cout, std::cerr);
    if (command == "level") return RunLevelCommand(rest, std::cin, std::cout, std::cerr);
    std::cerr << "dotcat: unknown command \"" << command << "\"\n";
    PrintUsage(std::cerr);
    return 2;
}
