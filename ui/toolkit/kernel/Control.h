#pragma once

#include <QFont>
#include <QStringView>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit/kernel/DialogKey.h"

class QWidget;

namespace kalvora::toolkit {

class TForm;
class TWinControl;
struct ControlRow;

using Handler = std::function<void()>;

// Base of every control: a named rectangle in a parent, drawn by a Qt widget. Our own model
// (Visible, Enabled, bounds, TabOrder, the parent chain) is authoritative; the widget mirrors
// it. The caption is ours too, except where the user edits it in the widget (an edit's text).
class TControl {
  public:
    TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl() = default;

    // Places the control into its parent (appending it to the placement order) and creates its
    // widget. parent is null only for a form.
    void Place(TWinControl* parent, const ControlRow& row);

    const std::string& Name() const { return name_; }
    TWinControl* Parent() const { return parent_; }
    // The top-level window that holds the control (a form is its own); null before placing.
    TForm* Form() const { return form_; }
    QWidget* Widget() const { return widget_; }

    // Windowed controls can hold the focus and appear in the tab-order walk; non-windowed ones
    // (labels, images, speed buttons) are drawn by their container and never do.
    virtual bool IsWindowed() const = 0;

    bool Visible() const { return visible_; }
    bool Enabled() const { return enabled_; }
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int left, int top, int width, int height);

    virtual std::string Caption() const { return caption_; }
    // A live control's new caption is announced (ControlStyle::Live).
    void SetCaption(std::string_view caption);

    // The font the layout table asks for: the row's own, else its container's.
    const QFont& DesignFont() const { return designFont_; }

    // True when ancestor is this control or one of its containers.
    bool IsWithin(const TControl& ancestor) const;

    // This control's caption names `labeled` for assistive technology. Only labels link
    // themselves to what they name; other controls lend their caption and nothing more.
    virtual void LinkAsLabelOf(TControl& labeled) { (void)labeled; }

    // A dialog-key notification offered to this control. Non-windowed controls act on none by
    // default; windowed ones pass it on to their children.
    virtual void DialogKey(DialogKeyNotification& notification);

    Handler OnClick;

  protected:
    virtual QWidget* CreateWidget(QWidget* parentWidget, const ControlRow& row) = 0;
    // Called whenever the caption changes; the widget shows it.
    virtual void CaptionChanged() {}
    virtual void BoundsChanged();
    void SetWidthAndHeight(int width, int height);
    // Gives the widget the design font held to its own face when that face has every character
    // of `text` (see FaceFontFor), else the design font. Call it before the widget takes the text
    // it will show: a change of font lays the text out again.
    void FitFontTo(QStringView text);

  private:
    std::string name_;
    TWinControl* parent_ = nullptr;
    TForm* form_ = nullptr;
    QWidget* widget_ = nullptr;  // owned by the Qt parent chain
    bool visible_ = true;
    bool enabled_ = true;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string caption_;
    QFont designFont_;
    bool live_ = false;
};

// A control that has a window of its own: it can hold the focus and contain other controls.
class TWinControl : public TControl {
  public:
    bool IsWindowed() const override { return true; }

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }

    // Children in the order they were placed into this control.
    const std::vector<TControl*>& Children() const { return children_; }

    // It and every container up to its window are visible and enabled.
    bool CanFocus() const;

    // Whether the control keeps this class of key for itself (a single-line edit keeps the
    // arrows); a key it does not keep becomes a dialog-key notification for its window.
    virtual bool KeepsKey(KeyClass) const { return false; }
    // Whether a native control of this kind takes the focus when the mouse presses it.
    virtual bool TakesFocusOnMousePress() const { return false; }

    // Offers the notification to the children: non-windowed ones first, then windowed ones,
    // each group in placement order (not tab order); stops once the result is non-zero.
    void OfferToChildren(DialogKeyNotification& notification);
    void DialogKey(DialogKeyNotification& notification) override;

    Handler OnEnter;
    Handler OnExit;

    // Called by the focus model when an enter notification reaches this control, before OnEnter.
    virtual void Entering(bool byMouse) { (void)byMouse; }

  private:
    friend class TControl;
    std::vector<TControl*> children_;
    int tabOrder_ = 0;
    bool tabStop_ = false;
};

// A control drawn by its container, without a window of its own.
class TGraphicControl : public TControl {
  public:
    bool IsWindowed() const override { return false; }
};

}  // namespace kalvora::toolkit
