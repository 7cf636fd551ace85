// Every page of the main window and every dialog, at its default size, in
// both languages with the real translations: no label, button, group title,
// header, list cell, placeholder, date or value field, viewer field and no
// chart axis label shows a cut or elided text, and every chart series is named
// whole, also in charts as small as a laptop screen leaves them. A text fits
// when its width from the widget's font metrics is at most the room the style
// gives it inside the widget and its parents. The audit report prints no name
// broken inside a word.
#include "app/Login.h"
#include "app/PCR.h"

#include "data/AuditCode.h"
#include "data/SystemConfig.h"
#include "widgets/ChartView.h"

#include "tests/app/LaboratorySession.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestWorkDir.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtCharts/QChartView>
#include <QtCharts/QAbstractSeries>
#include <QtTest>

#include <cmath>

#include <functional>
#include <memory>

namespace {

using namespace LaboratoryFixture;

// ---- What a widget shows, and the room it has ----

QString nameOf(const QWidget *widget, const QWidget *root)
{
    QStringList chain;
    for (const QWidget *w = widget; w && w != root->parentWidget(); w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            chain.prepend(w->objectName());
        if (w == root)
            break;
    }
    return chain.join(QLatin1Char('/')) + QStringLiteral(" (") + QLatin1String(widget->metaObject()->className())
        + QLatin1Char(')');
}

// The part of the widget that its parents leave visible, in its own
// coordinates. Inside a scroll area's viewport only the widget itself counts:
// what is scrolled away is not cut.
QRect visiblePart(const QWidget *widget, const QWidget *root)
{
    QRect visible = widget->rect();
    QPoint offset;
    const QWidget *child = widget;
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
        if (area && parent == area->viewport())
            break;
        offset += child->pos();
        visible &= parent->rect().translated(-offset);
        if (parent == root || parent->isWindow())
            break;
        child = parent;
    }
    return visible;
}

// The room for a text in `area`, less what the parents cut away of it.
int roomIn(const QWidget *widget, const QWidget *root, const QRect &area)
{
    return (area & visiblePart(widget, root)).width();
}

// The width a line edit or a combo box elides against: the fractional one.
int elidingWidth(const QWidget *widget, const QString &text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(widget->font()).horizontalAdvance(text)));
}

int plainWidth(const QFontMetrics &metrics, const QString &text)
{
    return metrics.size(Qt::TextShowMnemonic | Qt::TextExpandTabs, text).width();
}

struct Findings
{
    QStringList lines;
    const QWidget *root = nullptr;

    void check(const QWidget *widget, const QString &what, const QString &text, int needed, int room)
    {
        if (needed > room)
            lines << QStringLiteral("%1 %2 \"%3\": needs %4 px, has %5 px")
                         .arg(nameOf(widget, root), what, text)
                         .arg(needed)
                         .arg(room);
    }
};

void checkLabel(const QLabel *label, Findings &out)
{
    if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
        return;
    const int margin = label->margin();
    QRect area = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0)
        area.adjust(indent, 0, 0, 0);

    if (label->wordWrap()) {
        // A wrapped text is cut when it needs more lines than the label's height holds.
        out.check(label, QStringLiteral("wrapped label height"), label->text(), label->heightForWidth(label->width()),
                  label->height());
        return;
    }
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    int needed = 0;
    QString shown = label->text();
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        needed = qCeil(document.idealWidth());
        shown = document.toPlainText();
    } else {
        needed = plainWidth(label->fontMetrics(), label->text());
    }
    out.check(label, QStringLiteral("label"), shown, needed, roomIn(label, out.root, area));
    if (!rich)
        out.check(label, QStringLiteral("label height"), shown,
                  label->fontMetrics().size(Qt::TextShowMnemonic | Qt::TextExpandTabs, label->text()).height(),
                  area.height());
}

void checkButton(const QAbstractButton *button, Findings &out)
{
    if (button->text().isEmpty())
        return;
    const int text = plainWidth(button->fontMetrics(), button->text());
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (auto *tool = qobject_cast<const QToolButton *>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        out.check(button, QStringLiteral("tool button"), button->text(), tool->sizeHint().width(),
                  roomIn(button, out.root, button->rect()));
        return;
    }
    const QRect area = button->style()->subElementRect(element, &option, button);
    out.check(button, QStringLiteral("button"), button->text(), text + icon, roomIn(button, out.root, area));
}

