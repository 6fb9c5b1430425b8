#pragma once

#include "platform/Screen.h"

// The resume editor "完善个人信息". `pushWhere` tells how it was opened: 1 presented
// after registration, 2 pushed from the resume preview, 3 pushed after an
// incomplete-profile alert. It leaves through returnBtn().
class FillMyInformationVC final : public Screen
{
    Q_OBJECT

public:
    explicit FillMyInformationVC(QWidget *parent = nullptr);

    void setPushWhere(int pushWhere) { m_pushWhere = pushWhere; }
    int pushWhere() const { return m_pushWhere; }

    // With pushWhere 2 or 3: hides the topmost display and pops the editor,
    // animated; otherwise opens the main screen.
    void returnBtn();

protected:
    void viewDidLoad() override;

private:
    int m_pushWhere = 0;
};
