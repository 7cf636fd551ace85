// The layout maps: Layout.
#include "data/Tool.h"
#include "data/ToolStatements.h"

using namespace ToolStatements;

bool Tool::addLayout(Struct_Layout layout)
{
    const QVariantList values = RecordCodec::values(layout);
    // All the record's values are inserted by position into Layout.
    return write(QStringLiteral("添加布点图信息："), insertStatement(QStringLiteral("Layout"), values.size()), values);
}

bool Tool::deleteLayout(QString name)
{
    return write(QStringLiteral("删除布点图信息："), QStringLiteral("delete from Layout where Name = ?"), {name});
}

// An empty name returns every layout. Otherwise only exact Name matches come back, in the
// database's order.
bool Tool::getLayout(QList<Struct_Layout> &list, QString name)
{
    return readByKey(list, QStringLiteral("Layout"), QStringLiteral("Name"), name);
}
