#pragma once

// One record as a row of the record table on paper.

#include <QFont>
#include <QRect>

class CHaccpZaznam;
class QPainter;

// Draws the record's time, its temperatures and its information cell into `row`.
void DrawRecordRow(QPainter& painter, const QRect& row, const CHaccpZaznam& record,
                   const QFont& font);
