/*
 * Shows the student's resume in six grouped sections: avatar, basic fields, identity fields,
 * language, photos and self-appraisal. In normal mode, each appearance requests the user record
 * and then the pictures, and only the picture reply builds or reloads the table. In preview mode
 * (source 2), the screen shows the model and pictures it was handed and loads nothing. The record
 * and the photo list are shared pointers passed to the editor that "编辑" opens, so replies
 * overwrite their contents rather than the pointers. Photos are "id|picture" strings fed to a grid
 * inside the photo row, and a tapped picture is enlarged once it has arrived.
 */
#include "profile/SelfShowInformation.h"

#include "net/NetworkRequestObj.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "profile/FillMyInformationVC.h"
#include "profile/ProfileForm.h"
#include "profile/ProfileNavigation.h"
#include "profile/ResumeLook.h"
#include "profile/SelfShowCell.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "widgets/ClickChangeBig.h"
#include "widgets/UIImageColtoinCell.h"

#include <QLabel>
#include <QPointer>

namespace {

// Header titles by section index, 0 to 5; numberOfSections returns the same six.
const QStringList sectionTitles{QStringLiteral("头像展示"), QStringLiteral("基本信息"), QStringLiteral("身份信息"),
                                QStringLiteral("语言水平"), QStringLiteral("个人风采"), QStringLiteral("自我评价")};
// Captions of section 1, in the order rowValue lists its values.
const QStringList basicCaptions{QStringLiteral("昵称:"),     QStringLiteral("姓名:"),     QStringLiteral("性别:"),
                                QStringLiteral("出生日期:"), QStringLiteral("身高(cm):"), QStringLiteral("体重(kg):"),
                                QStringLiteral("邮箱:")};
const QStringList identityCaptions{QStringLiteral("学生:"), QStringLiteral("所在城市:"), QStringLiteral("学校:"),
                                   QStringLiteral("院系:"), QStringLiteral("学历:"),     QStringLiteral("专业:"),
                                   QStringLiteral("入学年份:")};

// Three identifiers for the same cell class keep avatar, photo and plain rows from reusing each
// other's altered cells.
const QString rowCell = QStringLiteral("SelfShowCell");
const QString avatarCell = QStringLiteral("SelfShowAvatarCell");
const QString photoCell = QStringLiteral("SelfShowPhotoCell");

}  // namespace

// Starts with an empty record and an empty photo list, so row counts and heights work before any
// reply.
SelfShowInformation::SelfShowInformation(QWidget *parent)
    : Screen(parent), m_pMd(std::make_shared<PersonalMsgModel>()), m_imgDataAry(std::make_shared<PhotoList>())
{
    setObjectName(QStringLiteral("SelfShowInformation"));
}

void SelfShowInformation::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // The data source must be set to 2 before the view loads for the screen to act as a preview.
    const bool preview = m_detaSource == 2;
    TopBar::add(this, preview ? QStringLiteral("简历预览") : QStringLiteral("个人信息"), [this]() { returnBtn(); });

    m_bianji = new Button(this);
    m_bianji->setObjectName(QStringLiteral("bianji"));
    m_bianji->setTitle(QStringLiteral("编辑"));
    m_bianji->setTitleColor(Look::textGrey());
    // Shown grey when a failed load has disabled editing.
    m_bianji->setTitleColor(Look::lightGray(), Button::Disabled);
    m_bianji->setFont(Geometry::systemFont(16));
    Geometry::setFrame(m_bianji, Geometry::screenWidth() - 55, 20, 46, 44);
    connect(m_bianji, &QAbstractButton::clicked, this, &SelfShowInformation::editInfomation);
    m_bianji->setVisible(!preview);
    m_bianji->raise();

    if (preview) {
        if (m_modelSelfMsg)
            m_pMd = m_modelSelfMsg;
        // An empty photo list that was handed in keeps the screen's own empty list.
        if (m_slimgAry && !m_slimgAry->isEmpty())
            m_imgDataAry = m_slimgAry;
        creatTableView();
    }
}

void SelfShowInformation::viewWillAppear()
{
    // Reloads on each appearance, so changes made in the editor show on return.
    if (m_detaSource != 2)
        load();
}

void SelfShowInformation::load()
{
    HudNotice::showMessage(QStringLiteral("个人信息..."));
    QPointer<SelfShowInformation> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getStudentUserInfo"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            // An empty reply keeps the previous record and skips the pictures, so the table is
            // neither built nor refreshed.
            if (!self || model.successDataAry.isEmpty())
                return;
            PersonalMsgModel record;
            // With several entries, the last one wins.
            for (const QJsonValue &v : model.successDataAry)
                record = PersonalMsgModel::initWithDictionary(v.toObject());
            // The account password is not this screen's business.
            record.password.clear();
            // The editor may hold this record: it is changed in place.
            *self->m_pMd = record;
            // A successful load re-enables editing after an earlier failure.
            self->m_bianji->setEnabled(true);
            // Pictures are fetched after the record, and their reply builds the table.
            self->loadPictures();
        },
        [self](const QString &msg) {
            UIKongJian::showMessage(msg);
            if (self)
                self->m_bianji->setEnabled(false);
        },
        [self](const QString &) {
            if (self)
                self->m_bianji->setEnabled(false);
        });
}

