#include "registries/LayoutAdd.h"

#include "data/Tool.h"
#include "registries/LayoutCanvas.h"
#include "registries/LayoutGeometry.h"
#include "registries/LayoutPicture.h"
#include "registries/LayoutWindowPlace.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtDebug>

#include <opencv2/highgui.hpp>

namespace {
const char *const WindowName = "Layout";
constexpr int PollInterval = 100; // ms

// The editor module's state, reached by the mouse callback.
struct EditorState
{
    cv::Mat canvas;
    // The size the canvas shows at in the window, that of the clicks' pixels.
    QSize shown;
    QVector<QPoint> centres;
    QVector<bool> selected;
};

EditorState &editor()
{
    static EditorState state;
    return state;
}

// After the user closes the window only its visibility drops; the window
// object stays, so its handle would not tell.
bool windowVisible()
{
    try {
        return cv::getWindowProperty(WindowName, cv::WND_PROP_VISIBLE) > 0;
    } catch (const cv::Exception &) {
        // No window left at all.
        return false;
    }
}

// OpenCV's window as a widget, while it exists.
QWidget *drawingWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(WindowName)
            && qstrcmp(widget->metaObject()->className(), "CvWindow") == 0)
            return widget;
    }
    return nullptr;
}

// The window's image view, sized by the window.
QWidget *drawingView()
{
    QWidget *window = drawingWindow();
    return window ? window->findChild<QGraphicsView *>() : nullptr;
}

// The canvas in the window, drawn here at the size of the window's view: the
// view scales an image of another size pixel by pixel, which drops or doubles
// the thin strokes of the labels until a "B" reads as an "E". Smoothly scaled,
// a stroke thinner than a pixel stays as grey. May throw cv::Exception.
void showCanvas()
{
    EditorState &state = editor();
    const QSize canvas(state.canvas.cols, state.canvas.rows);
    const QWidget *view = drawingView();
    const QSize size = view ? LayoutWindowPlace::drawnSize(canvas, view->size()) : canvas;
    cv::imshow(WindowName, LayoutCanvas::scaled(state.canvas, size));
    state.shown = size;
}

void closeWindow()
{
    try {
        cv::destroyWindow(WindowName);
    } catch (const cv::Exception &) {
        // There was none.
    }
}

// A window that the user closed, shown again with a canvas of another size,
// maps clicks with the old canvas's scale; it is replaced by a fresh one.
void dropClosedWindow()
{
    if (!windowVisible())
        closeWindow();
}
} // namespace

void LayoutAddMouseCallback(int event, int x, int y, int, void *)
{
    if (event != cv::EVENT_LBUTTONDOWN)
        return;
    EditorState &state = editor();
    // OpenCV gives the pixel of the image shown, which may be the canvas scaled.
    const QPoint at = LayoutGeometry::canvasPoint(QPoint(x, y), state.shown,
                                                  QSize(state.canvas.cols, state.canvas.rows));
    const int hit = LayoutGeometry::hitWell(state.centres, at.x(), at.y());
    if (hit < 0 || hit >= state.selected.size())
        return;
    state.selected[hit] = !state.selected[hit];
    // An exception must not cross the window's event handler.
    try {
        LayoutCanvas::markWell(state.canvas, state.centres[hit], state.selected[hit]);
        showCanvas();
    } catch (const cv::Exception &e) {
        qWarning() << "布点图显示失败：" << e.what();
    }
}

