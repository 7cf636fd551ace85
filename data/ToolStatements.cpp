/*
 * Prepares, binds, runs and logs the data layer's SQL statements, hiding secrets in the log lines.
 * Before values are logged, tokenize splits the statement into words, placeholders, symbols and
 * literals. secretPositions then marks each placeholder whose value goes into, or is compared
 * with, a Password or Answer column, and loggedValues prints those as "***", as well as any value
 * shaped like a stored hash. write logs before it runs, writeUnlogged logs only a failure, and run
 * never logs. Every value is bound through bindable.
 */
#include "data/ToolStatements.h"

#include "data/PasswordHash.h"
#include "data/Tool.h"

#include <QVariant>
#include <QtDebug>

namespace {

// ---- Where a placeholder's value goes: a small reading of the statement ----

struct Token
{
    // Other has empty text for string literals and the digits for numbers; neither can ever match
    // a column name.
    enum Kind { Word, Placeholder, Symbol, Other }; // Other: a literal or a number
    Kind kind;
    QString text;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Drops whitespace and comments. For example "Answer = 'x' or Password = ?" gives Word, Symbol,
// Other, Word, Word, Symbol, Placeholder.
QVector<Token> tokenize(const QString &s)
{
    QVector<Token> out;
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        // At the end, next is a null QChar, which none of the two-character tests match.
        const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // A line comment runs to its newline, which the next pass eats as whitespace. Without
            // a newline it eats the rest of the text.
            i = s.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                i = n;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // An unclosed block comment eats the rest of the text.
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'')) {
            int j = i + 1;
            // A doubled quote is an escaped quote and is stepped over whole. In 'it''s', j passes
            // both quotes and stops at the last one. With no closing quote, j reaches n and the
            // loop ends.
            while (j < n && !(s.at(j) == QLatin1Char('\'') && (j + 1 >= n || s.at(j + 1) != QLatin1Char('\''))))
                j += s.at(j) == QLatin1Char('\'') ? 2 : 1;
            out.append({Token::Other, QString()});
            i = j + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            // A quoted name: "Password", `Password`, [Password].
            int j = s.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : c, i + 1);
            if (j < 0)
                j = n;
            // The name loses its brackets or quotes, so "Password" and [Password] count as the
            // column Password.
            out.append({Token::Word, s.mid(i + 1, j - i - 1)});
            i = j + 1;
        } else if (c == QLatin1Char('?') || ((c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$'))
                                              && isWordChar(next))) {
            // A placeholder is "?" with any word characters after it ("?1"), or ":name", "@name"
            // or "$name". A lone ":" becomes a Symbol.
            int j = i + 1;
            while (j < n && isWordChar(s.at(j)))
                ++j;
            out.append({Token::Placeholder, s.mid(i, j - i)});
            i = j;
        } else if (isWordChar(c)) {
            int j = i + 1;
            while (j < n && isWordChar(s.at(j)))
                ++j;
            // A word that starts with a digit, such as 42, is a number, not a column.
            out.append({c.isDigit() ? Token::Other : Token::Word, s.mid(i, j - i)});
            i = j;
        } else {
            static const QStringList pairs = {QStringLiteral("=="), QStringLiteral("!="), QStringLiteral("<>"),
                                              QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("||")};
            // Two-character operators stay whole. Anything else, such as "(", "," or ".", is one
            // character.
            const int length = pairs.contains(s.mid(i, 2)) ? 2 : 1;
            out.append({Token::Symbol, s.mid(i, length)});
            i += length;
        }
    }
    return out;
}

bool isWord(const Token &token, const char *word)
{
    // Keywords and column names compare case-insensitively, so "PASSWORD" is a secret column too.
    return token.kind == Token::Word && token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token &token, const char *symbol)
{
    return token.kind == Token::Symbol && token.text == QLatin1String(symbol);
}

bool isWordIn(const Token &token, const QStringList &words)
{
    return token.kind == Token::Word && words.contains(token.text, Qt::CaseInsensitive);
}

bool isSecretColumn(const Token &token)
{
    return isWord(token, "Password") || isWord(token, "Answer");
}

// Words that compare a column with a value, and functions a column or value
// may stand in: "Password like ?", "lower(Answer) = ?".
const QStringList &operatorWords()
{
    static const QStringList words = {QStringLiteral("not"),   QStringLiteral("is"),    QStringLiteral("in"),
                                      QStringLiteral("like"),  QStringLiteral("glob"),  QStringLiteral("regexp"),
                                      QStringLiteral("match"), QStringLiteral("lower"), QStringLiteral("upper"),
                                      QStringLiteral("trim"),  QStringLiteral("ltrim"), QStringLiteral("rtrim")};
    return words;
}

