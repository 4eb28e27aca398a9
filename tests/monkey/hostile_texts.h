#pragma once

#include <QString>
#include <vector>

// Texts a user might type or paste into the entry fields, chosen to reach
// every edge of the number reader and of the plot: overflow and underflow
// of both the extended and the double range, signed zero, separators of
// other locales, characters outside Latin-1, control characters, nothing at
// all, and good numbers as well.
const std::vector<QString>& HostileTexts();

// Entries the plot accepts, so that traces run while the rest goes on.
const std::vector<QString>& GoodEntries();
