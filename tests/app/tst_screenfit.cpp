// The main window and every dialog on a laptop screen of 1366 x 768, in both
// languages with the real translations.
//
// The screen: 1366 x 768 less a task bar of 40 px leaves a work area of
// 1366 x 728. A maximised main window loses a title bar of 23 px of it, so its
// client area is at most 1366 x 705; a dialog keeps its whole frame (title bar
// and borders, 39 px high and 16 px wide), so its client area is at most
// 1350 x 689. The offscreen platform's own screen is smaller, so the sizes are
// checked against these figures rather than against the platform's screen.
//
// Every control that a window shows lies inside the window, or inside the
// content of a scroll area that scrolls to it; no page makes the main window
// grow; and no label is broken inside a word. At the size a first start
// gives the main window on that screen, every page shows its buttons whole
// without scrolling. There and maximised, the probe calibration page and the
// devices page need no scroll bar at all.
#include "app/Login.h"
#include "app/PCR.h"

#include "data/SystemConfig.h"

#include "tests/app/LaboratorySession.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestWorkDir.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using namespace LaboratoryFixture;

const QSize LaptopWorkArea(1366, 728);
const QSize MainWindowRoom(1366, 705);
const QSize DialogRoom(1350, 689);
const QSize FormMinimum(1200, 700);

QString nameOf(const QWidget *widget)
{
    QStringList chain;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            chain.prepend(w->objectName());
        if (w->isWindow())
            break;
    }
    QString text;
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    return chain.join(QLatin1Char('/')) + QStringLiteral(" (") + QLatin1String(widget->metaObject()->className())
        + (text.isEmpty() ? QString() : QStringLiteral(" \"") + text + QLatin1Char('"')) + QLatin1Char(')');
}

// Whether the user can see the whole of a widget in its window, scrolling
// where a scroll area lets them.
bool reachable(const QWidget *widget)
{
    QRect rect = widget->rect();
    const QWidget *child = widget;
    for (const QWidget *parent = widget->parentWidget(); parent && !child->isWindow();
         parent = parent->parentWidget()) {
        rect.translate(child->pos());
        const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
        if (area && parent == area->viewport()) {
            // The content scrolls, in each direction that has a scroll bar.
            QRect room = parent->rect();
            if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                room.setLeft(std::min(room.left(), rect.left())), room.setRight(std::max(room.right(), rect.right()));
            if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                room.setTop(std::min(room.top(), rect.top())), room.setBottom(std::max(room.bottom(), rect.bottom()));
            if (!room.contains(rect))
                return false;
            rect = parent->rect();
        } else if (!parent->rect().contains(rect)) {
            return false;
        }
        child = parent;
    }
    return true;
}

bool isControl(const QWidget *widget)
{
    if (qobject_cast<const QLineEdit *>(widget))
        return !qobject_cast<const QComboBox *>(widget->parentWidget())
            && !qobject_cast<const QAbstractSpinBox *>(widget->parentWidget());
    if (qobject_cast<const QScrollBar *>(widget->parentWidget()) || qobject_cast<const QScrollBar *>(widget))
        return false;
    // The arrows and corner buttons of views belong to the view.
    if (widget->objectName().startsWith(QLatin1String("qt_")))
        return false;
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget);
}

// A wrapped caption breaks only between words; a run of Chinese characters
// without a space is one word.
QString brokenWord(const QLabel *label)
{
    // Chinese prose wraps between any two characters, as it is set in print.
    static const QRegularExpression prose(QStringLiteral("[，。；！？]"));
    if (!label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text())
        || label->text().contains(prose))
        return {};
    const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    const QStringList words = label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &word : words)
        if (label->fontMetrics().horizontalAdvance(word) > room)
            return word;
    return {};
}

// What the user cannot reach in a window, and the labels broken inside a word.
QStringList faults(QWidget *window)
{
    QStringList lines;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (!widget->isVisibleTo(window) || widget->window() != window)
            continue;
        if (isControl(widget) && !reachable(widget))
            lines << QStringLiteral("%1 lies outside the window").arg(nameOf(widget));
        if (auto *label = qobject_cast<const QLabel *>(widget)) {
            const QString word = brokenWord(label);
            if (!word.isEmpty())
                lines << QStringLiteral("%1 \"%2\" is broken inside \"%3\"").arg(nameOf(label), label->text(), word);
        }
    }
    return lines;
}

QString sizeFault(const QWidget *window, const QSize &room)
{
    if (window->width() <= room.width() && window->height() <= room.height())
        return {};
    return QStringLiteral("%1 is %2 x %3, more than %4 x %5")
        .arg(window->objectName())
        .arg(window->width())
        .arg(window->height())
        .arg(room.width())
        .arg(room.height());
}

