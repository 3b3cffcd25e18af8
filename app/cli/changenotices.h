// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Whether the system tells of changes in folder: not on network shares,
// nor on FUSE mounts (whose driver may change files behind the kernel's
// back), where a watcher must look for itself.
bool changeNoticesArrive(const QString& folder);
