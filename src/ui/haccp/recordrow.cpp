/*
 * Paints the cells of one HACCP record row with a QPainter: a time cell, three temperature cells
 * and an information cell whose contents depend on the record's dynamic type (door, end or set
 * values). DrawRecordRow lays the cells out left to right from the given widths and hands each one
 * to PaintValueCell, PaintProbeErrorCell or PaintInformationCell. PaintInformationCell in turn
 * calls PaintSetValues for set-value records. DrawRecordRow wraps the whole row in save and
 * restore, so the font and pens set for its cells stay inside that call.
 */
#include "haccp/recordrow.h"

#include "haccp/haccpformat.h"
#include "haccp/haccptext.h"
#include "haccp/records.h"
#include "haccp/setvalues.h"
#include "imaging/builtinpictures.h"
#include "imaging/colors.h"
#include "model/limits.h"

#include <QPainter>

namespace {

// Side in pixels of every picture drawn in a cell; each is centred vertically by (cell height -
// 20) / 2.
constexpr int kPictureSize = 20;

// A cell box: from the cell's left edge + 1 to its right edge, from the row's top to its
// bottom - 1, corners cut by 5 x 5 ellipses.
void DrawCellBox(QPainter& painter, const QRect& cell, const QColor& fill, const QColor& outline) {
    // Leaves the cell's first column and last row unfilled, which keeps a one-pixel gap to the
    // next cell and row.
    DrawRoundBox(painter, QRect(cell.left() + 1, cell.top(), cell.width() - 1, cell.height() - 1),
                 outline, fill);
}

// Draws left to right, moving x past each picture and text. ShownSetValues decides from the step's
// termination which values appear; the fan picture always appears, and flap and half energy appear
// only when set. Example for COMBI with cell.left() 100: the mode picture covers 105..125, the
// humidity separator sits at 130, its picture covers 135..155, its text starts at 160, and x ends
// at 195.
void PaintSetValues(QPainter& painter, const QRect& cell,
                    const CHaccpZaznam_NastaveneHodnoty& values) {
    const int size = kPictureSize;
    const int pictureTop = cell.top() + (cell.height() - size) / 2;
    int x = cell.left();
    // Moves x past the picture so the next item starts right after it.
    auto picture = [&](const QString& name) {
        DrawBuiltinPicture(painter, QRect(x, pictureTop, size, size), name);
        x += size;
    };
    // A section: separator, picture, and (unless it is the last one) its text in a fixed slot.
    auto section = [&](const QString& name, const QString* text) {
        x += 5;
        painter.setPen(kSilver);
        painter.drawLine(x, cell.top(), x, cell.bottom() - 1);
        x += 5;
        picture(name);
        if (text != nullptr) {
            x += 5;
            painter.setPen(Qt::black);
            // The 1000-pixel width lets the text run past its slot rather than be cut off, while x
            // moves on by only 35.
            painter.drawText(QRect(x, cell.top(), 1000, cell.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, *text);
            x += 35;
        }
    };

    const SShownSetValues shown = ShownSetValues(values.GetTermination());
    if (shown.mode) {
        switch (values.GetMode()) {
        case HOT_AIR:
            x += 5;
            picture(QStringLiteral("HOT_AIR"));
            break;
        case COMBI: {
            x += 5;
            picture(QStringLiteral("COMBI"));
            const QString humidity = QString::number(values.GetHumidity());
            section(QStringLiteral("HUMIDITY"), &humidity);
            break;
        }
        case STEAM:
            x += 5;
            picture(QStringLiteral("STEAM"));
            break;
        // Other modes draw no mode picture and leave no leading gap.
        default:
            break;
        }
    }
    if (shown.duration) {
        const QString text = DayClockText(values.GetDuration());
        section(QStringLiteral("TIME"), &text);
    }
    if (shown.coreTemp) {
        const QString text = TemperatureText(values.GetCoreTemp());
        section(QStringLiteral("CORE_PROBE"), &text);
    }
    if (shown.chamberTemp) {
        const QString text = TemperatureText(values.GetChamberTemp());
        section(QStringLiteral("TEMPERATURE"), &text);
    }
    if (shown.deltaT) {
        const QString text = TemperatureText(values.GetDeltaT());
        section(QStringLiteral("DELTA_T"), &text);
    }
    // Speeds 1 to 5 pick FAN_SPEED_1 to FAN_SPEED_5; 0 or anything above 5 shows FAN_SPEED_0. A
    // null text means the fan section has no text slot.
    const uint8_t fan = values.GetFanSpeed();
    section(fan >= 1 && fan <= 5 ? QStringLiteral("FAN_SPEED_%1").arg(fan)
                                 : QStringLiteral("FAN_SPEED_0"),
            nullptr);
    // Flap and half energy follow without a separator, each leaving a 5-pixel gap after itself.
    if (values.GetFlap()) {
        picture(QStringLiteral("FLAP"));
        x += 5;
    }
    if (values.GetHalfEnergy()) {
        picture(QStringLiteral("E_HALF"));
        x += 5;
    }
}

} // namespace

// The range check guards the table index: a negative kind or one above 3 gives an empty string.
QString EndKindText(int kind) {
    static constexpr HaccpText kTexts[4] = {kTextEndStopped, kTextEndFinished,
                                            kTextEndStoppedByUser, kTextEndStoppedByError};
    return kind >= 0 && kind < 4 ? QString::fromUtf8(GetText(kTexts[kind])) : QString();
}

void PaintValueCell(QPainter& painter, const QRect& cell, const QColor& background,
                    const QColor& color, const QString& text, const QColor& textColor) {
    // Example: a cell outlined in the colour darkened by 30 is filled with the colour lightened by
    // 50 and then mixed half and half with the background.
    DrawCellBox(painter, cell, Mix(Lighten(color, 50), background, 50), Darken(color, 30));
    painter.setPen(textColor);
    painter.drawText(QRect(cell.left(), cell.top(), cell.width() - 5, cell.height()),
                     Qt::AlignRight | Qt::AlignVCenter, text);
}

// Keeps the caller's font and puts it back, so only this cell is bold; the pen set by
// PaintValueCell is not reset.
void PaintProbeErrorCell(QPainter& painter, const QRect& cell, const QColor& background,
                         const QString& text) {
    const QFont font = painter.font();
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    PaintValueCell(painter, cell, background, kErrorColor, text, Darken(kErrorColor, 35));
    painter.setFont(font);
}

// Tries the record's types in order (door, end, set values); a record of any other type gets
// neither box nor content.
void PaintInformationCell(QPainter& painter, const QRect& cell, const QColor& background,
                          bool selected, const CHaccpZaznam& record, const QString& endText) {
    // The information box is the colour itself, mixed half and half with the selection colour
    // on a selected row, outlined with the colour darkened by 50 %.
    auto box = [&](const QColor& color) {
        DrawCellBox(painter, cell, selected ? Mix(color, background, 50) : color,
                    Darken(color, 50));
    };
    // Example: in a cell 30 pixels high the picture starts 5 pixels below the top.
    const int pictureTop = cell.top() + (cell.height() - kPictureSize) / 2;
    if (const auto* door = dynamic_cast<const CHaccpZaznam_Dvere*>(&record)) {
        box(kEventColor);
        DrawBuiltinPicture(painter, QRect(cell.left() + 5, pictureTop, kPictureSize, kPictureSize),
                           door->GetOpen() ? QStringLiteral("DOOR_OPEN")
                                           : QStringLiteral("DOOR_CLOSE"));
    } else if (const auto* end = dynamic_cast<const CHaccpZaznam_Konec*>(&record)) {
        // A run's end stands out from the door rows; an end by an error is red.
        const int kind = end->GetEndKind();
        // A kind outside 0..3 takes colour 0 so the index stays in bounds; only kind 3 gets
        // darkened red, bold text.
        box(kEndColors[kind >= 0 && kind < 4 ? kind : 0]);
        // Save and restore confine the bold font and the pen to the end's text.
        painter.save();
        painter.setPen(kind == 3 ? Darken(kErrorColor, 45) : QColor(Qt::black));
        if (kind == 3) {
            QFont bold = painter.font();
            bold.setBold(true);
            painter.setFont(bold);
        }
        painter.drawText(QRect(cell.left() + 5, cell.top(), cell.width() - 5, cell.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, endText);
        painter.restore();
    } else if (const auto* values = dynamic_cast<const CHaccpZaznam_NastaveneHodnoty*>(&record)) {
        box(kSetValuesColor);
        PaintSetValues(painter, cell, *values);
    }
}

// Always painted on white and never selected. Example: a row from x 0 to 599 with time width 80
// and temperature width 60 has temperature cells at 80, 140 and 200 and an information cell at
// 260, 340 pixels wide.
void DrawRecordRow(QPainter& painter, const QRect& row, const CHaccpZaznam& record,
                   const QFont& font, int timeWidth, int temperatureWidth) {
    painter.save();
    painter.setFont(font);
    const QColor paper(Qt::white);
    PaintValueCell(painter, QRect(row.left(), row.top(), timeWidth, row.height()), paper, kSilver,
                   DayClockText(record.GetTime()));
    int x = row.left() + timeWidth;
    // Only temperature records fill these three cells; other records leave them blank.
    if (const auto* t = dynamic_cast<const CHaccpZaznam_Teplota*>(&record)) {
        const SHaccpTemperatures values = t->GetTemperatures();
        for (int c = 0; c < 3; ++c) {
            const QRect cell(x + temperatureWidth * c, row.top(), temperatureWidth, row.height());
            // A valid value takes precedence over an error; a probe with neither leaves its cell
            // empty.
            if (values.valid[c]) {
                PaintValueCell(painter, cell, paper, kChannelColors[c],
                               TemperatureText(values.value[c]));
            } else if (values.error[c]) {
                // A probe's error in red, as in the record list; an absent probe stays empty.
                PaintProbeErrorCell(painter, cell, paper);
            }
        }
    }
    // Moves on whatever the record type, so information cells line up from row to row.
    x += 3 * temperatureWidth;
    const auto* end = dynamic_cast<const CHaccpZaznam_Konec*>(&record);
    // The end's words are looked up only for end records; other records pass an empty text.
    PaintInformationCell(painter, QRect(x, row.top(), row.right() + 1 - x, row.height()), paper,
                         false, record, end ? EndKindText(end->GetEndKind()) : QString());
    painter.restore();
}