void checkGroupBox(const QGroupBox *box, Findings &out)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    out.check(box, QStringLiteral("group title"), box->title(), label.width(),
              roomIn(box, out.root, label) );
}

void checkHeader(const QHeaderView *header, Findings &out)
{
    if (!header->isVisibleTo(out.root) || !header->model())
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        const QString text = header->model()->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.orientation = header->orientation();
        option.section = section;
        option.text = text;
        option.textAlignment = header->defaultAlignment();
        option.rect = header->orientation() == Qt::Horizontal
            ? QRect(0, 0, header->sectionSize(section), header->height())
            : QRect(0, 0, header->width(), header->sectionSize(section));
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
            option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                       : QStyleOptionHeader::SortUp;
        const QRect area = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        QFont font = header->font();
        const QVariant role = header->model()->headerData(section, header->orientation(), Qt::FontRole);
        if (role.canConvert<QFont>())
            font = qvariant_cast<QFont>(role).resolve(font);
        // Section texts run across in both orientations.
        out.check(header, QStringLiteral("header %1").arg(section), text, QFontMetrics(font).size(0, text).width(),
                  area.width());
    }
}

// The cells of a list or a viewer's table, in the rows on show: a name, a
// number or a type shortened with "..." is no longer what was stored. A
// column that runs past the table's edge is scrolled, not cut.
void checkListCells(const QTableView *table, Findings &out)
{
    if (table->editTriggers() != QAbstractItemView::NoEditTriggers || !table->model())
        return;
    const QAbstractItemModel *model = table->model();
    const QRect viewport = table->viewport()->rect();
    QStyleOptionViewItem option;
    option.initFrom(table);
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, table) + 1;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect cell = table->visualRect(index);
            if (text.isEmpty() || table->isColumnHidden(column) || !cell.intersects(viewport))
                continue;
            QFont font = table->font();
            const QVariant role = index.data(Qt::FontRole);
            if (role.canConvert<QFont>())
                font = qvariant_cast<QFont>(role).resolve(font);
            const QRect area = cell.adjusted(margin, 0, -margin, 0);
            const QFontMetrics metrics(font);
            const int width = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
            const QString what = QStringLiteral("cell %1,%2").arg(row).arg(column);
            if (table->wordWrap() && width > area.width())
                out.check(table, what + QStringLiteral(" height"), text,
                          metrics.boundingRect(QRect(0, 0, area.width(), 100000), Qt::TextWordWrap, text).height(),
                          area.height());
            else
                out.check(table, what, text, width, area.width());
        }
    }
}

// The line a line edit draws its text or its placeholder in.
QRect lineEditArea(const QLineEdit *edit)
{
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit);
    const QMargins margins = edit->textMargins();
    area.adjust(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    constexpr int HorizontalMargin = 2; // QLineEdit's own gap at either end
    return area.adjusted(HorizontalMargin, 0, -HorizontalMargin, 0);
}

// A placeholder must show whole, and so must a date, a time, a number or an
// address: a cut one reads as another value ("-14 11:01"). So must whatever a
// viewer shows in a field that the user cannot scroll (a disabled or read-only
// one: "001" for "P001"). Free text that the user types scrolls in its field,
// as everywhere.
void checkLineEdit(const QLineEdit *edit, Findings &out)
{
    static const QRegularExpression value(QStringLiteral("^[-+0-9.,:/ ]+$"));
    const bool placeholder = edit->text().isEmpty();
    const bool shownOnly = !edit->isEnabled() || edit->isReadOnly();
    const QString text = placeholder ? edit->placeholderText() : edit->displayText();
    if (text.isEmpty() || (!placeholder && !shownOnly && !value.match(text).hasMatch()))
        return;
    const QWidget *owner = edit;
    if (qobject_cast<const QAbstractSpinBox *>(edit->parentWidget())
        || qobject_cast<const QComboBox *>(edit->parentWidget()))
        owner = edit->parentWidget();
    const QString what = placeholder ? QStringLiteral("placeholder") : QStringLiteral("field");
    const QRect area = lineEditArea(edit);
    out.check(owner, what, text, elidingWidth(edit, text), roomIn(edit, out.root, area));
}

