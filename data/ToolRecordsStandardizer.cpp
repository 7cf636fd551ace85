// The probe files: Standardizer.
#include "data/Tool.h"
#include "data/ToolStatements.h"

using namespace ToolStatements;

bool Tool::addStandardizer(Struct_Standardizer standardizer)
{
    const QVariantList values = RecordCodec::values(standardizer);
    return write(QStringLiteral("添加标准器信息："), insertStatement(QStringLiteral("Standardizer"), values.size()),
                 values);
}

// Only the four coefficient columns change, and b0 goes to B0_R0. The other columns and Number
// stay as they are.
bool Tool::ModifyStandardizer(QString number, QString b0, QString b1, QString b2, QString b3)
{
    return write(QStringLiteral("修改标准器信息："),
                 QStringLiteral("UPDATE Standardizer SET B0_R0 = ?, B1 = ?, B2 = ?, B3 = ? WHERE Number = ?"),
                 {b0, b1, b2, b3, number});
}

bool Tool::deleteStandardizer(QString number)
{
    return write(QStringLiteral("删除标准器信息："), QStringLiteral("delete from Standardizer where Number = ?"),
                 {number});
}

bool Tool::getStandardizer(QList<Struct_Standardizer> &list, QString number)
{
    // An empty number returns every probe file.
    return readByKey(list, QStringLiteral("Standardizer"), QStringLiteral("Number"), number);
}

// The same read as getStandardizer but keyed on Name. An empty name also returns every row.
bool Tool::getStandardizerName(QList<Struct_Standardizer> &list, QString name)
{
    return readByKey(list, QStringLiteral("Standardizer"), QStringLiteral("Name"), name);
}
