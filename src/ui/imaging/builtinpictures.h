#pragma once

// The pictures the program carries: our own drawings, kept as SVG resources under ":/icons/"
// and named like the resources the controls ask for ("TIME", "DOOR_OPEN", "CLOSE", ...).

#include <QImage>
#include <QString>
#include <QStringList>

// Every built-in picture name, pictures first, then the button and marker glyphs, then the
// marks of the HACCP viewer (an impossible date, an end by an error, a run without its end).
const QStringList& BuiltinPictureNames();

// The named picture rendered into a transparent square of size x size pixels. Rendered once
// per name and size, then served from a cache. A null image for an unknown name or a size
// outside 1..1024.
QImage BuiltinPicture(const QString& name, int size);
