#pragma once

// The cells of a record row, painted the same in the HACCP window's record list and in the
// record table on paper: time and temperatures in coloured boxes, and the information cell
// (door pictures, the end's words, or the pictures and values of a step's set values).

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class CHaccpZaznam;
class QPainter;

// The words of an end record of kind 0..3 in the current language ("Stopped", "Finished by
// program", "Stopped by user", "Stopped by error"); empty for another kind.
QString EndKindText(int kind);

// A time or temperature cell: the colour lightened by 50 % and mixed half and half with the
// row's background, outlined with the colour darkened by 30 %; the text right-aligned 5 pixels
// from the edge.
void PaintValueCell(QPainter& painter, const QRect& cell, const QColor& background,
                    const QColor& color, const QString& text,
                    const QColor& textColor = Qt::black);

// What a temperature cell shows for a probe that reported an error: the oven's own word.
inline const QString kProbeErrorText = QStringLiteral("Err");

// The cell of a probe that reported an error: a red value cell with the text in bold.
void PaintProbeErrorCell(QPainter& painter, const QRect& cell, const QColor& background,
                         const QString& text = kProbeErrorText);

// The information cell of a record: the box in the record's colour (mixed half and half with
// the background on a selected row) and its pictures and texts; `endText` names an end record,
// whose box has the colour of its kind (an end by an error red, its words bold). Temperature
// records have none.
void PaintInformationCell(QPainter& painter, const QRect& cell, const QColor& background,
                          bool selected, const CHaccpZaznam& record, const QString& endText);

// A whole row on white paper: time, oven, core 1 and core 2 cells of the given widths, the
// information cell in the rest of the row.
void DrawRecordRow(QPainter& painter, const QRect& row, const CHaccpZaznam& record,
                   const QFont& font, int timeWidth, int temperatureWidth);
