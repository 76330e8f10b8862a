/*
 * Renders named SVG icons from the application's resources into square images and draws them.
 * BuiltinPictureNames is the only set of names that can be loaded. BuiltinPicture renders one name
 * at one pixel size and keeps the result in a cache keyed by name and size. DrawBuiltinPicture
 * works out the pixel size from the target rectangle and the paint device before asking for the
 * image.
 */
#include "imaging/builtinpictures.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

const QStringList& BuiltinPictureNames() {
    static const QStringList names = {
        QStringLiteral("TIME"),
        QStringLiteral("TEMPERATURE"),
        QStringLiteral("CORE_PROBE"),
        QStringLiteral("DELTA_T"),
        QStringLiteral("HOT_AIR"),
        QStringLiteral("COMBI"),
        QStringLiteral("STEAM"),
        QStringLiteral("HUMIDITY"),
        QStringLiteral("DOOR_OPEN"),
        QStringLiteral("DOOR_CLOSE"),
        QStringLiteral("FAN_SPEED_0"),
        QStringLiteral("FAN_SPEED_1"),
        QStringLiteral("FAN_SPEED_2"),
        QStringLiteral("FAN_SPEED_3"),
        QStringLiteral("FAN_SPEED_4"),
        QStringLiteral("FAN_SPEED_5"),
        QStringLiteral("END_TIME_PNG"),
        QStringLiteral("END_DELTA_T_PNG"),
        QStringLiteral("END_COOK_AND_HOLD_PNG"),
        QStringLiteral("END_CORE_PROBE1_PNG"),
        QStringLiteral("END_INJECTION_PNG"),
        QStringLiteral("END_PAUSE_PNG"),
        QStringLiteral("END_RACK_TIMING_PNG"),
        QStringLiteral("END_PREHEATING_PNG"),
        QStringLiteral("FUNCTION_PNG"),
        QStringLiteral("FLAP_PNG"),
        QStringLiteral("FAN_TACK_PNG"),
        QStringLiteral("PREHEATING_PNG"),
        QStringLiteral("E2_PNG"),
        QStringLiteral("BEEP_PNG"),
        QStringLiteral("WATER_VOLUME"),
        QStringLiteral("INJECTION_NUMBER"),
        QStringLiteral("ADD_BARGRAF"),
        QStringLiteral("CLOSE"),
        QStringLiteral("OK_BUTTON"),
        QStringLiteral("DOOR"),
        QStringLiteral("FLAP"),
        QStringLiteral("E_HALF"),
        QStringLiteral("MARK_DATE"),
        QStringLiteral("MARK_ERROR"),
        QStringLiteral("MARK_NO_END"),
    };
    return names;
}

QImage BuiltinPicture(const QString& name, int size) {
    // A size outside 1..1024 gives a null image before the cache is consulted.
    if (size < 1 || size > 1024) {
        return {};
    }
    // Shared by every call and only ever grows; failed lookups are not stored, so an unknown name
    // is checked again on each call.
    static QHash<QPair<QString, int>, QImage> cache;
    const QPair<QString, int> key(name, size);
    const auto cached = cache.constFind(key);
    if (cached != cache.constEnd()) {
        return *cached;
    }
    // Only names of the list are looked up, so no outside text becomes a resource path.
    if (!BuiltinPictureNames().contains(name)) {
        return {};
    }
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!renderer.isValid()) {
        return {};
    }
    // The image starts transparent so the icon's antialiased edges blend over whatever it is drawn
    // on.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    cache.insert(key, image);
    return image;
}

// Takes the target's longer side as the size. On widgets, images and pixmaps it scales that by the
// device pixel ratio, up to 1024. On other devices it scales by the painter's device transform and
// then by 1.5, up to 512. Example: a 20-pixel target under a transform scale of 4 asks for ceil(20
// × 4 × 1.5) = 120 pixels.
void DrawBuiltinPicture(QPainter& painter, const QRect& target, const QString& name) {
    const QPaintDevice* device = painter.device();
    const int type = device ? device->devType() : 0;
    int size = std::max(target.width(), target.height());
    if (type != QInternal::Widget && type != QInternal::Image && type != QInternal::Pixmap) {
        // Dots the target covers on the device, and half as many again for printers that
        // place dots finer than they resolve.
        const double scale = std::max(std::abs(painter.deviceTransform().m11()),
                                      std::abs(painter.deviceTransform().m22()));
        size = std::clamp(int(std::ceil(size * scale * 1.5)), 1, 512);
    } else if (device) {
        size = std::clamp(int(std::ceil(size * device->devicePixelRatioF())), 1, 1024);
    }
    const QImage picture = BuiltinPicture(name, size);
    // An unknown or unrenderable name, or a size out of range, draws nothing.
    if (!picture.isNull())
        painter.drawImage(QRectF(target), picture);
}
