#include "app/PlayCommand.h"

// Headless builds have no window: say so plainly instead of failing later.
int RunPlayCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "dotcat: this build has no window front end; use `dotcat sim`\n";
    return 2;
}

int RunShotCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "dotcat shot: this build has no renderer; use `dotcat sim`\n";
    return 2;
}