// The laboratory's session: every dialog but the login is measured and closed.
class Session : public LaboratoryFixture::LaboratorySession
{
public:
    explicit Session(const QString &language)
        : LaboratoryFixture::LaboratorySession(language)
    {
        atLogin = [this](QDialog *dialog) { findings << measure(dialog); };
        others = [this](QDialog *dialog) {
            opened << dialog->objectName();
            findings << measure(dialog);
            dialog->reject();
            return true;
        };
    }

    static QStringList measure(QDialog *dialog)
    {
        settle();
        QStringList lines;
        const QString size = sizeFault(dialog, DialogRoom);
        if (!size.isEmpty())
            lines << size;
        return lines + prefixed(dialog->objectName(), faults(dialog));
    }

    QStringList findings;
    QStringList opened;
};

// Whether the user sees `widget` whole, unscrolled, in the visible part of
// the page's scroll area: empty when so, else where it lies.
QString unseen(QWidget *widget, QAbstractScrollArea *area)
{
    const QRect visible = area->viewport()->rect();
    const QRect shown(widget->mapTo(area->viewport(), QPoint()), widget->size());
    if (visible.contains(shown))
        return {};
    return QStringLiteral("%1 at %2,%3 %4 x %5 is not whole in the visible %6 x %7")
        .arg(nameOf(widget))
        .arg(shown.x())
        .arg(shown.y())
        .arg(shown.width())
        .arg(shown.height())
        .arg(visible.width())
        .arg(visible.height());
}

QString textOf(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return QStringLiteral(" \"") + label->text() + QLatin1Char('"');
    return {};
}

// The width in which a line edit shows its text, as it paints it: its
// contents less the frame and the text margins.
int textRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins margins = edit->textMargins();
    constexpr int HorizontalMargin = 2; // beside the text, inside the contents
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() - margins.left()
        - margins.right() - 2 * HorizontalMargin;
}

// The width a push button needs for its text and icon, as the style lays
// them out; the style's own minimum width of a button does not count.
QString narrowButton(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    const int needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width()
        + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    if (needed <= room)
        return {};
    return QStringLiteral("%1 needs %2 px for its text, has %3 px").arg(nameOf(button)).arg(needed).arg(room);
}

// The buttons of the page shown that the user does not see whole in the
// page's visible area as it first shows, before any scrolling.
QStringList unseenButtons(QWidget *page)
{
    QStringList lines;
    auto *area = qobject_cast<QAbstractScrollArea *>(page->parentWidget()->parentWidget());
    if (!area) {
        lines << QStringLiteral("%1 has no scroll area").arg(page->objectName());
        return lines;
    }
    for (QPushButton *button : page->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(page))
            continue;
        lines << unseen(button, area);
        const QString narrow = narrowButton(button);
        if (!narrow.isEmpty())
            lines << narrow;
    }
    lines.removeAll(QString());
    return lines;
}

// What the user of a page meets on the laptop: no scroll bar; on the probe
// calibration page its run buttons and live figures together, and every
// caption whole; on the devices page each text field with the room for 20
// characters.
QStringList pageRoom(QWidget *page)
{
    QStringList lines;
    auto *area = qobject_cast<QAbstractScrollArea *>(page->parentWidget()->parentWidget());
    if (!area)
        return {QStringLiteral("%1 has no scroll area").arg(page->objectName())};
    for (const QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        if (bar->isVisibleTo(area))
            lines << QStringLiteral("a %1 scroll bar shows: the page needs %2 x %3 in %4 x %5")
                         .arg(bar->orientation() == Qt::Horizontal ? QStringLiteral("horizontal")
                                                                   : QStringLiteral("vertical"))
                         .arg(page->minimumSizeHint().width())
                         .arg(page->minimumSizeHint().height())
                         .arg(area->viewport()->width())
                         .arg(area->viewport()->height());
    if (page->objectName() == QLatin1String("Thermistor")) {
        for (const char *name : {"pushButton_ManualVerification", "pushButton_ManualCalibration",
                                 "pushButton_Verification", "pushButton_Calibration", "lineEdit_SetTemp",
                                 "label_SetTempCompany", "lineEdit_CurrentTemp", "label_CurrentTempCompany",
                                 "lineEdit_TempChange", "label_TempChangeCompany"}) {
            auto *widget = page->findChild<QWidget *>(QLatin1String(name));
            lines << (widget ? unseen(widget, area) : QStringLiteral("%1 is missing").arg(QLatin1String(name)));
        }
        for (const QWidget *widget : page->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(page)
                || (!qobject_cast<const QLabel *>(widget) && !qobject_cast<const QCheckBox *>(widget)))
                continue;
            if (widget->sizeHint().width() > widget->width())
                lines << QStringLiteral("%1 needs %2 px, has %3 px")
                             .arg(nameOf(widget) + textOf(widget))
                             .arg(widget->sizeHint().width())
                             .arg(widget->width());
        }
    }
    if (page->objectName() == QLatin1String("PCRDevice")) {
        for (const char *name : {"comboBox_DeviceName", "comboBox_DeviceModel", "lineEdit_SerialNumber",
                                 "lineEdit_CertificateNumber", "comboBox_Manufacturer", "lineEdit_AccuracyGrade"}) {
            auto *widget = page->findChild<QWidget *>(QLatin1String(name));
            auto *combo = qobject_cast<QComboBox *>(widget);
            auto *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(widget);
            if (!edit) {
                lines << QStringLiteral("%1 is no text field").arg(QLatin1String(name));
                continue;
            }
            const int needed = 20 * edit->fontMetrics().averageCharWidth();
            if (textRoom(edit) < needed)
                lines << QStringLiteral("%1 shows %2 px of text, 20 characters need %3 px")
                             .arg(nameOf(widget))
                             .arg(textRoom(edit))
                             .arg(needed);
        }
    }
    lines.removeAll(QString());
    return lines;
}

