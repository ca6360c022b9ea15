#pragma once
// Strict reading of "--flag value" pairs: a missing value or a number with
// trailing characters is an error, never a silent default.
#include <cstdint>
#include <string>
#include <vector>

class CommandLine {
public:
    explicit CommandLine(const std::vector<std::string>& args) : _args(args) {}
    bool More() const { return _index < _args.size(); }
    std::string Next() { return _args[_index++]; }
    bool Value(const std::string& flag, std::string& out, std::string& error);
    bool Number(const std::string& flag, double& out, std::string& error);
    // A whole number >= 0 that a double holds exactly (the random seed).
    bool Seed(const std::string& flag, uint64_t& out, std::string& error);

    static bool Fail(std::string& error, const std::string& message) {
        error = message;
        return false;
    }
    static std::vector<std::string> Split(const std::string& text, char separator);
    static std::string Join(const std::vector<std::string>& parts, const std::string& separator);
    static bool ParseNumber(const std::string& text, double& out);

private:
    const std::vector<std::string>& _args;
    size_t _index = 0;
};
