#pragma once

// The texts step cells show and how their editors read a typed text back.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// A step time as hours and minutes, "%2.2d:%2.2d" (5400 s read "01:30").
QString StepTimeText(int32_t seconds);

// A value in decimal with its unit right after it, without a space ("65°C", "120ml").
QString StepValueText(int32_t value, QStringView unit = {});

// The number typed into a value box: a decimal integer, optionally signed, blanks around it
// allowed; nothing for any other text (empty, letters, too large for 32 bits).
std::optional<int32_t> NumberFromText(const QString& text);

// The seconds a time box's text stands for. The text is read as hours, a colon and minutes
// (each part that is missing counts as 0): a text that does not begin with a number gives 0;
// otherwise the hours are kept within 0..23 and the minutes within 0..59, and the total lies
// between 1 minute and 23:59.
int32_t SecondsFromTimeText(const QString& text);
