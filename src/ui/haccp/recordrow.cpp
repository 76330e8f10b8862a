#include "haccp/recordrow.h"

#include "haccp/haccpformat.h"
#include "haccp/records.h"

#include <QPainter>

void DrawRecordRow(QPainter& painter, const QRect& row, const CHaccpZaznam& record,
                   const QFont& font) {
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(row.left(), row.top(), 65, row.height()),
                     Qt::AlignRight | Qt::AlignVCenter, DayClockText(record.GetTime()));
    if (const auto* t = dynamic_cast<const CHaccpZaznam_Teplota*>(&record)) {
        const STemperatures values = TemperaturesOf(*t);
        for (int c = 0; c < 3; ++c) {
            if (values.valid[c])
                painter.drawText(QRect(row.left() + 70 + 60 * c, row.top(), 55, row.height()),
                                 Qt::AlignRight | Qt::AlignVCenter,
                                 TemperatureText(values.value[c]));
        }
    }
    painter.restore();
}
