#pragma once

// The pictures the program carries: our own drawings, kept as SVG resources under ":/icons/"
// and named like the resources the controls ask for ("TIME", "DOOR_OPEN", "CLOSE", ...).

#include <QImage>
#include <QString>
#include <QStringList>

class QPainter;
class QRect;

// Every built-in picture name, pictures first, then the button and marker glyphs, then the
// marks of the HACCP viewer (an impossible date, an end by an error, a run without its end).
const QStringList& BuiltinPictureNames();

// The named picture rendered into a transparent square of size x size pixels. Rendered once
// per name and size, then served from a cache. A null image for an unknown name or a size
// outside 1..1024.
QImage BuiltinPicture(const QString& name, int size);

// Draws the named picture into the target rectangle. On screens and images it is the picture of
// the target's size in pixels; on paper and in PDF files, where the target covers more device
// dots, a picture rendered finer for the device, so that it stays crisp in print. Every use of
// one name and size draws one shared image, which a PDF stores once.
void DrawBuiltinPicture(QPainter& painter, const QRect& target, const QString& name);
