/*
 * Parses trimmed text as a finite double, leaving *value untouched on failure.
 */
#include "probe/ProbeInput.h"

#include <cmath>

bool ProbeInput::number(const QString &text, double *value)
{
    bool ok = false;
    const double parsed = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}