void SelfShowInformation::loadPictures()
{
    QPointer<SelfShowInformation> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getStudentUserPicture"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            if (!self)
                return;
            PhotoList photos;
            for (const QJsonValue &v : model.successDataAry) {
                const QJsonObject p = v.toObject();
                // Each photo is stored as "id|picture" text.
                photos << QVariant(QStringLiteral("%1|%2").arg(TextValue::text(p, QStringLiteral("userpictureid")),
                                                             TextValue::text(p, QStringLiteral("picture"))));
            }
            *self->m_imgDataAry = photos;
            self->creatTableView();
        },
        [](const QString &msg) { UIKongJian::showMessage(msg); }, [](const QString &) {});
}

void SelfShowInformation::creatTableView()
{
    // Built once; later calls only reload it.
    if (!m_tableView) {
        const qreal W = Geometry::screenWidth();
        const qreal H = Geometry::screenHeight();
        m_tableView = new TableView(TableView::Style::Grouped, this);
        m_tableView->setObjectName(QStringLiteral("tableView"));
        // Placed below the 64-high top bar.
        Geometry::setFrame(m_tableView, 0, 64, W, H - 64);
        m_tableView->setBackgroundColor(Qt::white);
        m_tableView->registerClass<SelfShowCell>(rowCell);
        m_tableView->registerClass<SelfShowCell>(avatarCell);
        m_tableView->registerClass<SelfShowCell>(photoCell);
        m_tableView->setDataSource(this);
        m_tableView->show();
    }
    m_tableView->reloadData();
}

int SelfShowInformation::numberOfSections(const TableView *) const
{
    return 6;
}

int SelfShowInformation::numberOfRows(const TableView *, int section) const
{
    switch (section) {
    case 1:
        return 7;
    case 2:
        // Non-students see only the first two identity rows, student and city.
        return m_pMd->isStudent() ? 7 : 2;
    case 3:
        return 2;
    default:
        return 1;
    }
}

qreal SelfShowInformation::heightForRow(const TableView *, const IndexPath &path) const
{
    switch (path.section) {
    case 0:
        return 80;
    case 4:
        // With no photos, the row is one line holding a message; otherwise it takes the grid's
        // height for the count.
        return m_imgDataAry->isEmpty() ? ResumeLook::oneLineRowHeight
                                       : ResumeLook::photoGridHeight(int(m_imgDataAry->size()));
    case 5:
        // Grows with the wrapped appraisal text but never falls below 44.
        return ResumeLook::appraisalRowHeight(m_pMd->selfappraisalnames);
    default:
        return ResumeLook::oneLineRowHeight;
    }
}

QWidget *SelfShowInformation::viewForHeader(TableView *, int section)
{
    // A new header for each request; an index past 5 gets an empty title, which hides the label.
    return ResumeLook::sectionHeader(sectionTitles.value(section), true);
}

qreal SelfShowInformation::heightForHeader(const TableView *, int) const
{
    return 40;
}

QWidget *SelfShowInformation::viewForFooter(TableView *, int)
{
    return nullptr;
}

qreal SelfShowInformation::heightForFooter(const TableView *, int) const
{
    return 1;
}

QString SelfShowInformation::rowValue(const IndexPath &path) const
{
    const PersonalMsgModel &m = *m_pMd;
    if (path.section == 1) {
        // The order matches basicCaptions; value() gives empty text for a row past the list.
        const QStringList values{m.nickname, m.name,   PersonalMsgModel::genderText(m.isMale()),
                                 m.birthday, m.height, m.weight,
                                 m.email};
        return values.value(path.row);
    }
    if (path.section == 2) {
        const QStringList values{PersonalMsgModel::studentText(m.isStudent()),
                                 QStringLiteral("%1 %2 %3").arg(m.provincename, m.nameCity, m.areaname),
                                 m.schoolname,
                                 m.departmentname,
                                 m.degreename,
                                 m.majorname,
                                 m.enrollmentyear};
        return values.value(path.row);
    }
    if (path.section == 3) {
        if (path.row == 1)
            return PersonalMsgModel::foreignLevelText(m.foreignlevel);
        if (m.foreignid.isEmpty())
            return QString();
        // An id of 1 or more shows foreignname, a lower one shows otherforeign, and an empty id
        // shows nothing.
        return TextValue::integerValue(m.foreignid) >= 1 ? m.foreignname : m.otherforeign;
    }
    if (path.section == 5)
        return m.selfappraisalnames;
    return QString();
}

