// The accounts: UesrManagement.
#include "data/Tool.h"
#include "data/ToolStatements.h"

using namespace ToolStatements;

bool Tool::addUesrManagement(Struct_UesrManagement user)
{
    // Password and Answer are inserted as given. The log shows them as "***": write sees an
    // account insert with no column list and looks up their positions in RecordCodec's field
    // order.
    const QVariantList values = RecordCodec::values(user);
    return write(QStringLiteral("添加用户信息："), insertStatement(QStringLiteral("UesrManagement"), values.size()),
                 values);
}

bool Tool::modifyUesrManagement(Struct_UesrManagement user)
{
    // Eight text columns come first, then one "column = ?" per right flag, then the Name key. With
    // two right columns, 8 + 2 + 1 values are bound in that order.
    QString statement = QStringLiteral("UPDATE UesrManagement SET Password = ?, Rights = ?, State = ?, "
                                       "ExpirationDate = ?, ErrorsNumber = ?, Problem = ?, Answer = ?, "
                                       "Remarks = ?");
    QVariantList values = {RecordCodec::text(user.Password), RecordCodec::text(user.Rights),
                           RecordCodec::text(user.State), RecordCodec::text(user.ExpirationDate),
                           RecordCodec::text(user.ErrorsNumber), RecordCodec::text(user.Problem),
                           RecordCodec::text(user.Answer), RecordCodec::text(user.Remarks)};
    // Both lists are indexed by the same i, so rightColumns and rights must have the same length
    // and order.
    const QStringList columns = RecordCodec::rightColumns();
    const QVector<bool *> rights = RecordCodec::rights(user);
    for (int i = 0; i < columns.size(); ++i) {
        statement += QStringLiteral(", %1 = ?").arg(columns.at(i));
        // Each right flag is stored as 1 or 0.
        values << (*rights.at(i) ? 1 : 0);
    }
    statement += QStringLiteral(" WHERE Name = ?");
    // Name is only the key and is never updated here.
    values << RecordCodec::text(user.Name);
    return write(QStringLiteral("修改用户信息："), statement, values);
}

bool Tool::modifyUesrManagementError(QString name, QString errorsNumber, QString state)
{
    // An empty state leaves State as it is and updates only the error count.
    if (state.isEmpty())
        return write(QStringLiteral("修改用户信息："),
                     QStringLiteral("UPDATE UesrManagement SET ErrorsNumber = ? WHERE Name = ?"),
                     {errorsNumber, name});
    return write(QStringLiteral("修改用户信息："),
                 QStringLiteral("UPDATE UesrManagement SET ErrorsNumber = ?, State = ? WHERE Name = ?"),
                 {errorsNumber, state, name});
}

bool Tool::deleteUesrManagement(QString name)
{
    return write(QStringLiteral("删除用户信息："), QStringLiteral("delete from UesrManagement where Name = ?"),
                 {name});
}

bool Tool::getUesrManagement(QList<Struct_UesrManagement> &list, QString name)
{
    // An empty name returns every account.
    return readByKey(list, QStringLiteral("UesrManagement"), QStringLiteral("Name"), name);
}

bool Tool::queryUesrManagement(QList<Struct_UesrManagement> &list, QString statement, QVariantList values)
{
    // Only a select runs here. The rows are not re-sorted.
    return readQuery(list, statement, values);
}
