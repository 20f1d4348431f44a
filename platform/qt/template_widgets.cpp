/*
 * Builds a dialog template's controls as child widgets of a given dialog and keeps a lookup of
 * them by id. The constructor works out the font's base units first, sizes the dialog with them,
 * then walks the controls in template order: MakeControl picks the Qt class, DialogUnitsToPixels
 * the place, and the loop sets visibility and focus. Order matters, because a label is tied to the
 * control directly after it. The dialog is the Qt parent and owns the widgets; the lookup holds
 * plain pointers, valid while they live.
 */
#include "template_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "control_widgets.h"
#include "dialog_font.h"
#include "platform/backend.h"
#include "qt_text.h"

namespace platform::qt {

// Multiplies before dividing and cuts off the fraction of the four values separately: with base
// units of 6 by 13, the units 20, 73, 50, 15 become 30, 118, 75, 24 pixels.
QRect DialogUnitsToPixels(int x, int y, int cx, int cy, POINT baseUnits) {
    return QRect(x * baseUnits.x / 4, y * baseUnits.y / 8, cx * baseUnits.x / 4,
                 cy * baseUnits.y / 8);
}

namespace {

QWidget* MakeControl(const ControlTemplate& control, QWidget* parent) {
    QString text = FromWindows1252(control.text);
    switch (control.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* button = new QPushButton(text, parent);
            button->setAutoDefault(false);
            return button;
        }
        case ControlKind::RadioButton:
            return new QRadioButton(text, parent);
        case ControlKind::CheckBox:
            return new QCheckBox(text, parent);
        case ControlKind::GroupBox: {
            auto* group = new QGroupBox(text, parent);
            // The box is a sibling of the controls inside it, not their parent, so it goes to the
            // bottom of the stack; above them it would take their mouse clicks.
            group->lower();
            return group;
        }
        case ControlKind::Static:
        case ControlKind::Icon: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setText(FromWindows1252(MnemonicDisplayText(control.text)));
            Qt::Alignment align = Qt::AlignLeft;
            if ((control.style & 0x3) == SS_CENTER) {
                align = Qt::AlignHCenter;
            } else if ((control.style & 0x3) == SS_RIGHT) {
                align = Qt::AlignRight;
            }
            label->setAlignment(align | Qt::AlignTop);
            return label;
        }
        case ControlKind::Frame: {
            auto* frame = new FrameControl(control.style, parent);
            frame->lower();
            return frame;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(parent);
            edit->setAlignment((control.style & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
            return edit;
        }
        case ControlKind::ComboBox:
            return new QComboBox(parent);
        case ControlKind::ListBox:
            return new QListWidget(parent);
    }
    return new QWidget(parent);
}

}  // namespace

TemplateWidgets::TemplateWidgets(const DialogTemplate& dialogTemplate, QWidget* dialog) {
    QFont font = DialogFont(dialogTemplate.fontName, dialogTemplate.pointSize);
    POINT units = BaseUnits(font);
    // Set before the controls are made, so that they inherit it and the combo box's size hint
    // below is measured with it.
    dialog->setFont(font);
    dialog->setWindowTitle(FromWindows1252(dialogTemplate.caption));
    QRect size = DialogUnitsToPixels(0, 0, dialogTemplate.cx, dialogTemplate.cy, units);
    dialog->setFixedSize(size.width(), size.height());
    QWidget* previous = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = MakeControl(control, dialog);
        widget->setObjectName(QStringLiteral("control%1").arg(control.id));
        QRect place = DialogUnitsToPixels(control.x, control.y, control.cx, control.cy, units);
        // A combo box's template height takes in its dropped list, so the closed box gets at most
        // its own hint.
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            place.setHeight(qMin(place.height(), combo->sizeHint().height()));
        }
        widget->setGeometry(place);
        widget->setVisible(!control.hidden);
        bool focusable = control.kind != ControlKind::Static &&
                         control.kind != ControlKind::Frame && control.kind != ControlKind::Icon &&
                         control.kind != ControlKind::GroupBox;
        widget->setFocusPolicy(!focusable                          ? Qt::NoFocus
                               : (control.style & WS_TABSTOP) != 0 ? Qt::StrongFocus
                                                                   : Qt::ClickFocus);
        // A static's mnemonic names the control after it.
        if (auto* label = qobject_cast<QLabel*>(previous); label && focusable) {
            if (SplitMnemonic(label->property("templateText").toString().toStdString()).underline >=
                0) {
                // QLabel takes & as a mnemonic mark only once it has a buddy, so the raw text goes
                // in here, replacing the display text MakeControl set.
                label->setBuddy(widget);
                label->setText(label->property("templateText").toString());
            }
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setProperty("templateText", FromWindows1252(control.text));
        }
        // Controls of id -1 cannot be looked up, and the first of a repeated id wins.
        if (control.id != -1 && byId_.count(control.id) == 0) {
            byId_[control.id] = widget;
        }
        previous = widget;
    }
}

QWidget* TemplateWidgets::Widget(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

}  // namespace platform::qt
