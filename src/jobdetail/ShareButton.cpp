/*
 * Builds one share-sheet target as a button that paints nothing itself. Its rounded picture and
 * centred plain-text name are child widgets that ignore the mouse, so every press reaches the
 * button.
 */
#include "jobdetail/ShareButton.h"

#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "util/Look.h"

#include <QLabel>

ShareButton::ShareButton(const QString &imgName, const QString &titleName, QWidget *parent)
    : QAbstractButton(parent)
{
    setBackgroundRole(QPalette::Window);  // the name keeps its grey (see Button)
    Geometry::setFrame(this, 0, 0, 60, 90);

    m_imgView = new ImageView(this);
    m_imgView->setImageNamed(imgName);
    m_imgView->setCornerRadius(8);
    m_imgView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The picture sits 3 in from each side of the 60-wide frame: 3 + 54 + 3 = 60.
    Geometry::setFrame(m_imgView, 3, 3, 54, 54);

    m_titleLab = new QLabel(titleName, this);
    m_titleLab->setTextFormat(Qt::PlainText);
    m_titleLab->setAlignment(Qt::AlignCenter);
    m_titleLab->setFont(Geometry::systemFont(16));
    QPalette palette = m_titleLab->palette();
    palette.setColor(QPalette::WindowText, Look::grey120());
    m_titleLab->setPalette(palette);
    m_titleLab->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The name fills the 30 points below the 60-point picture area, so the whole button is 90
    // high.
    Geometry::setFrame(m_titleLab, 0, 60, 60, 30);
}

// Creates the button with no parent, so the caller has to give it one or own it.
ShareButton *ShareButton::initWithImgName(const QString &imgName, const QString &titleName)
{
    return new ShareButton(imgName, titleName);
}

void ShareButton::paintEvent(QPaintEvent *)
{
    // The picture and the name draw themselves.
}
