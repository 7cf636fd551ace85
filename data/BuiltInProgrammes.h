#pragma once

#include <QString>

// The two built-in cycle programmes: "1" for the uniformity and "2" for the
// heating and cooling rate. Each login and each change of language renames
// them, so a project stores whichever name they had when it was set up.
namespace BuiltInProgrammes {

inline QString uniformityNumber() { return QStringLiteral("1"); }
inline QString rateNumber() { return QStringLiteral("2"); }

// Their names under the language ("中文" or any other text for English).
inline QString uniformityName(const QString &language)
{
    return language == QStringLiteral("中文") ? QStringLiteral("均匀度") : QStringLiteral("Uniformity");
}
inline QString rateName(const QString &language)
{
    return language == QStringLiteral("中文") ? QStringLiteral("升降温速率") : QStringLiteral("Heating and cooling rate");
}

// The number of the built-in programme that has this name in either language;
// empty for every other name.
inline QString numberOf(const QString &name)
{
    if (name == QStringLiteral("均匀度") || name == QStringLiteral("Uniformity"))
        return uniformityNumber();
    if (name == QStringLiteral("升降温速率") || name == QStringLiteral("Heating and cooling rate"))
        return rateNumber();
    return QString();
}

} // namespace BuiltInProgrammes
