/*
 * Converts office files to flat ODF XML with a separately started office process, then parses the
 * XML into paragraphs and tables for documents, or into named sheets with merged ranges for
 * workbooks; PDFs go through pdftotext and pdftoppm instead. The constructor creates a working
 * folder that lives until the destructor. convert seeds a profile into that folder on first use
 * and writes each result into an "out" subfolder. The readers first collect subscript styles from
 * the whole XML, then walk it a second time; readTable and elementText consume whole elements from
 * the shared reader, so the outer loop resumes after them. m_error keeps the latest failure
 * message.
 */
#include "tests/export/OfficeReader.h"

#include "export/office/OfficeFolder.h"
#include "export/office/OfficeProcess.h"
#include "export/office/OfficeProfileSeed.h"
#include "export/office/OfficeSockets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {
// Automatic text styles that lower their text.
QHash<QString, bool> subscriptStyles(const QString &xml)
{
    QHash<QString, bool> styles;
    QXmlStreamReader reader(xml);
    // current names the most recent style element, so the next text-properties element is credited
    // to it.
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("style")) {
            current = reader.attributes().value(QLatin1String("style:name")).toString();
        } else if (reader.name() == QLatin1String("text-properties") && !current.isEmpty()) {
            const QString position = reader.attributes().value(QLatin1String("style:text-position")).toString();
            // A position starting "sub" or with a minus sign is a lowered offset; styles without
            // text-properties are absent, and value() then gives false.
            styles.insert(current, position.startsWith(QLatin1String("sub")) || position.startsWith(QLatin1Char('-')));
        }
    }
    return styles;
}

// Text of the element the reader stands on, with spaces, tabs and subscript runs.
QString elementText(QXmlStreamReader &reader, const QHash<QString, bool> &subscript)
{
    QString text;
    // The starting element's name is kept so that the loop stops at its own end element, found at
    // depth 0.
    const QString end = reader.qualifiedName().toString();
    int depth = 0;
    // One entry per open span, telling whether it opened "_{", so that only those spans close with
    // "}"; "H<span sub>2</span>O" reads "H_{2}O".
    QList<bool> spans;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            const QStringRef name = reader.name();
            if (name == QLatin1String("span")) {
                const bool sub = subscript.value(reader.attributes().value(QLatin1String("text:style-name")).toString());
                spans << sub;
                if (sub)
                    text += QLatin1String("_{");
            } else if (name == QLatin1String("s")) {
                const int count = reader.attributes().value(QLatin1String("text:c")).toInt();
                // A text:s without a count parses as 0 and still gives one space; c="3" gives
                // three.
                text += QString(qMax(count, 1), QLatin1Char(' '));
            } else if (name == QLatin1String("tab")) {
                text += QLatin1Char('\t');
            } else if (name == QLatin1String("line-break")) {
                text += QLatin1Char('\n');
            }
        } else if (reader.isEndElement()) {
            if (depth == 0 && reader.qualifiedName() == end)
                break;
            --depth;
            if (reader.name() == QLatin1String("span") && !spans.isEmpty() && spans.takeLast())
                text += QLatin1Char('}');
        } else if (reader.isCharacters()) {
            text += reader.text();
        }
    }
    return text;
}