void checkComboBox(const QComboBox *combo, Findings &out)
{
    if (combo->isEditable() || combo->currentText().isEmpty())
        return; // an editable one shows its text in its line edit
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    QRect area = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    if (!option.currentIcon.isNull())
        area.adjust(option.iconSize.width() + 4, 0, 0, 0);
    area.adjust(1, 0, -1, 0); // as the label is drawn
    out.check(combo, QStringLiteral("combo"), combo->currentText(),
              elidingWidth(combo, combo->currentText()), roomIn(combo, out.root, area));
}

// Qt Charts shortens an axis label or a legend entry that finds no room with
// "...". And every series is named whole in the view: its name is a text that
// lies inside the view and inside every item that clips it (Qt Charts' own
// legend leaves the entries below its end out of sight).
void checkChart(const QtCharts::QChartView *view, Findings &out)
{
    const QRectF inView = view->mapToScene(view->viewport()->rect()).boundingRect();
    QStringList named;
    for (const QGraphicsItem *item : view->scene()->items()) {
        QString shown;
        if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
            shown = text->toPlainText();
        else if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
            shown = simple->text();
        if (shown.isEmpty() || !item->isVisible())
            continue;
        if (shown.contains(QLatin1String("...")) || shown.contains(QChar(0x2026)))
            out.lines << QStringLiteral("%1 chart text \"%2\" is shortened").arg(nameOf(view, out.root), shown);
        QRectF room = inView;
        for (const QGraphicsItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
            if (parent->flags() & QGraphicsItem::ItemClipsChildrenToShape)
                room &= parent->sceneBoundingRect();
        }
        if (room.adjusted(-0.5, -0.5, 0.5, 0.5).contains(item->sceneBoundingRect()))
            named << shown;
    }
    QStringList unnamed;
    for (const QtCharts::QAbstractSeries *series : view->chart()->series()) {
        if (!series->name().isEmpty() && !named.contains(series->name()))
            unnamed << series->name();
    }
    if (!unnamed.isEmpty())
        out.lines << QStringLiteral("%1 series \"%2\" are not named whole")
                         .arg(nameOf(view, out.root), unnamed.join(QStringLiteral("\", \"")));
}

QStringList cutTexts(QWidget *root)
{
    Findings out;
    out.root = root;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : qAsConst(widgets)) {
        if (!widget->isVisibleTo(root) && widget != root)
            continue;
        if (widget->width() <= 0 || widget->height() <= 0)
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            checkLabel(label, out);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            checkButton(button, out);
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            checkGroupBox(box, out);
        else if (auto *header = qobject_cast<QHeaderView *>(widget))
            checkHeader(header, out);
        else if (auto *table = qobject_cast<QTableView *>(widget))
            checkListCells(table, out);
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            checkLineEdit(edit, out);
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            checkComboBox(combo, out);
        else if (auto *chart = qobject_cast<QtCharts::QChartView *>(widget))
            checkChart(chart, out);
    }
    return out.lines;
}

// ---- The screens ----

constexpr int ScreenWidth = 1600;
constexpr int ScreenHeight = 1000;

// The laboratory's session, which keeps what the login dialog cuts.
class Session : public LaboratoryFixture::LaboratorySession
{
public:
    explicit Session(const QString &language)
        : LaboratoryFixture::LaboratorySession(language)
    {
        atLogin = [this](QDialog *dialog) { loginCuts = std::make_unique<QStringList>(cutTexts(dialog)); };
    }

    std::unique_ptr<QStringList> loginCuts;
};

