#pragma once
// `dotcat level encode|decode|bits`: the shared level text on the command line.
//
//   encode  reads {"name": "Room", "objects": [{"index": 3, "position": [1.5, 0, -2.25],
//           "yaw": 90, "scale": 1, "physics": false, "high": false, "interest": true}]}
//           on stdin and prints the shared level text, one line
//   bits    reads the same and prints the scene-data bit string
//   decode  reads a shared level text and prints {"name", "bits", "objects"} with every
//           value as the game reads it back (yaw 90.35294, not 90)
//
// In an object only "index" (0-15) and "position" are required; yaw defaults to 0,
// scale to 1 and the three flags to false, as for a freshly placed object.
// Bad input gets one line on err and exit code 2.
#include <iosfwd>
#include <string>
#include <vector>

// args are the words after `level`.
int RunLevelCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err);