LayoutAdd::LayoutAdd(QWidget *parent)
    : QDialog(parent)
{
    m_Timer = new QTimer(this);
    connect(m_Timer, &QTimer::timeout, this, &LayoutAdd::time_update);
    // Once the view has taken its new size: a resize may come with another
    // that keeps the canvas's proportions.
    m_Redraw = new QTimer(this);
    m_Redraw->setSingleShot(true);
    m_Redraw->setInterval(0);
    connect(m_Redraw, &QTimer::timeout, this, [] {
        // A window that the user closed would come up again.
        if (!windowVisible())
            return;
        try {
            showCanvas();
        } catch (const cv::Exception &e) {
            qWarning() << "布点图显示失败：" << e.what();
        }
    });

    setObjectName(QStringLiteral("LayoutAdd"));
    setWindowTitle(tr("添加布点图"));
    setFixedSize(730, 570);
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/Layout.png")));
    setStyleSheet(QStringLiteral("font: 16pt \"宋体\";"));
    m_TitleInformation = tr("提示");
    m_TitleWarning = tr("警告");

    auto *page = new QVBoxLayout(this);

    auto *sizeRow = new QHBoxLayout();
    label_LongNumber = new QLabel(tr("加热模块孔数："), this);
    label_LongNumber->setObjectName(QStringLiteral("label_LongNumber"));
    // The dialog's size is fixed: a long caption takes a second line.
    label_LongNumber->setWordWrap(true);
    label = new QLabel(tr("长："), this);
    label->setObjectName(QStringLiteral("label"));
    lineEdit_WideNumber = new QLineEdit(QStringLiteral("12"), this);
    lineEdit_WideNumber->setObjectName(QStringLiteral("lineEdit_WideNumber"));
    lineEdit_WideNumber->setFixedWidth(80);
    label_LongNumber_1 = new QLabel(tr("个"), this);
    label_LongNumber_1->setObjectName(QStringLiteral("label_LongNumber_1"));
    label_WideNumber = new QLabel(tr("宽："), this);
    label_WideNumber->setObjectName(QStringLiteral("label_WideNumber"));
    lineEdit_LongNumber = new QLineEdit(QStringLiteral("8"), this);
    lineEdit_LongNumber->setObjectName(QStringLiteral("lineEdit_LongNumber"));
    lineEdit_LongNumber->setMinimumWidth(40);
    lineEdit_LongNumber->setMaximumWidth(80);
    label_WideNumber_1 = new QLabel(tr("个"), this);
    label_WideNumber_1->setObjectName(QStringLiteral("label_WideNumber_1"));
    pushButton_OK = new QPushButton(tr("确定"), this);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setAutoDefault(false);
    sizeRow->addWidget(label_LongNumber);
    sizeRow->addWidget(label);
    sizeRow->addWidget(lineEdit_WideNumber);
    sizeRow->addWidget(label_LongNumber_1);
    sizeRow->addWidget(label_WideNumber);
    sizeRow->addWidget(lineEdit_LongNumber);
    sizeRow->addWidget(label_WideNumber_1);
    sizeRow->addStretch();
    sizeRow->addWidget(pushButton_OK);
    page->addLayout(sizeRow);

    auto *nameRow = new QHBoxLayout();
    label__Name = new QLabel(tr("布点图名称："), this);
    label__Name->setObjectName(QStringLiteral("label__Name"));
    lineEdit_Name = new QLineEdit(this);
    lineEdit_Name->setObjectName(QStringLiteral("lineEdit_Name"));
    pushButton_Save = new QPushButton(tr("保存"), this);
    pushButton_Save->setObjectName(QStringLiteral("pushButton_Save"));
    pushButton_Save->setAutoDefault(false);
    nameRow->addWidget(label__Name);
    nameRow->addWidget(lineEdit_Name);
    nameRow->addWidget(pushButton_Save);
    page->addLayout(nameRow);

    label_Image = new QLabel(this);
    label_Image->setObjectName(QStringLiteral("label_Image"));
    // The preview is scaled to the label; its pixmap must not size the label.
    label_Image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label_Image->setAlignment(Qt::AlignCenter);
    page->addWidget(label_Image, 1);

    connect(pushButton_OK, &QPushButton::clicked, this, &LayoutAdd::Off_clicked);
    connect(pushButton_Save, &QPushButton::clicked, this, &LayoutAdd::Save_clicked);
}

void LayoutAdd::GetResult(QString &name, QPixmap &picture) const
{
    name = m_SavedName;
    picture = m_SavedPicture;
}

