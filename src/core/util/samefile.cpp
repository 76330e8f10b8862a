/*
 * Compares two paths through std::filesystem::equivalent, counting any error as different files.
 */
#include "util/samefile.h"

#include <filesystem>
#include <system_error>

bool IsSameFile(const std::string& first, const std::string& second) {
    std::error_code error;
    const bool same = std::filesystem::equivalent(first, second, error);
    return !error && same;
}
