#include "app/SimCommand.h"

void SimReporters::RegisterAll() {
    static bool registered = false;
    if (registered) return;
    registered = true;
}