void report(const QStringList &findings)
{
    for (const QString &line : findings)
        qWarning().noquote() << line;
}

// Clicks the tool-bar button of the action named `action` and gives the page
// that the window then shows, or null.
QWidget *openPage(PCR &window, const char *action)
{
    auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("toolBar"));
    QAction *found = window.findChild<QAction *>(QLatin1String(action));
    if (!toolBar || !found)
        return nullptr;
    QTest::mouseClick(toolBar->widgetForAction(found), Qt::LeftButton);
    settle();
    return window.currentPageWidget();
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindow_data();
    void mainWindow();
    void dialogs_data();
    void dialogs();
    void firstStartButtons_data();
    void firstStartButtons();
    void pagesOnLaptop_data();
    void pagesOnLaptop();
};

void TestScreenFit::initTestCase()
{
    PCR::SplashMilliseconds = 0;
    PCR::EndProgram = [](int) {};
    Login::NewPasswordIterations = TestWorkDir::HashIterations;
}

void TestScreenFit::mainWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Chinese") << "中文";
    QTest::newRow("English") << "English";
}

// Every page and every dialog of the tool bar, chosen by a click on its button.
void TestScreenFit::mainWindow()
{
    QFETCH(QString, language);
    Session session(language);
    QVERIFY(session.prepare());
    PCR &window = *session.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle();

    QStringList findings;
    if (window.minimumSize() != FormMinimum)
        findings << QStringLiteral("the window's minimum is %1 x %2")
                        .arg(window.minimumWidth())
                        .arg(window.minimumHeight());
    findings << sizeFault(&window, MainWindowRoom);
    const QSize start = window.size();

    auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("toolBar"));
    QVERIFY(toolBar);
    const char *const actions[] = {"Action_SystemSet",   "Action_RCRDevice",  "Action_Electrometer",
                                   "Action_Standardizer", "Action_StandardizerCalibration",
                                   "Action_CyclicFile",   "Action_Layout",    "Action_Calibration",
                                   "Action_DataExport",   "Action_Admin",     "Action_AuditLog",
                                   "Action_Help"};
    for (const char *name : actions) {
        QAction *action = window.findChild<QAction *>(QLatin1String(name));
        QVERIFY2(action, name);
        QWidget *button = toolBar->widgetForAction(action);
        QVERIFY2(button, name);
        if (!button->isVisible() || !reachable(button)) {
            findings << QStringLiteral("tool bar: %1 is not shown whole").arg(QLatin1String(name));
            continue;
        }
        const int dialogs = session.opened.size();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        QWidget *page = window.currentPageWidget();
        const QString where = page ? page->objectName() : QLatin1String(name);
        if (page) {
            findings << prefixed(where, faults(&window));
            // The settings page shows whole across at the window's width: the
            // name of a calibration basis does not set its width.
            const QWidget *host = page->parentWidget();
            if (page->objectName() == QStringLiteral("SystemSet") && page->width() > host->width())
                findings << QStringLiteral("%1 is %2 px wide in a host of %3 px")
                                .arg(where)
                                .arg(page->width())
                                .arg(host->width());
            // Its list asks for the room to show every basis whole.
            if (auto *basis = page->findChild<QComboBox *>(QStringLiteral("comboBox_CalibrationBasis"))) {
                for (int i = 0; i < basis->count(); ++i)
                    if (basis->view()->minimumWidth() < basis->fontMetrics().horizontalAdvance(basis->itemText(i)))
                        findings << QStringLiteral("the basis list cuts \"%1\"").arg(basis->itemText(i));
            }
        } else {
            QTRY_VERIFY2(session.opened.size() > dialogs, name);
            settle();
        }
        if (window.minimumSize() != FormMinimum)
            findings << QStringLiteral("%1: the window's minimum grows to %2 x %3")
                            .arg(where)
                            .arg(window.minimumWidth())
                            .arg(window.minimumHeight());
        if (window.size() != start)
            findings << QStringLiteral("%1: the window grows from %2 x %3 to %4 x %5")
                            .arg(where)
                            .arg(start.width())
                            .arg(start.height())
                            .arg(window.width())
                            .arg(window.height());
    }
    // What a visit left behind: the first page again, at the size the window started with.
    QTest::mouseClick(toolBar->widgetForAction(window.findChild<QAction *>(QStringLiteral("Action_RCRDevice"))),
                      Qt::LeftButton);
    settle();
    findings << prefixed(QStringLiteral("PCRDevice again"), faults(&window));
    if (window.size() != start)
        findings << QStringLiteral("the window stays at %1 x %2").arg(window.width()).arg(window.height());

    findings << session.findings;
    findings.removeAll(QString());
    findings.removeDuplicates();
    report(findings);
    QVERIFY2(findings.isEmpty(), "the window does not fit the screen, see above");
}

