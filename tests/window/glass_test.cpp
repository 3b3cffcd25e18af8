// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up applies the glass frame with the window's colour key and
// margins; on a system without it the window keeps its look.
#include "../common/fakeglasssystem.h"
#include "windowfixture.h"

namespace {

TEST(GlassAtStartup, CompositionOnTurnsTheBackgroundIntoTheKey)
{
    for (const Edition* edition : bothEditions()) {
        SCOPED_TRACE(edition->name.toStdString());
        FakeGlassSystem fake;
        const GlassSystem system = fake.table();
        WindowFixture fx;
        TForm1 form(*edition, fx.dialogs, StartupInfo{fx.programPath(), {}, {}, &system, {}});
        EXPECT_EQ(form.palette().color(QPalette::Window), QColor(255, 0, 255));
        EXPECT_EQ(fake.extendedWith.left, -1);
        EXPECT_EQ(fake.extendedWith.bottom, -1);
        EXPECT_EQ(fake.calls.back(), "FreeLibrary dwmapi");
        // The routine writes nothing to the log.
        EXPECT_EQ(fx.dialogs.shown, QStringList());
    }
}

// A system whose composition is off (as Windows 7 with the basic theme, or
// Wine told to be Windows 7) keeps the window's own colour; the real
// system's answer depends on where the tests run.
TEST(GlassAtStartup, WithoutGlassTheColourStays)
{
    FakeGlassSystem fake;
    fake.compositionOn = false;
    const GlassSystem system = fake.table();
    WindowFixture fx;
    const QColor before = QWidget().palette().color(QPalette::Window);
    TForm1 form(chineseEdition(), fx.dialogs, StartupInfo{fx.programPath(), {}, {}, &system, {}});
    EXPECT_EQ(form.palette().color(QPalette::Window), before);
}

} // namespace
