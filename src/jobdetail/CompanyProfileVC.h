#pragma once

#include "jobdetail/CompanyMSGModel.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QPointer>

#include <optional>

class Button;
class ImageView;
class QLabel;

// The page of one company: its three figures (jobs posted, students hired,
// evaluations received), its introduction and its pictures, and a button in the top
// bar to follow or unfollow the company. The opener sets the company's full name
// and code before pushing it.
class CompanyProfileVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit CompanyProfileVC(QWidget *parent = nullptr);

    void setCompanyName(const QString &name) { m_companyName = name; }
    void setBusCode(const QString &code) { m_busCode = code; }
    QString companyName() const { return m_companyName; }
    QString busCode() const { return m_busCode; }

    // The loaded record, none until the reply arrives.
    const std::optional<CompanyMSGModel> &cmModel() const { return m_cmModel; }
    TableView *tableView() const { return m_tableView; }
    Button *guanZhuCompanyBtn() const { return m_guanZhuCompanyBtn; }

    void getInfoMsg();
    void clickGuanZhu();
    // Shows the tapped picture full screen when it holds one.
    void fangBigg(ImageView *view);
    // Opens what a figure (tag 100 posted jobs, 101 hired students, 102 evaluations)
    // stands for, or says there is nothing.
    void click(int tag);
    void returnBtn();

    // The text a figure shows for a value.
    static QString figureText(const QString &value);
    // The height of the pictures' row for n picture texts on a screen `width` wide.
    static qreal picturesRowHeight(int n, qreal width);

    // TableViewDataSource
    int numberOfSections(const TableView *table) const override { return 3; }
    int numberOfRows(const TableView *table, int section) const override { return 1; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    QWidget *viewForFooter(TableView *table, int section) override;
    qreal heightForFooter(const TableView *table, int section) const override { return section < 2 ? 10 : 0; }

protected:
    void viewDidLoad() override;

private:
    void setFollowing(bool following);
    void showTable();
    QStringList pictureTexts() const;

    QString m_companyName;
    QString m_busCode;
    std::optional<CompanyMSGModel> m_cmModel;
    int m_recordVersion = 0;  // counts the records loaded
    TableView *m_tableView = nullptr;
    Button *m_guanZhuCompanyBtn = nullptr;
    QPointer<QLabel> m_jianJieMsg;
};
