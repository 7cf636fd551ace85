#pragma once

#include <QString>
#include <QtGlobal>

// The two calibration bases, as stored in "config.ini" and compared by the
// analyses and documents. The interface shows them translated.
namespace CalibrationBasis {
// Marked for the translation tools: the stored words translate them for display.
constexpr const char *JJF1527 = QT_TRANSLATE_NOOP("QObject", "JJF1527-2015 聚合酶链反应分析仪（PCR仪）校准规范");
constexpr const char *GBT42753 = QT_TRANSLATE_NOOP("QObject", "GB_T 42753-2023实时荧光定量PCR仪性能评价通则");

inline QString jjf() { return QString::fromUtf8(JJF1527); }
inline QString gbt() { return QString::fromUtf8(GBT42753); }
// An empty setting counts as the default basis.
inline bool isGbt(const QString &basis) { return basis == gbt(); }
} // namespace CalibrationBasis
