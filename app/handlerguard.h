#pragma once

#include <QString>

// The text of the standard error dialog for a failure's message.
QString standardErrorText(const QString& message);
