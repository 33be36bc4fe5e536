/*
 * Builds the widget of an image control: a focusless label showing, at its top-left, the picture
 * loaded from the row's resource path.
 */
#include "ui/toolkit/Image.h"

#include <QLabel>
#include <QPixmap>

#include "ui/toolkit/Layout.h"
#include "ui/toolkit/QtText.h"

namespace kalvora::toolkit {

QWidget* TImage::CreateWidget(QWidget* parentWidget, const ControlRow& row) {
    auto* image = new QLabel(parentWidget);
    image->setFocusPolicy(Qt::NoFocus);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(QPixmap(ToQString(row.Style.Picture)));
    return image;
}

}  // namespace kalvora::toolkit
