// The cycle programmes: CyclicFile.
#include "data/Tool.h"
#include "data/ToolStatements.h"

#include <algorithm>

using namespace ToolStatements;

namespace {
// Turns a programme number text into an unsigned value for sorting. A text that is not a plain
// decimal number, such as "" or "-1", gives 0 and so sorts before "1".
uint programmeNumber(const QString &number)
{
    bool ok = false;
    const uint value = number.toUInt(&ok, 10);
    return ok ? value : 0;
}

// By number; stable, so equal numbers keep the database's order.
void sortRows(QList<Tool::Struct_CyclicFile> &list)
{
    // Compares as numbers, so "10" sorts after "9", where a text compare would put it before.
    std::stable_sort(list.begin(), list.end(), [](const Tool::Struct_CyclicFile &a, const Tool::Struct_CyclicFile &b) {
        return programmeNumber(a.Number) < programmeNumber(b.Number);
    });
}
} // namespace

bool Tool::addCyclicFile(Struct_CyclicFile cyclicFile)
{
    const QVariantList values = RecordCodec::values(cyclicFile);
    return write(QStringLiteral("添加步骤文件信息："), insertStatement(QStringLiteral("CyclicFile"), values.size()),
                 values);
}

bool Tool::deleteCyclicFile(QString number)
{
    return write(QStringLiteral("删除步骤文件信息："), QStringLiteral("delete from CyclicFile where Number = ?"),
                 {number});
}

bool Tool::getCyclicFile(QList<Struct_CyclicFile> &list, QString number)
{
    // An empty number reads every programme. On failure the caller's list is left as it was and is
    // not sorted.
    if (!readByKey(list, QStringLiteral("CyclicFile"), QStringLiteral("Number"), number))
        return false;
    sortRows(list);
    return true;
}

bool Tool::queryCyclicFile(QList<Struct_CyclicFile> &list, QString statement, QVariantList values)
{
    // Only a select runs here. The rows are then re-sorted by number, whatever order the caller's
    // statement asked for.
    if (!readQuery(list, statement, values))
        return false;
    sortRows(list);
    return true;
}
