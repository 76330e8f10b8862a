#pragma once

// The user guide as a text document: the Markdown file the help window shows and the printable
// PDF is made from, with its pictures found beside it and its tables laid out for reading.

class QString;
class QTextDocument;

// Fills the document from the guide's Markdown text; relative pictures and links resolve
// against `guideFile`'s folder. Returns false, leaving the document empty, when the file cannot
// be read.
bool LoadGuide(QTextDocument& document, const QString& guideFile);