// What may further stand between a column and its value, seen from the value:
// "Time between ? and ?", "Answer like ? escape ?", "Name = ? collate nocase".
const QStringList &passedWords()
{
    static const QStringList words = operatorWords()
                                     + QStringList{QStringLiteral("between"), QStringLiteral("and"),
                                                   QStringLiteral("escape"), QStringLiteral("collate"),
                                                   QStringLiteral("nocase"), QStringLiteral("binary")};
    return words;
}

// An operator or an opening bracket between a value and the column after it.
bool leadsToColumn(const Token &token)
{
    static const QStringList symbols = {QStringLiteral("="),  QStringLiteral("=="), QStringLiteral("!="),
                                        QStringLiteral("<>"), QStringLiteral("<"),  QStringLiteral(">"),
                                        QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("(")};
    return (token.kind == Token::Symbol && symbols.contains(token.text)) || isWordIn(token, operatorWords());
}

// "Password = ?" and the like: the nearest column before the placeholder, or
// the column right after it ("? = Password").
bool comparedWithSecret(const QVector<Token> &tokens, int at)
{
    // Walks back to the nearest word not in passedWords; that word alone decides. In "Answer like
    // ? escape ?", the second "?" passes "escape" and "like" and reaches Answer. In "Name = ? and
    // Password = ?", the first stops at Name.
    for (int j = at - 1; j >= 0; --j) {
        const Token &token = tokens.at(j);
        if (token.kind == Token::Word && !isWordIn(token, passedWords())) {
            if (isSecretColumn(token))
                return true;
            break;
        }
    }
    int j = at + 1;
    // Looking forward, only operators, brackets and operator words may stand between the value and
    // the column. In "? = lower(Password)", "=", "lower" and "(" are passed.
    while (j < tokens.size() && leadsToColumn(tokens.at(j)))
        ++j;
    // j > at + 1 requires at least one such token, so "? Password" with nothing between does not
    // count.
    return j > at + 1 && j < tokens.size() && isSecretColumn(tokens.at(j));
}

// The positions of the password and answer among an account row's columns.
QVector<int> accountSecretColumns()
{
    // A default record serves only to find the Password and Answer addresses among
    // RecordCodec::texts. A field missing there gives -1, which never matches a column.
    Tool::Struct_UesrManagement user;
    const QVector<QString *> fields = RecordCodec::texts(user);
    return {fields.indexOf(&user.Password), fields.indexOf(&user.Answer)};
}

// "insert into T [(columns)] values (...), (...)": marks the token positions
// of the placeholders that fill a password or answer column.
QVector<int> insertedSecrets(const QVector<Token> &tokens)
{
    int i = 0;
    while (i < tokens.size() && !isWord(tokens.at(i), "into"))
        ++i;
    if (i + 1 >= tokens.size() || tokens.at(i + 1).kind != Token::Word)
        return {};
    QString table = tokens.at(i + 1).text;
    i += 2;
    // In "main.UesrManagement", the part after the dot is the table.
    if (i + 1 < tokens.size() && isSymbol(tokens.at(i), ".")) {
        table = tokens.at(i + 1).text;
        i += 2;
    }
    QVector<int> secretColumns;
    if (i < tokens.size() && isSymbol(tokens.at(i), "(")) {
        // Inside the column list, commas count positions and a secret name marks its position. For
        // "(Name, Password)" that is position 1.
        int column = 0;
        for (++i; i < tokens.size() && !isSymbol(tokens.at(i), ")"); ++i) {
            if (isSymbol(tokens.at(i), ","))
                ++column;
            else if (isSecretColumn(tokens.at(i)))
                secretColumns << column;
        }
        ++i;
    } else if (table.compare(QLatin1String("UesrManagement"), Qt::CaseInsensitive) == 0) {
        secretColumns = accountSecretColumns();
    }
    if (secretColumns.isEmpty() || i >= tokens.size() || !isWord(tokens.at(i), "values"))
        return {};

    QVector<int> marked;
    int depth = 0;
    int column = 0;
    // Depth 1 is inside a row's brackets, and only commas there move to the next column. Deeper
    // brackets, such as a function call, keep the column. The result holds token indices, not
    // placeholder numbers.
    for (++i; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (isSymbol(token, "(")) {
            if (++depth == 1)
                column = 0;
        } else if (isSymbol(token, ")")) {
            --depth;
        } else if (depth == 1 && isSymbol(token, ",")) {
            ++column;
        } else if (depth >= 1 && token.kind == Token::Placeholder && secretColumns.contains(column)) {
            marked << i;
        } else if (depth == 0 && token.kind == Token::Word) {
            break; // the values end ("on conflict ...")
        }
    }
    return marked;
}

