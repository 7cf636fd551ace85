#include "widgets/QWaiting.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

// The images live in a static archive member that nothing else references;
// asking for them here makes the linker keep it in every program using us.
// Q_INIT_RESOURCE must be used in the global namespace.
static void initImages()
{
    Q_INIT_RESOURCE(images);
}

QWaiting::QWaiting(QWidget *parent)
    : QDialog(parent)
{
    initImages();
    setObjectName(QStringLiteral("QWaiting"));
    setModal(true);
    setWindowModality(Qt::ApplicationModal);
    // A title bar without the close box (and without the help button).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(300, 80);

    m_MovieLabel = new QLabel(this);
    m_MovieLabel->setObjectName(QStringLiteral("label_Movie"));
    m_MovieLabel->setScaledContents(true);
    // A missing animation leaves an empty label; the dialog works the same.
    m_Movie = new QMovie(QStringLiteral(":/PCR/Image/wait.gif"), QByteArray(), this);
    m_MovieLabel->setMovie(m_Movie);
    m_Movie->start();

    m_TextLabel = new QLabel(tr("参数设置中，请稍等..."), this);
    m_TextLabel->setObjectName(QStringLiteral("label_Text"));

    m_Layout = new QVBoxLayout(this);
    m_Layout->setContentsMargins(0, 0, 0, 0);
    m_Layout->addWidget(m_MovieLabel, 0, Qt::AlignCenter);
    m_Layout->addWidget(m_TextLabel, 0, Qt::AlignCenter);
}

void QWaiting::setText(const QString &text)
{
    m_TextLabel->setText(text);
    m_TextLabel->setVisible(!text.isEmpty());
}

void QWaiting::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void QWaiting::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
