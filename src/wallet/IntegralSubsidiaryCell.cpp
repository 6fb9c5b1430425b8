/*
 * Builds a list row whose three labels live in the content view, while the mark button sits on the
 * cell itself, 30 points left of the content. Either setter fills the labels from a withdrawal or
 * a points model and lays them out again. layoutSubviews sizes the amount label to its text first,
 * so the date width can be derived from it. setEditing re-runs the layout because the content view
 * moves when editing starts or ends.
 */
#include "wallet/IntegralSubsidiaryCell.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "util/Look.h"
#include "wallet/WalletUi.h"

#include <QLabel>

IntegralSubsidiaryCell::IntegralSubsidiaryCell(QWidget *parent) : TableViewCell(parent)
{
    // The mark sits left of the content, on the cell itself, so that it shows only
    // in the strip the edit mode frees.
    m_selectBtn = new Button(this);
    m_selectBtn->setObjectName(QStringLiteral("selectBtn"));
    m_selectBtn->setBackgroundImageNamed(QStringLiteral("icon-agree-no"));
    // The mark ignores the mouse, so taps fall through to the cell beneath.
    m_selectBtn->setAttribute(Qt::WA_TransparentForMouseEvents);

    QWidget *content = contentView();
    m_dateStringLab = WalletUi::label(content, QString(), Look::grey120(), 14, QRectF());
    m_dateStringLab->setObjectName(QStringLiteral("dateStringLab"));
    m_messageStringLab = WalletUi::label(content, QString(), Look::textGrey(), 14, QRectF());
    m_messageStringLab->setObjectName(QStringLiteral("messageStringLab"));
    m_messageStringLab->setWordWrap(true);
    m_integralLab = WalletUi::label(content, QStringLiteral("金额:+300.00"), Look::grey80(), 14, QRectF());
    m_integralLab->setObjectName(QStringLiteral("integralLab"));
    m_integralLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layoutSubviews();
}

void IntegralSubsidiaryCell::setEditing(bool editing)
{
    TableViewCell::setEditing(editing);
    layoutSubviews();
}

void IntegralSubsidiaryCell::layoutSubviews()
{
    const QRectF content = Geometry::frame(contentView());
    const qreal w = content.width();
    const qreal h = content.height();
    // The mark is placed relative to content.x(): with the content at x 0 it sits off the cell at
    // -30, and it comes into view once editing shifts the content right.
    Geometry::setFrame(m_selectBtn, content.x() - 30, h / 2 - 11, 22, 22);
    m_selectBtn->raise();
    // The amount label is at least 40 wide. Example: text measuring 73.2 gives 74, so the label
    // starts at w - 84 and the date gets w - 94.
    const qreal amountWidth = std::ceil(qMax(Geometry::textSize(m_integralLab->text(), m_integralLab->font()).width(), 40.0));
    Geometry::setFrame(m_integralLab, w - 10 - amountWidth, h / 2 - 18, amountWidth, 36);
    Geometry::setFrame(m_dateStringLab, 10, 10, qMax<qreal>(0, w - 20 - amountWidth), 18);
    // The message width does not depend on the amount's width; its height follows the wrapped text
    // but never drops below 18.
    const qreal messageWidth = qMax<qreal>(0, w - 50 - 10);
    const qreal messageHeight =
        std::ceil(Geometry::textSize(m_messageStringLab->text(), m_messageStringLab->font(), messageWidth).height());
    Geometry::setFrame(m_messageStringLab, 10, 35, messageWidth, qMax<qreal>(18, messageHeight));
}

void IntegralSubsidiaryCell::setMark(bool marked)
{
    m_marked = marked;
    m_selectBtn->setBackgroundImageNamed(marked ? QStringLiteral("icon-agree-yes") : QStringLiteral("icon-agree-no"));
}

void IntegralSubsidiaryCell::setWithDrawaMd(const WithDrawaModel &model)
{
    setMark(model.isselect);
    m_dateStringLab->setText(model.tradetime);
    m_messageStringLab->setText(model.tradename);
    m_integralLab->setText(
        QStringLiteral("金额:%1元\n%2").arg(model.amounts, WithDrawaModel::stateText(model.tradestate)));
    layoutSubviews();
}

void IntegralSubsidiaryCell::setIsModel(const IntegralSubsidiaryModel &model)
{
    setMark(model.isselected);
    m_dateStringLab->setText(model.timeStr);
    m_messageStringLab->setText(model.msgStr);
    m_integralLab->setText(model.jiFenStr);
    layoutSubviews();
}
