#pragma once

#include <QImage>

#include <functional>

class QObject;

// The picture-source choice of the profile screens: the action sheet
// "选择图片来源" with "相机", "相册" and "取消", then the picker with cropping
// allowed. Without a camera "相机" shows the error display "无法调用相机!".
// The callback receives the cropped picture; nothing when the student cancels.
namespace ImageSourceSheet {

void show(QObject *context, std::function<void(const QImage &image)> picked);

// The buttons in the sheet's order.
enum Button { Cancel = 0, Camera = 1, Album = 2 };

}  // namespace ImageSourceSheet
