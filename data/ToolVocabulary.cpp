// The stored words: kept in Chinese in the database and translated for display.
#include "data/CalibrationBasis.h"
#include "data/Tool.h"

#include <QCoreApplication>

namespace {

// Each entry is the stored (database) form of a word; QT_TRANSLATE_NOOP only marks it for the
// "QObject" translation context, so the array keeps the untranslated text. The last two entries
// are the calibration basis names from CalibrationBasis.
const char *const StoredWords[] = {
    QT_TRANSLATE_NOOP("QObject", "空"),
    QT_TRANSLATE_NOOP("QObject", "管理员"),
    QT_TRANSLATE_NOOP("QObject", "主管"),
    QT_TRANSLATE_NOOP("QObject", "操作员"),
    QT_TRANSLATE_NOOP("QObject", "正常"),
    QT_TRANSLATE_NOOP("QObject", "锁定"),
    QT_TRANSLATE_NOOP("QObject", "过期"),
    QT_TRANSLATE_NOOP("QObject", "标准"),
    QT_TRANSLATE_NOOP("QObject", "内校"),
    QT_TRANSLATE_NOOP("QObject", "未校"),
    QT_TRANSLATE_NOOP("QObject", "已校"),
    QT_TRANSLATE_NOOP("QObject", "串口"),
    QT_TRANSLATE_NOOP("QObject", "网络"),
    QT_TRANSLATE_NOOP("QObject", "蓝牙"),
    CalibrationBasis::JJF1527,
    CalibrationBasis::GBT42753,
};

QString translated(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

// Compares the text with each stored word in table order and returns the first match's
// translation; a text not in the table comes back unchanged.
QString Tool::toDisplayText(QString text)
{
    for (const char *word : StoredWords) {
        if (text == QString::fromUtf8(word))
            return translated(word);
    }
    return text;
}

// Does the reverse of toDisplayText: the first entry whose translation equals the text gives its
// stored form, so if two words translate alike the earlier entry wins.
QString Tool::toStoredText(QString text)
{
    for (const char *word : StoredWords) {
        if (text == translated(word))
            return QString::fromUtf8(word);
    }
    return text;
}

QStringList Tool::translateList(QStringList list)
{
    for (QString &text : list)
        text = toDisplayText(text);
    return list;
}
