#pragma once

// The small pictures of the editor's category tree and list: one picture per icon index and the
// tick of a ticked entry, drawn in code at the size of a small icon.

#include <QIcon>
#include <QPixmap>

// Icon indexes of tree nodes and list entries.
enum EditorIcon : int {
    kIconUpOneLevel = 0,
    kIconCategory = 1,
    kIconCategoryOpen = 2, // tree only, the selected node
    kIconProgram = 3,
    kIconFavourite = 4,
    kIconWithPictogram = 5,
    kIconFavouriteWithPictogram = 6,
    kIconNone = -1, // programs of a Solvek document
};

// Side of the small icons in pixels.
constexpr int kEditorIconSize = 16;

// The picture of an icon index (a null pixmap for kIconNone or an unknown index).
const QPixmap& EditorIconPixmap(int index);
// The tick of a ticked entry.
const QPixmap& TickPixmap();
// The icon shown for an entry: the tick slot (empty or ticked) left of the picture; for tree
// nodes the selected form shows `selectedIndex`.
QIcon EntryIcon(int index, bool ticked, int selectedIndex = -2);

// A speech bubble: the comment of a program.
const QPixmap& CommentPixmap();

// The program icon for its favourite flag and whether its pictogram is shown.
int ProgramIconIndex(bool favourite, bool withPictogram);