void LayoutAdd::Off_clicked()
{
    const int rows = LayoutGeometry::parseCount(lineEdit_LongNumber->text());
    const int columns = LayoutGeometry::parseCount(lineEdit_WideNumber->text());
    if (!LayoutGeometry::isValidCount(rows) || !LayoutGeometry::isValidCount(columns)) {
        inform(m_TitleWarning, tr("孔数须为1到%1之间的整数!").arg(LayoutGeometry::MaxCount));
        return;
    }

    const LayoutGeometry::Grid grid = LayoutGeometry::grid(rows, columns);
    const QVector<QPoint> centres = LayoutGeometry::wellCentres(grid);
    EditorState &state = editor();
    try {
        cv::Mat canvas = LayoutCanvas::draw(grid, centres);
        // Each drawing starts a new grid with every well free.
        state.canvas = canvas;
        state.centres = centres;
        state.selected = QVector<bool>(centres.size(), false);
        m_Rows = rows;
        m_Columns = columns;
        dropClosedWindow();
        // The canvas alone: the packaged toolbar, its buttons shown as texts,
        // would make the window wider than most screens. The window may be
        // smaller than the canvas (a 384-well block is 1300 x 900 pixels):
        // it shows the whole canvas scaled, its proportions kept. The canvas
        // is drawn at the view's size whenever that changes, and the mouse
        // callback maps the clicks back to the canvas.
        cv::namedWindow(WindowName, cv::WINDOW_NORMAL | cv::WINDOW_KEEPRATIO | cv::WINDOW_GUI_NORMAL);
        cv::imshow(WindowName, state.canvas);
        state.shown = QSize(canvas.cols, canvas.rows);
        cv::setMouseCallback(WindowName, LayoutAddMouseCallback, nullptr);
        placeDrawingWindow(QSize(canvas.cols, canvas.rows));
        showCanvas();
    } catch (const cv::Exception &e) {
        qWarning() << "布点图窗口打开失败：" << e.what();
        inform(m_TitleWarning, tr("布点图窗口打开失败!"));
        return;
    }
    m_Timer->start(PollInterval);
    m_GridDrawn = true;
    // The window that a drawing reuses may lie below the editor or be
    // minimised: it comes up again, with the mouse and the keyboard, for the
    // wells to be chosen.
    if (QWidget *window = drawingWindow()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void LayoutAdd::done(int result)
{
    // The drawing window belongs to this run of the editor.
    m_Timer->stop();
    m_Redraw->stop();
    closeWindow();
    QDialog::done(result);
}

// Window managers that keep a modal dialog above every other window of its
// main window stack the editor, whenever it or the main window is raised, above
// the drawing window that belongs to it, which on small screens lies over the
// editor's preview. The editor raises the drawing window again after each of
// these: when it becomes active, when it is clicked (the window manager raises
// it before the click comes here) and when more of it comes into view while it
// is active (a click on its title bar or on the main window).
void LayoutAdd::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        raiseDrawingWindow();
}

bool LayoutAdd::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == drawingView())
        m_Redraw->start();
    if (watched == windowHandle()) {
        if (event->type() == QEvent::MouseButtonPress
            || (event->type() == QEvent::Expose && isActiveWindow()))
            raiseDrawingWindow();
    }
    return QDialog::eventFilter(watched, event);
}

void LayoutAdd::raiseDrawingWindow()
{
    // A box open over the editor stays on top; the window comes up once the
    // box is answered.
    const QWidget *modal = QApplication::activeModalWidget();
    if ((modal && modal != this) || !isVisible() || !windowVisible())
        return;
    if (QWidget *window = drawingWindow())
        window->raise();
}

// While the drawing window shows, a box of the editor belongs to it for the
// window system: a box that belonged to the editor would bring the editor,
// with that window manager, above the drawing window.
void LayoutAdd::inform(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    box.setDefaultButton(QMessageBox::Ok);
    QWidget *window = windowVisible() ? drawingWindow() : nullptr;
    if (window && window->windowHandle()) {
        box.winId();
        box.windowHandle()->setTransientParent(window->windowHandle());
    }
    box.exec();
    raiseDrawingWindow();
}

