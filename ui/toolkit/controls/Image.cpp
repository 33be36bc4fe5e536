#include "ui/toolkit/controls/Image.h"

#include <QLabel>
#include <QPixmap>

#include "ui/toolkit/kernel/Layout.h"
#include "ui/toolkit/kernel/QtText.h"

namespace kalvora::toolkit {

QWidget* TImage::CreateWidget(QWidget* parentWidget, const ControlRow& row) {
    auto* image = new QLabel(parentWidget);
    image->setFocusPolicy(Qt::NoFocus);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(QPixmap(ToQString(row.Style.Picture)));
    return image;
}

}  // namespace kalvora::toolkit
