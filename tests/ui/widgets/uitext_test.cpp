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
        EXPECT_EQ(WithEllipsis(text), QString::fromUtf8(c.entry)) << c.text;
        EXPECT_EQ(WithoutEllipsis(text), QString::fromUtf8(c.title)) << c.text;
    }
}

} // namespace
