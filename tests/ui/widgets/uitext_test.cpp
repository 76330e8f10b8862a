/*
 * Table tests for the text helpers: each case converts its UTF-8 literals with QString::fromUtf8,
 * compares the helper's result with the expected text, and puts the case text into the failure
 * message. They cover ellipsis handling for menu entries and dialog titles, questions that end in
 * a file name, and the choice of a locale from a language name.
 */
#include "widgets/uitext.h"

#include <gtest/gtest.h>

namespace {

// Menu entries that open a dialog end in an ellipsis; the dialog's title has none.
TEST(UiText, EllipsisOfMenuEntriesAndDialogTitles) {
    struct Case {
        const char* text;
        const char* entry;
        const char* title;
    } cases[] = {
        {"Open", "Open...", "Open"},
        {"About..", "About..", "About"},
        {"Save As...", "Save As...", "Save As"},
        {"\xC3\x96" "ffnen\xE2\x80\xA6", "\xC3\x96" "ffnen\xE2\x80\xA6", "\xC3\x96" "ffnen"},
        {"Add pictogram \xE2\x80\xA6", "Add pictogram \xE2\x80\xA6", "Add pictogram"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // "Open" gains three dots, while text already ending in dots or in the escaped ending
        // keeps it; the title drops that ending together with a space before it, so "Add
        // pictogram" loses its space too, and empty text stays empty.
        EXPECT_EQ(WithEllipsis(text), QString::fromUtf8(c.entry)) << c.text;
        EXPECT_EQ(WithoutEllipsis(text), QString::fromUtf8(c.title)) << c.text;
    }
}

// French sets a non-breaking space before "?"; the other languages none.
TEST(UiText, QuestionAboutANameEndsAsTheLanguageWrites) {
    const QString name = QStringLiteral("C:/Recipes/Bakery.pms");
    struct Case {
        QLocale::Language language;
        const char* text;
        const char* question;
    } cases[] = {
        {QLocale::English, "Save changes to ", "Save changes to  C:/Recipes/Bakery.pms?"},
        {QLocale::German, "\xC3\x84nderungen speichern in ",
         "\xC3\x84nderungen speichern in  C:/Recipes/Bakery.pms?"},
        {QLocale::French, "Enregistrer les modifications apport\xC3\xA9" "es \xC3\xA0 ",
         "Enregistrer les modifications apport\xC3\xA9" "es \xC3\xA0  C:/Recipes/Bakery.pms"
         "\xC2\xA0?"},
    };
    for (const Case& c : cases) {
        // The helper puts a space of its own between the text and the name even when the text
        // already ends in one, which is why each expected question has two spaces before the path.
        EXPECT_EQ(QuestionAbout(QString::fromUtf8(c.text), name, QLocale(c.language)),
                  QString::fromUtf8(c.question))
            << c.question;
    }
}

TEST(UiText, LocaleOfALanguageByItsOwnOrEnglishName) {
    const QLocale swiss(QLocale::German, QLocale::Switzerland);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    struct Case {
        const char* name;
        QLocale::Language language;
    } cases[] = {
        {"Deutsch", QLocale::German},   {"\xC4\x8C" "e\xC5\xA1tina", QLocale::Czech},
        {"Fran\xC3\xA7" "ais", QLocale::French}, {"English", QLocale::English},
        {"german", QLocale::German},    {"Klingon-ish", QLocale::English},
        {"", QLocale::English},
    };
    for (const Case& c : cases) {
        // A name matches the language's own name or its English name in any letter case, as
        // "german" shows; an unknown or empty name falls back to English.
        EXPECT_EQ(LocaleForLanguage(QString::fromUtf8(c.name), american).language(), c.language)
            << c.name;
    }
    // The system's own locale is kept when it speaks the language: its regional formats stay.
    EXPECT_EQ(LocaleForLanguage(QStringLiteral("Deutsch"), swiss), swiss);
    // Otherwise the locale is built from the language alone, so the American region is not carried
    // over.
    EXPECT_EQ(LocaleForLanguage(QStringLiteral("Deutsch"), american), QLocale(QLocale::German));
    EXPECT_EQ(LocaleForLanguage(QStringLiteral("English"), american), american);
}

} // namespace
