/*
 * Builds and maintains the control tree: Place links a control to its parent and form, creates its
 * widget and copies the model into it; setters update the model first and mirror it to the widget
 * once one exists.
 */
#include "ui/toolkit/kernel/Control.h"

#include <QGuiApplication>
#include <QWidget>

#include "ui/toolkit/appearance/Fonts.h"
#include "ui/toolkit/kernel/Form.h"
#include "ui/toolkit/kernel/Layout.h"
#include "ui/toolkit/kernel/QtText.h"

namespace kalvora::toolkit {

// The font is resolved before CreateWidget; caption and bounds are pushed only once the widget
// exists.
void TControl::Place(TWinControl* parent, const ControlRow& row) {
    name_ = row.Name;
    parent_ = parent;
    // A form is its own form; children copy their container's, so a container must be placed
    // first.
    form_ = parent_ != nullptr ? parent_->form_ : dynamic_cast<TForm*>(this);
    if (form_ != nullptr) {
        form_->LayoutChanged();
    }
    caption_ = row.Caption;
    live_ = row.Style.Live;
    left_ = row.Left;
    top_ = row.Top;
    width_ = row.Width;
    height_ = row.Height;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (row.Style.Font != nullptr) {
        designFont_ = MakeFont(*row.Style.Font);
    } else {
        // Without a row font, the container's design font is inherited; a form falls back to the
        // application font.
        designFont_ = parent_ != nullptr ? parent_->designFont_ : QGuiApplication::font();
    }
    widget_ = CreateWidget(parent_ != nullptr ? parent_->Widget() : nullptr, row);
    widget_->setObjectName(ToQString(name_));
    CaptionChanged();
    BoundsChanged();
    // Only child widgets take the model's visibility and enablement here; a form's widget is left
    // as created.
    if (parent_ != nullptr) {
        widget_->setVisible(visible_);
        widget_->setEnabled(enabled_);
    }
}

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    if (widget_ != nullptr) {
        widget_->setVisible(visible);
    }
}

void TControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (widget_ != nullptr) {
        widget_->setEnabled(enabled);
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
}

void TControl::SetWidthAndHeight(int width, int height) {
    width_ = width;
    height_ = height;
    BoundsChanged();
}

void TControl::BoundsChanged() {
    if (widget_ != nullptr) {
        widget_->setGeometry(left_, top_, width_, height_);
    }
}

void TControl::FitFontTo(QStringView text) {
    const QFont font = FaceFontFor(designFont_, text);
    // Skips an unchanged font, since setting one lays the text out again.
    if (widget_->font() != font) {
        widget_->setFont(font);
    }
}

void TControl::SetCaption(std::string_view caption) {
    caption_ = caption;
    CaptionChanged();
    // Announced only for live controls already in a form.
    if (live_ && form_ != nullptr) {
        form_->LiveCaptionWritten(*this);
    }
}

bool TControl::IsWithin(const TControl& ancestor) const {
    for (const TControl* control = this; control != nullptr; control = control->parent_) {
        if (control == &ancestor) {
            return true;
        }
    }
    return false;
}

void TControl::DialogKey(DialogKeyNotification&) {}

void TWinControl::SetTabOrder(int tabOrder) {
    tabOrder_ = tabOrder;
    if (TForm* form = Form()) {
        form->LayoutChanged();
    }
}

bool TWinControl::CanFocus() const {
    // Stops below the top-level window, whose own visibility is not checked: a control on a form
    // still hidden before Show can pass.
    for (const TControl* control = this; control != nullptr && control->Parent() != nullptr;
         control = control->Parent()) {
        if (!control->Visible() || !control->Enabled()) {
            return false;
        }
    }
    return true;
}

void TWinControl::OfferToChildren(DialogKeyNotification& notification) {
    // Two passes over the children: the first takes only non-windowed ones, the second windowed
    // ones.
    for (bool windowed : {false, true}) {
        for (TControl* child : children_) {
            if (child->IsWindowed() != windowed) {
                continue;
            }
            child->DialogKey(notification);
            if (notification.Result != 0) {
                return;
            }
        }
    }
}

void TWinControl::DialogKey(DialogKeyNotification& notification) {
    OfferToChildren(notification);
}

}  // namespace kalvora::toolkit
