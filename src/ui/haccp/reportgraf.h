#pragma once

// The graph of one report on paper.

#include <QFont>
#include <QRect>

class CHaccpReport;
class QPainter;

// Draws the graph of the report's records into `box`, with its lines as vectors.
void DrawReportGraf(QPainter& painter, const QRect& box, const CHaccpReport& report,
                    const QFont& font);