QString shortened(const QString &text)
{
    // A text over 200 characters keeps its first 200 and notes its full length, so 250 characters
    // become 200 plus "（共 250 字符）".
    if (text.size() <= ToolStatements::LoggedValueLength)
        return text;
    int end = ToolStatements::LoggedValueLength;
    // Steps back one character rather than split a surrogate pair.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QStringLiteral("…（共 %1 字符）").arg(text.size());
}

} // namespace

namespace ToolStatements {

QVariant bindable(const QVariant &value)
{
    // Only a null QString changes. Other types and non-null texts pass through untouched.
    if (value.userType() == QMetaType::QString && value.isNull())
        return QVariant(QStringLiteral(""));
    return value;
}

bool prepareAndBind(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    // On a failed prepare nothing is bound and false is returned.
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(bindable(value));
    return true;
}

QVector<int> secretPositions(const QString &statement)
{
    const QVector<Token> tokens = tokenize(statement);
    const QVector<int> inserted = insertedSecrets(tokens);
    QVector<int> positions;
    int placeholder = 0;
    // Counts every placeholder from 0 and keeps the numbers of the secret ones. "UPDATE
    // UesrManagement SET Password = ?, Rights = ? WHERE Name = ?" gives [0].
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens.at(i).kind != Token::Placeholder)
            continue;
        if (inserted.contains(i) || comparedWithSecret(tokens, i))
            positions << placeholder;
        ++placeholder;
    }
    return positions;
}

QStringList loggedValues(const QString &statement, const QVariantList &values)
{
    const QVector<int> secret = secretPositions(statement);
    QStringList texts;
    texts.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        const QString text = values.at(i).toString();
        // The hash test is applied to every value, so a hash is hidden even in a column not named
        // as secret.
        const bool hidden = secret.contains(i) || PasswordHash::hasHashScheme(text);
        texts << (hidden ? QStringLiteral("***") : shortened(text));
    }
    return texts;
}

void logStatement(const QString &prefix, const QString &statement, const QVariantList &values)
{
    // The QDebug line is emitted when it goes out of scope at the end of the function. Only the
    // statement is quoted.
    QDebug line = qDebug();
    line.noquote() << prefix;
    line.quote() << statement;
    if (!values.isEmpty())
        line << loggedValues(statement, values);
}

void logWriteFailure(const QString &statement, const QVariantList &values, const QSqlError &error)
{
    QDebug line = qDebug();
    line.noquote() << QStringLiteral("写入失败:");
    line.quote() << statement;
    if (!values.isEmpty())
        line << loggedValues(statement, values);
    const QString reason = error.text().trimmed();
    // An empty database reason is left out of the line.
    if (!reason.isEmpty())
        line.noquote() << reason;
}

bool run(const QString &statement, const QVariantList &values)
{
    QSqlQuery query;
    return prepareAndBind(query, statement, values) && query.exec();
}

bool write(const QString &prefix, const QString &statement, const QVariantList &values)
{
    // Logged before running, so the statement and its values show even when the run fails.
    logStatement(prefix, statement, values);
    QSqlQuery query;
    if (prepareAndBind(query, statement, values) && query.exec())
        return true;
    // The values stand in the line before.
    logWriteFailure(statement, {}, query.lastError());
    // query.lastError() also holds a failed prepare's reason, since prepareAndBind stops there.
    return false;
}

bool writeUnlogged(const QString &statement, const QVariantList &values)
{
    QSqlQuery query;
    if (prepareAndBind(query, statement, values) && query.exec())
        return true;
    logWriteFailure(statement, values, query.lastError());
    return false;
}

QString insertStatement(const QString &table, int count)
{
    // The column count must match the table, because no column list is given.
    return QStringLiteral("insert into %1 values (%2)").arg(table, RecordCodec::placeholders(count));
}

bool isSelect(const QString &statement)
{
    // Leading whitespace is ignored and case doesn't matter. A statement that starts with "with"
    // is refused.
    return statement.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
}

} // namespace ToolStatements
