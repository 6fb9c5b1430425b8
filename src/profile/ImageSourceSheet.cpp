/*
 * Shows an action sheet offering the camera or the photo album, then opens the matching picker.
 * The callback receives a picture only when one was actually picked and the context object still
 * exists.
 */
#include "profile/ImageSourceSheet.h"

#include "platform/AlertView.h"
#include "platform/ImagePicker.h"
#include "util/HudNotice.h"

#include <QPointer>

namespace ImageSourceSheet {

void show(QObject *context, std::function<void(const QImage &image)> picked)
{
    QPointer<QObject> guard(context);
    // A null image, such as when the picker is cancelled, and a destroyed context are both
    // filtered here. This means picked runs only with a real picture.
    auto done = [guard, picked](const QImage &image) {
        if (guard && !image.isNull() && picked)
            picked(image);
    };
    AlertView::showActionSheet(QStringLiteral("选择图片来源"),
                               {QStringLiteral("取消"), QStringLiteral("相机"), QStringLiteral("相册")},
                               [guard, done](int index) {
                                   if (!guard)
                                       return;
                                   // Indices follow the sheet's button order, so Cancel (0) and
                                   // any other index do nothing.
                                   if (index == Camera) {
                                       // Without an available camera, an error shows and no picker
                                       // opens.
                                       if (!ImagePicker::isSourceTypeAvailable(ImagePicker::Source::Camera)) {
                                           HudNotice::showError(QStringLiteral("无法调用相机!"));
                                           return;
                                       }
                                       ImagePicker::present(ImagePicker::Source::Camera, true, guard, done);
                                   } else if (index == Album) {
                                       ImagePicker::present(ImagePicker::Source::PhotoLibrary, true, guard, done);
                                   }
                               });
}

}  // namespace ImageSourceSheet