void LayoutAdd::placeDrawingWindow(const QSize &canvas)
{
    QWidget *window = drawingWindow();
    if (!window || !window->windowHandle() || !windowHandle())
        return;
    // The editor's clicks and exposures bring the window up again, and the
    // view's new sizes draw the canvas anew (eventFilter).
    windowHandle()->installEventFilter(this);
    if (QWidget *view = drawingView())
        view->installEventFilter(this);
    // Kept with the editor, above the main window, by the window system: it
    // keeps a dialog above the window that the dialog belongs to, and learns
    // both only when a window is shown, which OpenCV has done already.
    if (window->windowHandle()->transientParent() != windowHandle()) {
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        window->createWinId();
        window->windowHandle()->setTransientParent(windowHandle());
        window->show();
    }
    const QRect frame = frameGeometry();
    // Taken with the frame: once the editor is moved below, its inner area is
    // read at the new place while the frame above stays at the old one.
    const QPoint editorMargin = geometry().topLeft() - frame.topLeft();
    // The drawing window's own frame once the window system has framed it,
    // else the editor's: the window system frames both alike, but for the
    // grip it may give a window that can be resized.
    QSize frameMargins = window->frameGeometry().size() - window->size();
    if (frameMargins.isNull())
        frameMargins = frame.size() - size();
    m_PlacedMargins = frameMargins;
    m_Canvas = canvas;
    const int keptHeight = label_Image->geometry().top() + editorMargin.y();
    const QRect room = windowHandle()->screen()->availableGeometry();
    const QSize inner = LayoutWindowPlace::fitted(canvas, frameMargins, frame, keptHeight, room);
    cv::resizeWindow(WindowName, inner.width(), inner.height());
    // The window takes its size now rather than at its next layout pass.
    if (window->layout())
        window->layout()->activate();
    const QSize windowFrame = window->size() + frameMargins;
    const LayoutWindowPlace::Place place = LayoutWindowPlace::beside(frame, keptHeight, windowFrame, room);
    if (place.editor != frame.topLeft())
        move(place.editor);
    // Placed by its inner area: a window just shown has no frame yet, so a
    // frame position would put its inner area there and its title bar above.
    const QPoint innerPlace = place.window + editorMargin;
    window->move(innerPlace - (window->geometry().topLeft() - window->pos()));
}

void LayoutAdd::time_update()
{
    if (windowVisible()) {
        // Placed before the window system framed it: placed again once, by
        // its real frame, where that differs.
        const QWidget *window = drawingWindow();
        const QSize margins = window ? window->frameGeometry().size() - window->size() : QSize();
        if (!margins.isNull() && margins != m_PlacedMargins) {
            try {
                placeDrawingWindow(m_Canvas);
            } catch (const cv::Exception &e) {
                qWarning() << "布点图窗口调整失败：" << e.what();
                m_PlacedMargins = margins;
            }
        }
        return;
    }
    EditorState &state = editor();
    const QImage picture = LayoutPicture::shownIn(LayoutCanvas::toImage(state.canvas), label_Image->size());
    if (picture.isNull())
        label_Image->clear();
    else
        label_Image->setPixmap(QPixmap::fromImage(picture));
    // No click reaches the wells any more; their states stay for the save.
    state.centres.clear();
    m_Timer->stop();
}

void LayoutAdd::Save_clicked()
{
    const QString name = lineEdit_Name->text();
    if (name.isEmpty()) {
        inform(m_TitleWarning, tr("名称不能为空!"));
        return;
    }
    if (!m_GridDrawn) {
        inform(m_TitleWarning, tr("请先创建布点图!"));
        return;
    }

    const EditorState &state = editor();
    const LayoutGeometry::Selection wells = LayoutGeometry::selection(state.selected, m_Rows, m_Columns);
    // A map without wells matches no probe file: the calibration set-up
    // would refuse it.
    if (wells.points.isEmpty()) {
        inform(m_TitleWarning, tr("请至少选择一个孔位!"));
        return;
    }
    const QImage picture = LayoutCanvas::toImage(state.canvas);
    Tool::Struct_Layout layout;
    layout.Name = name;
    layout.Count = wells.count;
    layout.Points = wells.points;
    layout.Image = LayoutPicture::encode(picture);

    if (!Tool::addLayout(layout)) {
        inform(m_TitleInformation, tr("保存失败!"));
        return;
    }
    m_SavedName = name;
    m_SavedPicture = QPixmap::fromImage(picture);
    inform(m_TitleInformation, tr("保存成功!"));
    accept();
}
