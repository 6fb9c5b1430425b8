#pragma once

#include "platform/Screen.h"

class Button;

// The screen "关于我们": the product's logo, name and slogan, the service
// telephone number (a tap offers the call) and the company's name.
class AboutUsVC final : public Screen
{
    Q_OBJECT

public:
    explicit AboutUsVC(QWidget *parent = nullptr);

    // Offers to call the service telephone number ("tel:" and the number shown).
    void callPhone();
    void returnBtn();

    static QString slogan();
    static QString servicePhone();
    static QString companyName();

protected:
    void viewDidLoad() override;
};