// The settings stand as one block in the middle of the page, most of its
// width, in either language.
QStringList blockShape(const QWidget *page)
{
    const auto *block = page->findChild<QGroupBox *>(QStringLiteral("groupBox_System"));
    if (page->objectName() != QStringLiteral("SystemSet") || !block)
        return {};
    const int left = block->geometry().left();
    const int right = page->width() - block->geometry().right() - 1;
    if (block->width() * 4 < page->width() * 3 || std::abs(left - right) > 2)
        return {QStringLiteral("SystemSet: the settings block is %1 px of %2 px, %3 px from the left and %4 px "
                               "from the right")
                    .arg(block->width())
                    .arg(page->width())
                    .arg(left)
                    .arg(right)};
    return {};
}

// Shows a dialog as exec() would, at its own default size, and lists its cut texts.
QStringList dialogCuts(QDialog *dialog)
{
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return {QStringLiteral("%1 was not shown").arg(dialog->objectName())};
    settle();
    const QStringList lines = prefixed(dialog->objectName(), cutTexts(dialog));
    dialog->hide();
    return lines;
}

// The words of a PDF as pdftotext reads them, in the order they were drawn.
QStringList pdfWords(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), file, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                     Qt::SkipEmptyParts);
}

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void dialogs_data();
    void dialogs();
    void legends_data();
    void legends();
    void auditReport_data();
    void auditReport();
};

void TestTextFit::initTestCase()
{
    PCR::SplashMilliseconds = 0;
    PCR::EndProgram = [](int) {};
    Login::NewPasswordIterations = TestWorkDir::HashIterations;
}

void TestTextFit::pages_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Chinese") << "中文";
    QTest::newRow("English") << "English";
}

void TestTextFit::pages()
{
    QFETCH(QString, language);
    Session session(language);
    QVERIFY(session.prepare());
    PCR &window = *session.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The form's size at most, cut to the screen but never below the minimum.
    QVERIFY(window.size().width() <= 1285 && window.size().height() <= 779);
    QCOMPARE(window.size().expandedTo(window.minimumSize()), window.size());

    QStringList findings;
    if (session.loginCuts)
        findings << prefixed(QStringLiteral("Login"), *session.loginCuts);
    const char *const actions[] = {"Action_RCRDevice", "Action_Electrometer",   "Action_Layout",
                                   "Action_DataExport", "Action_Admin",         "Action_AuditLog",
                                   "Action_SystemSet", "Action_StandardizerCalibration"};
    for (const char *name : actions) {
        window.findChild<QAction *>(QLatin1String(name))->trigger();
        settle();
        QWidget *page = window.currentPageWidget();
        QVERIFY2(page, name);
        // The probe chart as a run starts it: the reference readings, named.
        if (auto *chart = page->findChild<ChartView *>(QStringLiteral("Chart")))
            chart->InitChart(-20, 105, QDateTime::currentDateTime(),
                             QCoreApplication::translate("Thermistor", "标准温度"));
        // A chosen row fills the page's fields, as the user sees them.
        for (QTableWidget *table : page->findChildren<QTableWidget *>()) {
            if (table->isVisible() && table->rowCount() > 0 && table->columnCount() > 0) {
                const QRect cell = table->visualRect(table->model()->index(0, 0));
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            }
        }
        settle();
        findings << prefixed(page->objectName(), cutTexts(&window));
        findings << blockShape(page);
        // Never larger than the screen on which the texts were seen cut.
        if (window.width() > ScreenWidth || window.height() > ScreenHeight)
            findings << QStringLiteral("%1: the window grows to %2 x %3")
                            .arg(page->objectName())
                            .arg(window.width())
                            .arg(window.height());
    }
    findings.removeDuplicates();
    for (const QString &line : qAsConst(findings))
        qWarning().noquote() << line;
    QVERIFY2(findings.isEmpty(), "texts are cut, see above");
}

void TestTextFit::dialogs_data()
{
    pages_data();
}

void TestTextFit::dialogs()
{
    QFETCH(QString, language);
    Session session(language);
    QVERIFY(session.prepare());
    QStringList findings;
    for (const auto &make : everyDialog(session.window->systemInfo())) {
        std::unique_ptr<QDialog> dialog(make());
        findings << dialogCuts(dialog.get());
    }
    for (const QString &line : qAsConst(findings))
        qWarning().noquote() << line;
    QVERIFY2(findings.isEmpty(), "texts are cut, see above");
}

