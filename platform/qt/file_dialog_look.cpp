#include "file_dialog_look.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QTreeView>

namespace platform::qt {

void DressFileDialog(QFileDialog& dialog, bool drawn) {
    if (drawn || QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    }
    if (!dialog.testOption(QFileDialog::DontUseNativeDialog)) {
        return;  // the desktop's own dialog looks after itself
    }
    // The name takes the room left; size, type and date are as wide as they need.
    dialog.resize(qMax(dialog.width(), 720), qMax(dialog.height(), 440));
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

}  // namespace platform::qt
