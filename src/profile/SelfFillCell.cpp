/*
 * Builds an editable resume row: a caption, a text field, two mark images, a '›' disclosure and a
 * round avatar, all children of the content view. resetRow brings the row back to its bare,
 * editable state, and resetExtras swaps in a fresh, empty container behind the caption and the
 * field for the row's own controls. layoutSubviews places everything from the content's width and
 * its vertical middle, and it keeps the extras container filling the content.
 */
#include "profile/SelfFillCell.h"

#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/TextField.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

SelfFillCell::SelfFillCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_leftLab = UIKongJian::creatLabeleText(QStringLiteral("名字名字:"), Look::grey80(), 15);
    m_leftLab->setParent(contentView());
    m_leftLab->setObjectName(QStringLiteral("leftLab"));
    m_fillTxt = UIKongJian::creatTextFieldTxtColor(Look::textGrey(), QStringLiteral("请填写"), 15);
    m_fillTxt->setParent(contentView());
    // The return key ends editing and does nothing else.
    connect(m_fillTxt, &TextField::shouldReturn, m_fillTxt, [this]() { m_fillTxt->clearFocus(); });

    auto *biTian = new ImageView(contentView());
    biTian->setObjectName(QStringLiteral("biTianImgV"));
    biTian->setImageNamed(QStringLiteral("bi_tian"));
    m_biTianImgV = biTian;
    auto *tishi = new ImageView(contentView());
    tishi->setObjectName(QStringLiteral("selectTishiImg"));
    tishi->setImageNamed(QStringLiteral("xialatishi"));
    m_selectTishiImg = tishi;
    m_disclosure = new QLabel(QStringLiteral("›"), contentView());
    m_disclosure->setObjectName(QStringLiteral("disclosureMark"));
    m_disclosure->setFont(Geometry::systemFont(24));
    m_disclosure->setStyleSheet(QStringLiteral("color: rgb(199,199,204);"));
    m_logoImgv = new ImageView(contentView());
    m_logoImgv->setObjectName(QStringLiteral("logoImgv"));
    m_logoImgv->setCornerRadius(30);
    m_logoImgv->setContentMode(ImageView::ContentMode::AspectFill);
    m_logoImgv->setImageNamed(QStringLiteral("upimg"));
    // Starts bare: the marks, the avatar and the extras stay hidden until the form asks for them.
    resetRow();
    // Laid out once now, so the children have frames before the first resize.
    layoutSubviews();
}

void SelfFillCell::setLeftName(const QString &text)
{
    m_leftLab->setText(text);
}

void SelfFillCell::setRightName(const QString &text)
{
    m_fillTxt->setText(text);
    // Moves the cursor to the start, so a long value shows its beginning.
    m_fillTxt->setCursorPosition(0);
}

void SelfFillCell::setPclHod(const QString &placeholder)
{
    m_fillTxt->setPlaceholderText(placeholder);
}

void SelfFillCell::resetRow()
{
    m_biTianImgV->hide();
    m_selectTishiImg->hide();
    m_disclosure->hide();
    // Any pending avatar load for this row is cancelled before the avatar hides.
    ImageLoader::cancel(m_logoImgv);
    m_logoImgv->hide();
    m_fillTxt->show();
    m_fillTxt->setReadOnly(false);
    m_fillTxt->setClearButtonEnabled(true);
    m_fillTxt->setFocusPolicy(Qt::StrongFocus);
    // Undoes any earlier setting that let taps pass through the field.
    m_fillTxt->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_fillTxt->setKeyboardType(TextField::KeyboardType::Default);
    resetExtras();
}

QWidget *SelfFillCell::resetExtras()
{
    // The old controls may be in the middle of reporting a tap: they go later.
    if (m_extras) {
        m_extras->hide();
        // Detached at once, so the old container no longer shows or counts among the content's
        // children while its deletion waits.
        m_extras->setParent(nullptr);
        m_extras->deleteLater();
    }
    m_extras = new QWidget(contentView());
    m_extras->setObjectName(QStringLiteral("extras"));
    // Covers the whole content, and layoutSubviews keeps it that way on resize.
    m_extras->setGeometry(contentView()->rect());
    // Below the caption and the field; its own controls take their clicks, the
    // rest of it reaches the row.
    m_extras->setAttribute(Qt::WA_NoSystemBackground);
    // Lowered behind the caption, the field and the marks, so it doesn't cover them.
    m_extras->lower();
    m_extras->show();
    return m_extras;
}

void SelfFillCell::layoutSubviews()
{
    const QRectF r = contentView()->rect();
    const qreal W = r.width();
    const qreal midY = r.height() / 2;
    Geometry::setFrame(m_leftLab, 18, midY - 10, 70, 20);
    // The field starts at x 92 and leaves 10 on the right; a 375-wide row gives 273, and the width
    // is never negative.
    Geometry::setFrame(m_fillTxt, 92, midY - 19, qMax<qreal>(0, W - 102), 38);
    Geometry::setFrame(m_biTianImgV, 4, midY - 5, 10, 10);
    // The hint image sits 18 units plus its own 11 width in from the right edge.
    Geometry::setFrame(m_selectTishiImg, W - 18 * Geometry::unit() - 11, midY - 4, 11, 8);
    Geometry::setFrame(m_disclosure, W - 24, midY - 14, 14, 28);
    // The 60x60 avatar ignores the middle and starts 10 from the top, which suits an 80-high row.
    Geometry::setFrame(m_logoImgv, W - 100, 10, 60, 60);
    if (m_extras)
        m_extras->setGeometry(contentView()->rect());
}
