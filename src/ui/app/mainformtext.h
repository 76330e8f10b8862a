/*
 * Names the main window's catalogue texts as enum values, so menus and dialogs fetch each caption
 * through UiText by name rather than by raw key.
 */
#pragma once

// Catalogue ids of the main window's texts (keys STR0000 to STR0025 and STR0031 to STR0036).

#include "lang/language.h"

// Each value is a block base plus an offset: the 26 menu and dialog texts run on from STR0000, the
// three Reopen texts from STR0034 and the three version and help texts from STR0031.
enum MainFormText : int {
    kTextFileMenu = STR0000,
    kTextNewMenu = STR0000 + 1,
    kTextOpen = STR0000 + 2,
    kTextClose = STR0000 + 3,
    kTextSave = STR0000 + 4,
    kTextSaveAs = STR0000 + 5,
    kTextExit = STR0000 + 6,
    kTextSettingsMenu = STR0000 + 7,
    kTextLanguageMenu = STR0000 + 8,
    kTextWindowMenu = STR0000 + 9,
    kTextCascade = STR0000 + 10,
    kTextTileHorizontally = STR0000 + 11,
    kTextTileVertically = STR0000 + 12,
    kTextMinimizeAll = STR0000 + 13,
    kTextArrangeAll = STR0000 + 14,
    kTextHelp = STR0000 + 15,
    kTextAbout = STR0000 + 16,
    kTextPin = STR0000 + 17,
    kTextCloseAll = STR0000 + 18,
    kTextPinPrompt = STR0000 + 19,
    kTextFilterFiles = STR0000 + 20,
    kTextFilterPrograms = STR0000 + 21,
    kTextFilterHaccp = STR0000 + 22,
    kTextFilterAll = STR0000 + 23,
    kTextNewKavrin = STR0000 + 24,
    kTextNewSolvek = STR0000 + 25,
    kTextReopen = STR0034,
    kTextClearRecentFiles = STR0034 + 1,
    kTextRecentFileMissing = STR0034 + 2, // %1: the file
    kTextNotSupportedYet = STR0031,
    kTextSoftwareVersion = STR0031 + 1,
    kTextOpenPdfForPrinting = STR0031 + 2,
};