// One table: rows of cells, repeats expanded, spans recorded as ranges.
QList<QStringList> readTable(QXmlStreamReader &reader, const QHash<QString, bool> &subscript, QStringList *merges,
                             bool spreadsheet)
{
    // The reader stands on the table's start element; the loop ends at its end element.
    QList<QStringList> rows;
    int rowRepeat = 1;
    QStringList row;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("table"))
            break;
        if (reader.isStartElement() && reader.name() == QLatin1String("table-row")) {
            row.clear();
            // A missing repeat attribute parses as 0 and counts as one row.
            rowRepeat = qMax(1, reader.attributes().value(QLatin1String("table:number-rows-repeated")).toInt());
        } else if (reader.isEndElement() && reader.name() == QLatin1String("table-row")) {
            // Trailing empty cells are dropped, so repeated blank cells at a row's end leave no
            // entries.
            while (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
            // Long runs of empty rows close a sheet.
            for (int i = 0; i < qMin(rowRepeat, 100); ++i)
                rows << row;
        } else if (reader.isStartElement()
                   && (reader.name() == QLatin1String("table-cell")
                       || reader.name() == QLatin1String("covered-table-cell"))) {
            const QXmlStreamAttributes attributes = reader.attributes();
            const int repeat = qMax(1, attributes.value(QLatin1String("table:number-columns-repeated")).toInt());
            const int spanned = attributes.value(QLatin1String("table:number-columns-spanned")).toInt();
            // The 1-based column of this cell's first position, taken before its own texts are
            // appended.
            const int column = row.size() + 1;
            QStringList paragraphs;
            // Paragraphs are consumed whole by elementText; depth counts any other nested
            // elements, so an end element at depth 0 is the cell's own.
            int depth = 0;
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.isStartElement()) {
                    if (reader.name() == QLatin1String("p")) {
                        paragraphs << elementText(reader, subscript);
                        continue;
                    }
                    ++depth;
                } else if (reader.isEndElement()) {
                    if (depth == 0)
                        break;
                    --depth;
                }
            }
            // Merges are recorded only when a list is given; readDocument passes none.
            if (merges && spanned > 1) {
                // Bijective base 26: 1 gives A, 26 gives Z, 27 gives AA, 28 gives AB.
                auto name = [](int n) {
                    QString letters;
                    for (; n > 0; n = (n - 1) / 26)
                        letters.prepend(QChar('A' + (n - 1) % 26));
                    return letters;
                };
                // The 1-based number of the row being read, repeats already expanded; a cell in
                // column 1 spanning 17 columns in the first row gives "A1:Q1".
                const int rowNumber = rows.size() + 1;
                *merges << name(column) + QString::number(rowNumber) + QLatin1Char(':') + name(column + spanned - 1)
                               + QString::number(rowNumber);
            }
            // In spreadsheets a repeated cell is copied at most 64 times; in documents every
            // repeat is kept. Covered cells add entries too, so later columns keep their
            // positions.
            for (int i = 0; i < qMin(repeat, spreadsheet ? 64 : repeat); ++i)
                row << paragraphs.join(QLatin1Char('\n'));
        }
    }
    // Removes blank rows left at the end, including those from capped repeats.
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}
} // namespace

QString OfficeReader::Workbook::cell(int sheet, int row, int column) const
{
    // All three indices are 1-based, and value() at each level turns any missing sheet, row or
    // column into an empty string.
    return sheets.value(sheet).value(row - 1).value(column - 1);
}

OfficeReader::OfficeReader()
{
    // A folder as the program's offices have: what a test that was ended
    // leaves of it goes at the next office's start.
    const std::unique_ptr<QTemporaryDir> dir = OfficeFolder::create();
    // Keeps the folder past the QTemporaryDir's destruction at the end of the constructor; the
    // destructor removes it.
    dir->setAutoRemove(false);
    m_dir = dir->path();
}

OfficeReader::~OfficeReader()
{
    QDir(m_dir).removeRecursively();
}

