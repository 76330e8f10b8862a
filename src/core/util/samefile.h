#pragma once

// Whether two paths name one file, so that an export never writes over the file it is made
// from.

#include <string>

// True when both paths exist and lead to the same file: the same path, a link to it, another
// hard link of it, or the same path spelt differently. False when either cannot be examined.
bool IsSameFile(const std::string& first, const std::string& second);
