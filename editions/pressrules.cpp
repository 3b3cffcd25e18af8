// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pressrules.h"

// Hands one switch and three texts from the edition to a fresh press::Rules; whatever else Rules
// holds keeps its initial value.
press::Rules pressRules(const Edition& edition)
{
    press::Rules rules;
    rules.hasAlwaysCover = edition.hasAlwaysCover;
    rules.logChosenNotOlder = edition.logChosenNotOlder;
    rules.copyDone = edition.copyDone;
    rules.chosenIsOlder = edition.chosenIsOlder;
    return rules;
}
