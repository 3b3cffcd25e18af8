// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Makes a write past the process's file-size limit (RLIMIT_FSIZE, as
// `ulimit -f` and some quotas set it) fail as a full disk does, with the
// tool's own write error, instead of the SIGXFSZ signal ending the program
// in the middle of a handler. Called once at start-up; nothing to do where
// there is no such signal.
void treatFileSizeLimitAsWriteError();
