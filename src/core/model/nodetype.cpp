/*
 * Trims blanks, tabs, CRs and LFs from both ends of a node name; input made only of these
 * characters yields an empty string.
 */
#include "model/nodetype.h"

std::string TrimNodeName(const std::string& name) {
    static constexpr const char* kBlanks = " \t\r\n";
    size_t first = name.find_first_not_of(kBlanks);
    if (first == std::string::npos) {
        return std::string();
    }
    size_t last = name.find_last_not_of(kBlanks);
    return name.substr(first, last - first + 1);
}