QString OfficeReader::convert(const QString &path, const QString &format)
{
    const QString profile = QDir(m_dir).filePath(QStringLiteral("profile"));
    // The profile is copied once per reader and reused by every later conversion.
    if (!QFileInfo::exists(profile) && !OfficeProfileSeed::instance().copyTo(profile)) {
        m_error = QStringLiteral("no profile");
        return QString();
    }
    const QString out = QDir(m_dir).filePath(QStringLiteral("out"));
    // The output folder is emptied on each call, so a file from an earlier conversion cannot be
    // taken as this one's result.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    // A run that ends without producing the file is tried once more; m_error keeps the second
    // run's output.
    for (int attempt = 0; attempt < 2; ++attempt) {
        OfficeProcess office;
        office.setProgram(OfficeProfileSeed::programPath());
        office.setArguments(OfficeProfileSeed::officeOptions(profile)
                            << QStringLiteral("--convert-to") << format << QStringLiteral("--outdir") << out << path);
        office.setWorkingDirectory(m_dir);
        office.start();
        // However long a busy machine makes it take: a conversion that never
        // ends is the test's watchdog's.
        if (!office.waitForFinished(-1)) {
            // A wait that fails returns at once, without the second attempt.
            m_error = office.errorString();
            return QString();
        }
        // An office that crashed leaves its sockets behind.
        if (office.exitStatus() == QProcess::CrashExit)
            OfficeSockets(profile).remove();
        // The expected name is the input's base name with the format's extension before any colon:
        // "/x/report.docx" converted to "fodt" gives out/report.fodt.
        const QString result = QDir(out).filePath(QFileInfo(path).completeBaseName() + QLatin1Char('.') + format.section(QLatin1Char(':'), 0, 0));
        if (QFileInfo::exists(result))
            return result;
        m_error = QString::fromLocal8Bit(office.readAllStandardError() + office.readAllStandardOutput());
    }
    return QString();
}

bool OfficeReader::readDocument(const QString &path, Document &document)
{
    const QString flat = convert(path, QStringLiteral("fodt"));
    QFile file(flat);
    if (flat.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QString xml = QString::fromUtf8(file.readAll());
    const QHash<QString, bool> subscript = subscriptStyles(xml);
    document = Document();
    // The raw XML is searched, so a landscape orientation on any page style counts.
    document.landscape = xml.contains(QLatin1String("style:print-orientation=\"landscape\""));
    QXmlStreamReader reader(xml);
    bool inBody = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // Only elements after the office:text start count; styles and headers before it are
        // skipped.
        if (reader.name() == QLatin1String("text") && reader.prefix() == QLatin1String("office"))
            inBody = true;
        else if (inBody && reader.name() == QLatin1String("table") && reader.prefix() == QLatin1String("table"))
            document.tables << readTable(reader, subscript, nullptr, false);
        else if (inBody && (reader.name() == QLatin1String("p") || reader.name() == QLatin1String("h")))
            document.paragraphs << elementText(reader, subscript);
    }
    // False also after an XML error mid-way, when the document may already hold partial content.
    return !reader.hasError();
}

bool OfficeReader::readWorkbook(const QString &path, Workbook &workbook)
{
    const QString flat = convert(path, QStringLiteral("fods"));
    QFile file(flat);
    if (flat.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QString xml = QString::fromUtf8(file.readAll());
    const QHash<QString, bool> subscript = subscriptStyles(xml);
    workbook = Workbook();
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("table")
            && reader.prefix() == QLatin1String("table")) {
            // The sheet names, sheets and merges lists grow together, so one index addresses all
            // three.
            workbook.sheetNames << reader.attributes().value(QLatin1String("table:name")).toString();
            QStringList merges;
            workbook.sheets << readTable(reader, subscript, &merges, true);
            workbook.merges << merges;
        }
    }
    return !reader.hasError();
}

QString OfficeReader::pdfText(const QString &path)
{
    QProcess pdftotext;
    // "-" sends the text to standard output; the exit code is not checked, only that the process
    // finished.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(-1))
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QString OfficeReader::renderFirstPage(const QString &path)
{
    const QString prefix = QFileInfo(path).absolutePath() + QLatin1Char('/') + QFileInfo(path).completeBaseName();
    QProcess pdftoppm;
    // First page only, at 50 dpi; -singlefile makes the output prefix.png without a page suffix,
    // so /tmp/a/report.pdf gives /tmp/a/report.png.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                    QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), path,
                    prefix});
    if (!pdftoppm.waitForFinished(-1) || pdftoppm.exitCode() != 0)
        return QString();
    return QFileInfo::exists(prefix + QStringLiteral(".png")) ? prefix + QStringLiteral(".png") : QString();
}
