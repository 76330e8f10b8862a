#pragma once

// Runs the built zentro-cli with arguments and collects its exit status and output.

#include "testfiles.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

struct SCliResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

// Runs the tool with standard output going to a file (whose text is returned), or redirected
// as `stdoutRedirection` says (">/dev/full", ">&-"). A run that takes more than a minute is
// ended (status 124), so a tool that blocks fails its test instead of hanging the suite.
inline SCliResult RunCli(const std::vector<std::string>& args,
                         const std::string& stdoutRedirection = "") {
    TempDir dir;
    std::string command = "timeout 60 " + ShellQuote(ZENTRO_CLI);
    for (const std::string& arg : args) {
        command += ' ';
        command += ShellQuote(arg);
    }
    command +=
        stdoutRedirection.empty() ? " >" + ShellQuote(dir.file("out")) : " " + stdoutRedirection;
    command += " 2>";
    command += ShellQuote(dir.file("err"));
    int raw = std::system(command.c_str());
    SCliResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadText(dir.file("out"));
    result.err = ReadText(dir.file("err"));
    return result;
}
