/*
 * Creates the QLabel that shows a TImage's picture, loaded through the row's Picture function when
 * one is set; the label never takes the focus.
 */
#include "ui/toolkit/controls/Image.h"

#include <QLabel>
#include <QPixmap>

#include "ui/toolkit/kernel/Layout.h"

namespace kalvora::toolkit {

QWidget* TImage::CreateWidget(QWidget* parentWidget, const ControlRow& row) {
    auto* image = new QLabel(parentWidget);
    image->setFocusPolicy(Qt::NoFocus);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (row.Style.Picture != nullptr) {
        image->setPixmap(QPixmap(row.Style.Picture()));
    }
    return image;
}

}  // namespace kalvora::toolkit