TableViewCell *SelfShowInformation::cellForRow(TableView *table, const IndexPath &path)
{
    // The avatar and photo rows use their own identifiers, since they hide the value or add a
    // grid.
    const QString identifier = path.section == 0 ? avatarCell : path.section == 4 ? photoCell : rowCell;
    auto *cell = static_cast<SelfShowCell *>(table->dequeueReusableCell(identifier, path));
    // Reset first, since a reused cell may still show another row's picture or a hidden value.
    cell->prepareForReuse();
    switch (path.section) {
    case 0:
        cell->setLeftName(QStringLiteral("头像"));
        cell->detailLab()->hide();
        // A locally held image takes precedence over the record's logo address.
        if (!m_lgimg.isNull()) {
            cell->logoImgv()->show();
            cell->logoImgv()->setImage(m_lgimg);
        } else if (!m_pMd->logo.isEmpty()) {
            cell->setLogoImgname(m_pMd->logo);
        }
        break;
    case 1:
        cell->setLeftName(basicCaptions.value(path.row));
        cell->setRightName(rowValue(path));
        break;
    case 2:
        cell->setLeftName(identityCaptions.value(path.row));
        cell->setRightName(rowValue(path));
        break;
    case 3:
        cell->setLeftName(path.row == 0 ? QStringLiteral("外语语种:") : QStringLiteral("外语水平:"));
        cell->setRightName(rowValue(path));
        break;
    case 4: {
        cell->setLeftName(QStringLiteral("个人照片:"));
        // The grid is made once per cell and found again by name when the cell is reused.
        GridView *grid = cell->contentView()->findChild<GridView *>(QStringLiteral("collectionView"));
        // With no photos, the value shows a message and any grid from before is hidden.
        if (m_imgDataAry->isEmpty()) {
            cell->setRightName(QStringLiteral("你还没有上传个人照片"));
            if (grid)
                grid->hide();
            break;
        }
        cell->detailLab()->hide();
        const qreal W = Geometry::screenWidth();
        if (!grid) {
            grid = ProfileForm::photoGrid(cell->contentView());
            grid->registerClass<UIImageColtoinCell>(QString::fromLatin1(UIImageColtoinCell::reuseIdentifierName));
            grid->setDataSource(this);
        }
        // The grid starts at x 82, over the value area, and takes the photo-grid height for this
        // count.
        Geometry::setFrame(grid, 82, 0, W - 82, ResumeLook::photoGridHeight(int(m_imgDataAry->size())));
        grid->show();
        // Remembers the grid that was filled most recently.
        m_collectionView = grid;
        grid->reloadData();
        break;
    }
    case 5:
        cell->setLeftName(QStringLiteral("自我评价:"));
        cell->setRightName(rowValue(path));
        break;
    default:
        break;
    }
    return cell;
}

int SelfShowInformation::numberOfItems(const GridView *) const
{
    return int(m_imgDataAry->size());
}

GridCell *SelfShowInformation::cellForItem(GridView *grid, int index)
{
    auto *cell = static_cast<UIImageColtoinCell *>(
        grid->dequeueReusableCell(QString::fromLatin1(UIImageColtoinCell::reuseIdentifierName), index));
    // Cleared before the new data, so a reused cell doesn't show an earlier picture.
    cell->imgView()->setImage(QImage());
    cell->setDataurlImg(m_imgDataAry->value(index));
    // Drops this screen's earlier tap handler on a reused view, so a tap enlarges the picture only
    // once.
    disconnect(cell->imgView(), &ImageView::tapped, this, nullptr);
    ImageView *view = cell->imgView();
    connect(view, &ImageView::tapped, this, [view]() {
        // Only a picture that has arrived is enlarged.
        if (!view->image().isNull())
            ClickChangeBig::fangBigTabelView(view);
    });
    return cell;
}

void SelfShowInformation::didSelectItem(GridView *, int)
{
    // The picture's own view enlarges it (see cellForItem).
}

void SelfShowInformation::editInfomation()
{
    auto *editor = new FillMyInformationVC;
    // Hands over the same shared record and photo-list pointers that this screen's replies update.
    editor->setEditModel(m_pMd);
    editor->setPushWhere(2);
    editor->setLogourlImg(m_pMd->logo);
    editor->setImgurldataAry(m_imgDataAry);
    ProfileNavigation::open(this, editor);
}

void SelfShowInformation::returnBtn()
{
    // Hides any progress message left by a load that is still running.
    HudNotice::hideHUD();
    ProfileNavigation::close(this);
}