void TestScreenFit::dialogs_data()
{
    mainWindow_data();
}

// The dialogs that pages and other dialogs open, each as exec() shows it.
void TestScreenFit::dialogs()
{
    QFETCH(QString, language);
    Session session(language);
    QVERIFY(session.prepare());
    QStringList findings;
    for (const auto &make : everyDialog(session.window->systemInfo())) {
        std::unique_ptr<QDialog> dialog(make());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        findings << Session::measure(dialog.get());
        dialog->hide();
    }
    report(findings);
    QVERIFY2(findings.isEmpty(), "dialogs do not fit the screen, see above");
}

void TestScreenFit::firstStartButtons_data()
{
    mainWindow_data();
}

// A first start on the laptop screen, each page chosen by its tool-bar
// button: the page's buttons show whole, each wide enough for its text,
// without scrolling.
void TestScreenFit::firstStartButtons()
{
    QFETCH(QString, language);
    Session session(language);
    QVERIFY(session.prepare());
    PCR &window = *session.window;
    const QSize start = PCR::StartSize(LaptopWorkArea);
    QVERIFY(start.width() <= MainWindowRoom.width() && start.height() <= MainWindowRoom.height());
    window.resize(start);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle();
    QCOMPARE(window.size(), start);

    QStringList findings;
    const char *const pageActions[] = {"Action_RCRDevice",  "Action_Electrometer", "Action_Layout",
                                       "Action_DataExport", "Action_Admin",        "Action_AuditLog",
                                       "Action_SystemSet",  "Action_StandardizerCalibration"};
    for (const char *name : pageActions) {
        QWidget *page = openPage(window, name);
        QVERIFY2(page, name);
        findings << prefixed(page->objectName(), unseenButtons(page));
    }
    report(findings);
    QVERIFY2(findings.isEmpty(), "buttons not whole at the first start's size, see above");
}

void TestScreenFit::pagesOnLaptop_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("maximised");
    const struct
    {
        const char *row;
        const char *language;
    } languages[] = {{"Chinese", "中文"}, {"English", "English"}};
    for (const auto &language : languages) {
        QTest::addRow("%s, first start", language.row) << QString::fromUtf8(language.language) << false;
        QTest::addRow("%s, maximised", language.row) << QString::fromUtf8(language.language) << true;
    }
}

// The probe calibration page and the devices page, chosen by their tool-bar
// buttons in the window a first start gives on the laptop, and in a window
// of the client size a maximised one has there.
void TestScreenFit::pagesOnLaptop()
{
    QFETCH(QString, language);
    QFETCH(bool, maximised);
    Session session(language);
    QVERIFY(session.prepare());
    PCR &window = *session.window;
    const QSize size = maximised ? MainWindowRoom : PCR::StartSize(LaptopWorkArea);
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle();
    QCOMPARE(window.size(), size);

    QStringList findings;
    for (const char *name : {"Action_StandardizerCalibration", "Action_RCRDevice"}) {
        QWidget *page = openPage(window, name);
        QVERIFY2(page, name);
        findings << prefixed(page->objectName(), pageRoom(page));
    }
    report(findings);
    QVERIFY2(findings.isEmpty(), "pages do not fit the laptop's window, see above");
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
