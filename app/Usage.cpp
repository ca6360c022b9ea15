/*
 * Keeps the help text of the commands in one table that both lookups read, so an entry added there
 * shows up in the single-command answer and the full listing alike.
 */
#include "app/Usage.h"

namespace {
struct CommandUsage {
    const char* command;
    const char* text;
};

// Table order is print order in All(), and each text ends in a newline because the entries are
// joined with nothing between them.
const CommandUsage kCommands[] = {
    {"play", "usage: dotcat [--scene NAME] [--data-dir DIR] [--frames N]\n"
             "    the game in a window; --frames N stops after N frames (smoke tests)\n"},
    {"sim", "usage: dotcat sim --scene NAME [--seconds S] [--fps F] [--seed N] [--data-dir DIR]\n"
            "                  [--script FILE] [--trace states,goals,log,poses]\n"
            "    runs headless with a fixed frame time (default 10 s at 60 fps, or as long as the\n"
            "    script) and prints one JSON summary line last; exit 1 when the script fails, 2 on\n"
            "    bad arguments or a bad script\n"},
    {"shot", "usage: dotcat shot --scene NAME [--after S] [--script FILE] [--size WxH] [--data-dir DIR]\n"
             "                   [--seed N] --out FILE.png\n"
             "    renders one frame after S simulated seconds (needs a display: xvfb-run -a)\n"},
    {"level", "usage: dotcat level encode|bits < level.json, or dotcat level decode < level.txt\n"
              "    the shared level text: records as JSON in, text (or the bit string) out, and back\n"},
};
} // namespace

namespace Usage {
// Matches the whole name, case included; main relies on the empty result to recognise a name
// without usage text.
std::string Of(const std::string& command) {
    for (const CommandUsage& usage : kCommands)
        if (command == usage.command) return usage.text;
    return {};
}

std::string All() {
    std::string text;
    for (const CommandUsage& usage : kCommands)
        text += usage.text;
    return text + "each command takes --help\n";
}
} // namespace Usage
