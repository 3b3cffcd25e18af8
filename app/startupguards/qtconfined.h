// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A program linked with a static Qt takes nothing of Qt's own from files
// outside itself: not the qt.conf or qtlogging.ini that anyone can leave
// beside it in a downloads folder, nor anything under the folder Qt was
// installed to on the machine that built it (taken on the user's machine as
// a path on the current drive, where any local user may create it).
namespace qtconfined {

// Before the application object: Qt's folders are those of the qt.conf in
// the program's resources (resources/qt.conf), the search for qtlogging.ini
// among the user's and the program's folders finds nothing, and no folder
// is searched for plugins (they are built in).
void beforeApplication();

// Right after the application object, which adds the program's own folder
// to the plugin folders: takes it out again.
void afterApplication();

} // namespace qtconfined