void TestTextFit::legends_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("channels"); // 0: the probe chart's one series of reference readings

    for (const char *language : {"中文", "English"}) {
        // The probe page's chart beside its settings on a laptop screen.
        QTest::addRow("%s probe chart", language) << QString::fromUtf8(language) << QSize(520, 400) << 0;
        // A project's 16 channels on the export page, and a collector's 40 in a low chart.
        QTest::addRow("%s 16 channels", language) << QString::fromUtf8(language) << QSize(900, 330) << 16;
        QTest::addRow("%s 40 channels", language) << QString::fromUtf8(language) << QSize(900, 330) << 40;
    }
}

// A chart as small as a page gives it on a laptop screen names every series
// whole, however many channels a project has.
void TestTextFit::legends()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    QFETCH(int, channels);
    TestWorkDir dir(false);
    QVERIFY(dir.isValid() && dir.installTranslations());
    QTranslator translator; // none: the Chinese source texts
    if (language == QStringLiteral("English")) {
        QVERIFY(translator.load(dir.filePath(QStringLiteral("pcr_en.qm"))));
        QCoreApplication::installTranslator(&translator);
    }

    ChartView view;
    view.resize(size);
    const QDateTime start(QDate(2026, 12, 14), QTime(11, 5, 0));
    if (channels == 0) {
        view.InitChart(-20, 105, start, QCoreApplication::translate("Thermistor", "标准温度"));
    } else {
        QStringList names;
        for (int k = 0; k < channels; ++k)
            names << QString::number(101 + k);
        QVERIFY(view.InitSeries(ProjectName, names, QStringLiteral("℃")));
        view.SetAxisRange(94, 96, start, start.addSecs(299));
    }
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    settle();
    QCoreApplication::removeTranslator(&translator);
    Findings out;
    out.root = &view;
    checkChart(&view, out);
    for (const QString &line : qAsConst(out.lines))
        qWarning().noquote() << line;
    QVERIFY2(out.lines.isEmpty(), "series are not named whole, see above");
}

void TestTextFit::auditReport_data()
{
    pages_data();
}

// The audit report downloaded from the page, as the user does: no name, time
// or type broken inside a word ("admi" / "n"). The report has room for them.
void TestTextFit::auditReport()
{
    QFETCH(QString, language);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) is not installed; the report cannot be read back");
    Session session(language);
    QVERIFY(session.prepare());
    PCR &window = *session.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A log as a laboratory's holds: details too long for a line, which
    // leave the short columns no room to spare.
    Tool::SaveAuditLog(AuditCode::ManualBackup, QStringLiteral("admin"),
                       QStringLiteral("Backed up the database to /home/lab/backup/PCR_2026-12-14_112159.db3 "
                                      "(12345678 bytes) in 3 seconds; the copy was checked and recorded."));
    Tool::SaveAuditLog(AuditCode::ElectrometerCommSettings, QStringLiteral("admin"),
                       QStringLiteral("Changed the link of the temperature instrument C01-8403A-8403A00001234 "
                                      "to network, 192.168.100.200, port 5000."));
    window.findChild<QAction *>(QStringLiteral("Action_AuditLog"))->trigger();
    settle();
    QWidget *page = window.currentPageWidget();
    QVERIFY(page);
    const auto *table = page->findChild<QTableWidget *>(QStringLiteral("tableWidget_List"));
    QVERIFY(table && table->rowCount() > 0);

    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString file = out.filePath(QStringLiteral("audit.pdf"));
    session.answerer.setDialogHandler(answerFileDialog(file));
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_Download")), Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(file));

    const QStringList words = pdfWords(file);
    QVERIFY(!words.isEmpty());
    QStringList broken;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            const QStringList cellWords =
                table->item(row, column)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &word : cellWords) {
                // Chinese glyphs read back as radicals in places; Latin ones as they are.
                if (word.contains(QRegularExpression(QStringLiteral("[^!-~]"))))
                    continue;
                if (!words.contains(word))
                    broken << word;
            }
        }
    }
    broken.removeDuplicates();
    QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("not printed whole: ") + broken.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
